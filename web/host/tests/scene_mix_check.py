"""The viewer page's picture of a drawing of the realistic mix (lines, polylines, circles, arcs,
texts, multi-line texts, references of small blocks with attributes, hatches and dimensions on
50 layers, as the benchmarks make it) against a Pillow drawing of what the host's packets say
(page_geometry's reading of them, placements and clips applied, layers that are off left out):
every stroke pixel of either picture must lie within 3 px of a stroke pixel of the other. The
page draws the references' blocks as instances and the blocks placed once merged, in tiles; the
packets' reading places every record itself.

usage: scene_mix_check.py <kvwebhost> <viewer site folder> <work folder>
Exit 0 when the pictures match, 1 when they do not, 77 when Chromium, three.js or a module of
the check is missing. With KV_VIEWER_KEEP=<prefix> set, both pictures are kept.
"""
import asyncio
import base64
import io
import json
import os
import shutil
import subprocess
import sys
import time

try:
    from PIL import Image
    import headless_chromium
    import page_geometry
    import viewer_check
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)

import host_check

WINDOW = (800, 600)
ENTITIES = 300
IDENTITY = [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]]


async def capture(devtools_port, url):
    async with headless_chromium.first_page(devtools_port) as call:
        await call("Page.enable")
        await call("Emulation.setDeviceMetricsOverride", width=WINDOW[0], height=WINDOW[1],
                   deviceScaleFactor=1, mobile=False)
        await call("Page.navigate", url=url)
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            state = await page_state(call)
            if state and state["shownFrameAt"] >= 0 and state["rendered"] == state["handled"]:
                break
            await asyncio.sleep(0.1)
        else:
            raise RuntimeError("the page did not show the drawing")
        await call("Runtime.evaluate",
                   expression="document.getElementById('status').style.display = 'none'")
        await asyncio.sleep(0.5)
        shot = await call("Page.captureScreenshot", format="png")
        return state, Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")


async def page_state(call):
    result = await call("Runtime.evaluate", expression="JSON.stringify(window.kvViewer||null)",
                        returnByValue=True)
    value = result.get("result", {}).get("value")
    return json.loads(value) if value else None


def main():
    program, site, work = sys.argv[1], sys.argv[2], sys.argv[3]
    chromium = headless_chromium.find_chromium()
    if chromium is None or not os.path.exists(os.path.join(site, "three.module.js")):
        print("chromium or three.js is not installed")
        return 77
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
    dxf = os.path.join(work, "mix.dxf")
    subprocess.run(["/usr/bin/python3", os.path.join(root, "bench", "web", "make_mix_drawing.py"),
                    dxf, str(ENTITIES)], check=True)
    # What the packets say, in the display range's coordinates, as the page places them.
    drawn = page_geometry.page_drawing(program, dxf, work)
    packets = page_geometry.expand(drawn.messages, IDENTITY)
    span = drawn.range
    expected = {"range": [[float(span["pt1"][0]), float(span["pt1"][1])],
                          [float(span["pt2"][0]), float(span["pt2"][1])]],
                "segments": [[s[0:2], s[2:4]] for s in packets.segments],
                "triangles": [t[0] for t in packets.triangles]}
    folder = os.path.join(work, "served")
    for page in os.listdir(site):
        shutil.copy(os.path.join(site, page), folder)
    profile = os.path.join(work, "profile")
    os.makedirs(profile, exist_ok=True)
    captured = []

    def check(port):
        with headless_chromium.Browser(chromium, WINDOW, profile) as browser:
            host_check.expect(browser.port is not None, "chromium did not open its DevTools port")
            url = "http://127.0.0.1:%d/index.html?open=mix.dwg" % port
            captured.append(asyncio.run(capture(browser.port, url)))

    if host_check.serve(program, folder, check, "scene_mix_check") != 0:
        return 1
    state, shot = captured[0]
    picture = viewer_check.expected_picture(shot.size, expected)
    if os.environ.get("KV_VIEWER_KEEP"):
        shot.save(os.environ["KV_VIEWER_KEEP"] + "-page.png")
        picture.save(os.environ["KV_VIEWER_KEEP"] + "-drawing.png")
    # GL leaves out a stroke's last pixel where Pillow draws it, and in a drawing this dense
    # (texts of many short strokes) such an end may lie just past 2 px from any other stroke.
    viewer_check.TOLERANCE = 3.0
    got, want = viewer_check.strokes(shot), viewer_check.strokes(picture)
    extra, missing = viewer_check.far_pixels(got, want), viewer_check.far_pixels(want, got)
    print("%d draw calls; stroke pixels: page %d, drawing %d; page-only %d, drawing-only %d"
          % (state["drawCalls"], got.sum(), want.sum(), extra, missing))
    if state.get("failures"):
        print("the page dropped %d messages" % state["failures"])
        return 1
    return 0 if want.sum() > 0 and extra == 0 and missing == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
