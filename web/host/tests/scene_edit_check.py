"""An edit on the viewer page in headless Chromium: a drawing made by ezdxf is converted, served
by kvwebhost with the page beside it and shown; then a line is added to the sketch and deleted
again, as the page's requests do it. Each edit must add or remove only its own objects (the
rest of the scene stays as it was built, and is never built again), and the picture must show
the line after the addition and not after the deletion. The round trip of each edit (from the
request to the frame that shows its answer) is printed.

usage: scene_edit_check.py <kvwebhost> <viewer site folder> <work folder> [<served folder> <name>]
With a served folder (a drawing already converted into it, e.g. the benchmarks' mix) and the
drawing's name, that drawing is shown instead and the round trips are what is measured.
Exit 0 when every check holds, 1 when one does not, 77 when Chromium or a module is missing.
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
    import ezdxf
    from PIL import Image
    import headless_chromium
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)

import host_check
from host_check import Failed, expect

WINDOW = (400, 300)

# Sends the request and waits for a frame that has drawn everything the host has sent since:
# the milliseconds that took, and the page's counts before and after.
EDIT = """(async () => {
  const s = window.kvViewer;
  const before = JSON.parse(JSON.stringify(s));
  const t0 = performance.now();
  s.send(%s);
  // Polled by timer: the animation frames of a headless browser come seldom while idle.
  const tick = () => new Promise((resolve) => setTimeout(resolve, 1));
  while (!(s.handled > before.handled && s.rendered === s.handled)) await tick();
  const ms = performance.now() - t0;
  return JSON.stringify({ ms, before, after: JSON.parse(JSON.stringify(s)) });
})()"""


def make_drawing(path):
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    # Lines and circles in the top half, and a short line at the bottom corner: the lower
    # middle stays empty.
    for i in range(10):
        msp.add_line((0, 50 + i * 5), (100, 52 + i * 5))
        msp.add_circle((50, 75), 2 + 2 * i)
    msp.add_line((0, 0), (1, 0))
    doc.saveas(path)


async def state_of(call):
    result = await call("Runtime.evaluate", expression="JSON.stringify(window.kvViewer||null)",
                        returnByValue=True)
    value = result.get("result", {}).get("value")
    return json.loads(value) if value else None


async def shown(call):
    deadline = time.monotonic() + (600 if len(sys.argv) > 5 else 60)
    while time.monotonic() < deadline:
        state = await state_of(call)
        if state and state["shownFrameAt"] >= 0 and state["rendered"] == state["handled"]:
            return state
        await asyncio.sleep(0.1)
    raise Failed("the page did not show the drawing: %r" % (state,))


async def edit(call, request):
    result = await call("Runtime.evaluate", expression=EDIT % json.dumps(request),
                        awaitPromise=True, returnByValue=True)
    return json.loads(result["result"]["value"])


async def edits(call, x1, y, x2):
    # Each edit starts with the browser's GPU idle, not still drawing the frame before.
    await asyncio.sleep(1.5)
    added = await edit(call, "22,%r,%r,%r,%r" % (x1, y, x2, y))
    await asyncio.sleep(1.5)
    deleted = await edit(call, "23,%d" % added["after"]["lastEntity"])
    return [(added["ms"], deleted["ms"], added["after"]["drawCalls"], deleted["after"]["drawCalls"])]


async def stroke_at(call, state, x, y):
    """Whether the picture has a stroke within 2 px of the point of the display range."""
    await asyncio.sleep(0.2)
    shot = await call("Page.captureScreenshot", format="png")
    picture = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
    r = state["range"]
    scale = min(WINDOW[0] / (r[2] - r[0]), WINDOW[1] / (r[3] - r[1]))
    px = round(WINDOW[0] / 2 + (x - (r[0] + r[2]) / 2) * scale)
    py = round(WINDOW[1] / 2 - (y - (r[1] + r[3]) / 2) * scale)
    return any(max(picture.getpixel((i, j))) > 40 for i in range(px - 2, px + 3)
               for j in range(py - 2, py + 3) if 0 <= i < WINDOW[0] and 0 <= j < WINDOW[1])


async def drive(port, name, measuring):
    async with headless_chromium.first_page(port[0]) as call:
        await call("Page.enable")
        await call("Emulation.setDeviceMetricsOverride", width=WINDOW[0], height=WINDOW[1],
                   deviceScaleFactor=1, mobile=False)
        await call("Page.navigate", url="http://127.0.0.1:%d/index.html?open=%s" % (port[1], name))
        state = await shown(call)
        await call("Runtime.evaluate",
                   expression="document.getElementById('status').style.display = 'none'")
        # The display range as the page keeps it, to find the line's pixels, and the matrix
        # from the drawing's coordinates to its own.
        r = state["range"]
        state["range"] = [r["x1"], r["y1"], r["x2"], r["y2"]]
        to_view = state["toView"]

        def drawing(x, y):  # the inverse of to_view on the plane
            a, b, c, d = to_view[0], to_view[4], to_view[1], to_view[5]
            x, y = x - to_view[12], y - to_view[13]
            det = a * d - b * c
            return ((d * x - b * y) / det, (a * y - c * x) / det)

        (dx1, dy1), (dx2, dy2) = drawing(r["x1"], r["y1"]), drawing(r["x2"], r["y2"])
        # A line across the lower middle of the range, where nothing is drawn (in the
        # benchmarks' drawing, wherever it falls).
        x1, x2 = dx1 + 0.3 * (dx2 - dx1), dx1 + 0.7 * (dx2 - dx1)
        y = dy1 + 0.25 * (dy2 - dy1)
        mid = (r["x1"] + 0.5 * (r["x2"] - r["x1"]), r["y1"] + 0.25 * (r["y2"] - r["y1"]))
        if not measuring:
            expect(not await stroke_at(call, state, *mid), "a stroke where the line will be")
        # Measured, the edit is made a few times: the first edit's frame may wait for the
        # browser to ready what later ones reuse.
        for _ in range(3 if measuring else 0):
            for ms in await edits(call, x1, y, x2):
                print("add and delete: %.1f ms and %.1f ms, %d and %d draw calls" % ms)
        added = await edit(call, "22,%r,%r,%r,%r" % (x1, y, x2, y))
        before, after = added["before"], added["after"]
        print("add: %.1f ms, %d objects added, %d removed, of %d"
              % (added["ms"], after["added"] - before["added"], after["removed"] -
                 before["removed"], after["objects"]))
        expect(after["rebuilds"] == 0, "the scene was built again")
        expect(after["removed"] == before["removed"], "the addition removed objects")
        expect(0 < after["added"] - before["added"] <= 2, "the addition added %d objects"
               % (after["added"] - before["added"]))
        # What an addition brings is drawn alone over the picture kept from the frame before.
        expect(after["lastFrame"] == "added", "the addition drew the %s picture"
               % after["lastFrame"])
        expect(await stroke_at(call, state, *mid), "the line added is not drawn")
        deleted = await edit(call, "23,%d" % after["lastEntity"])
        b, a = deleted["before"], deleted["after"]
        print("delete: %.1f ms, %d objects added, %d removed, of %d"
              % (deleted["ms"], a["added"] - b["added"], a["removed"] - b["removed"], a["objects"]))
        expect(a["rebuilds"] == 0, "the scene was built again")
        expect(a["added"] == b["added"], "the deletion added objects")
        expect(a["lastFrame"] == "part", "the deletion drew the %s picture" % a["lastFrame"])
        expect(a["removed"] - b["removed"] == after["added"] - before["added"],
               "the deletion removed %d objects" % (a["removed"] - b["removed"]))
        if not measuring:
            expect(not await stroke_at(call, state, *mid), "the line deleted is still drawn")


def main():
    program, site, work = sys.argv[1], sys.argv[2], sys.argv[3]
    chromium = headless_chromium.find_chromium()
    if chromium is None or not os.path.exists(os.path.join(site, "three.module.js")):
        print("chromium or three.js is not installed")
        return 77
    measuring = len(sys.argv) > 5
    if measuring:
        folder, name = sys.argv[4], sys.argv[5]
    else:
        folder, name = os.path.join(work, "served"), "plan.dwg"
        dxf = os.path.join(work, "plan.dxf")
        make_drawing(dxf)
        converted = subprocess.run([program, "convert", dxf, folder], capture_output=True,
                                   text=True)
        if converted.returncode != 0:
            print("conversion failed:", converted.stdout, converted.stderr)
            return 1
    for page in os.listdir(site):
        shutil.copy(os.path.join(site, page), folder)
    profile = os.path.join(work, "profile")
    os.makedirs(profile, exist_ok=True)

    def check(port):
        with headless_chromium.Browser(chromium, WINDOW, profile) as browser:
            expect(browser.port is not None, "chromium did not open its DevTools port")
            asyncio.run(drive((browser.port, port), name, measuring))

    if host_check.serve(program, folder, check, "scene_edit_check") != 0:
        return 1
    print("each edit added or removed only its own objects")
    return 0


if __name__ == "__main__":
    sys.exit(main())
