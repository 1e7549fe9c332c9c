"""Loads the viewer page in headless Chromium, waits until it has drawn every frame the host
replays, takes a screenshot and compares it with a Pillow drawing of the expected geometry:
every stroke pixel of either picture must lie within 2 px of a stroke pixel of the other.

usage: viewer_check.py <page url> <frame count> <expected json> <work folder>
Exit 0 when the pictures match, 1 when they do not or the page failed, 77 when Chromium is
not installed. With KV_VIEWER_KEEP=<prefix> set, both pictures are kept as <prefix>-page.png
and <prefix>-drawing.png for a look.
"""
import asyncio
import base64
import io
import json
import os
import shutil
import sys
import time

try:
    from PIL import Image, ImageDraw
    import numpy
    from scipy import ndimage
    import headless_chromium
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)

TOLERANCE = 2.0


async def capture(devtools_port, url, count, window):
    async with headless_chromium.first_page(devtools_port) as call:
        await call("Page.enable")
        await call("Emulation.setDeviceMetricsOverride", width=window[0], height=window[1],
                   deviceScaleFactor=1, mobile=False)
        await call("Page.navigate", url=url)
        deadline = time.monotonic() + 30
        state = None
        while time.monotonic() < deadline:
            result = await call("Runtime.evaluate",
                                expression="JSON.stringify(window.kvViewer || null)",
                                returnByValue=True)
            value = result.get("result", {}).get("value")
            state = json.loads(value) if value else None
            if state and state["handled"] >= count and state["rendered"] == state["handled"]:
                break
            await asyncio.sleep(0.1)
        else:
            raise RuntimeError("the page did not draw all frames: %r" % (state,))
        # The progress line is page furniture, not drawing: it stays out of the comparison.
        await call("Runtime.evaluate",
                   expression="document.getElementById('status').style.display = 'none'")
        await asyncio.sleep(0.3)
        shot = await call("Page.captureScreenshot", format="png")
        return state, Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")


def expected_picture(size, expected):
    w, h = size
    (x1, y1), (x2, y2) = expected["range"]
    cx, cy = (x1 + x2) / 2, (y1 + y2) / 2
    scale = min(w / abs(x2 - x1), h / abs(y2 - y1))

    def px(p):
        return (w / 2 + (p[0] - cx) * scale, h / 2 - (p[1] - cy) * scale)

    picture = Image.new("RGB", size, (0, 0, 0))
    draw = ImageDraw.Draw(picture)
    for a, b in expected["segments"]:
        draw.line([px(a), px(b)], fill=(255, 255, 255), width=1)
    for t in expected["triangles"]:
        draw.polygon([px(p) for p in t], fill=(255, 255, 255))
    return picture


def strokes(picture):
    return numpy.asarray(picture).max(axis=2) > 40


def far_pixels(a, b):
    """Pixels of mask a farther than the tolerance from every pixel of mask b."""
    distance = ndimage.distance_transform_edt(~b)
    return int((distance[a] > TOLERANCE).sum())


def main():
    url, count, expected_path, work = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    chromium = headless_chromium.find_chromium()
    if chromium is None:
        print("chromium is not installed")
        sys.exit(77)
    with open(expected_path) as f:
        expected = json.load(f)
    profile = os.path.join(work, "profile")
    os.makedirs(profile, exist_ok=True)
    with headless_chromium.Browser(chromium, expected["window"], profile) as browser:
        if browser.port is None:
            print("chromium did not open its DevTools port")
            return 1
        state, shot = asyncio.run(capture(browser.port, url, count, expected["window"]))
    shot.save(os.path.join(work, "screenshot.png"))
    picture = expected_picture(shot.size, expected)
    picture.save(os.path.join(work, "expected.png"))
    got, want = strokes(shot), strokes(picture)
    if state.get("failures"):
        print("the page dropped %d messages" % state["failures"])
        return 1
    extra, missing = far_pixels(got, want), far_pixels(want, got)
    print("stroke pixels: page %d, drawing %d; page-only %d, drawing-only %d"
          % (got.sum(), want.sum(), extra, missing))
    if os.environ.get("KV_VIEWER_KEEP"):
        shutil.copy(os.path.join(work, "screenshot.png"), os.environ["KV_VIEWER_KEEP"] + "-page.png")
        shutil.copy(os.path.join(work, "expected.png"), os.environ["KV_VIEWER_KEEP"] + "-drawing.png")
    return 0 if want.sum() > 0 and extra == 0 and missing == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
