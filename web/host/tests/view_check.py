"""Moves the viewer page's view in headless Chromium as a user would, through the DevTools
protocol's mouse, wheel, touch and key input, on a small ezdxf drawing converted and served by
kvwebhost, and checks the pictures and the window the page reports (window.kvViewer.viewWindow):

  drag_left, drag_middle, touch_pan  a drag of (dx, dy) pixels moves the drawing's pixels by
                                     exactly (dx, dy)
  drag_clipped                       so it does for references clipped inside and outside
                                     rectangles and polygons, zoomed in on them: their clips
                                     move with them
  wheel                              the wheel zooms about the cursor: the red circle grows by
                                     the zoom and the point under the cursor stays there
  pinch                              two fingers zoom by the ratio of their spread about their
                                     middle, which carries the drawing along as it moves
  fit_double_click, fit_double_tap,  after a pan and a zoom the drawing is fitted again: the
  fit_home, fit_f                    first window and the first picture
  resize                             a larger canvas keeps the centre and the scale
  look_at                            lookAt shows the box it is given and draws one frame,
                                     without rebuilding the scene
  precision                          a circle of 0.01 units in a block placed a million units
                                     from the origin, in a drawing 10^4 units wide, zoomed to
                                     fill the view is round and where the packets place it
  far_corner                         the corner of that drawing's frame, zoomed until one unit of
                                     the packets spans ten pixels about a point no single-
                                     precision number names, lies at the pixel its coordinates
                                     give

usage: view_check.py <kvwebhost> <viewer site folder> <work folder> <case>
Exit 0 when the case holds, 1 when it does not (the reason is printed), 77 when Chromium or a
module the check needs is missing.
"""
import asyncio
import base64
import io
import json
import math
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import ezdxf
    import numpy
    from PIL import Image
    import websockets  # noqa: F401
    import headless_chromium
    import page_geometry
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)

WINDOW = (400, 300)
RED = 1  # the colour index of the feature the checks follow


class Failed(Exception):
    pass


def expect(condition, why):
    if not condition:
        raise Failed(why)


# ---- drawings ---------------------------------------------------------------------------------


def plain_drawing(path):
    """A frame of 200 by 150 units, a few white strokes and a red circle off the middle."""
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (200, 0), (200, 150), (0, 150)], close=True)
    msp.add_lwpolyline([(20, 20), (80, 30), (50, 70)], close=True)
    msp.add_line((100, 20), (180, 60))
    msp.add_line((30, 120), (90, 95))
    msp.add_circle((140, 100), 12, dxfattribs={"color": RED})
    doc.saveas(path)


def far_drawing(path):
    """A frame 10^4 units wide a million units from the origin, and in its middle a block of one
    red circle of 0.01 units."""
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    block = doc.blocks.new("DOT")
    block.add_circle((0, 0), 0.01, dxfattribs={"color": RED})
    o = 1e6
    msp.add_lwpolyline([(o, o), (o + 1e4, o), (o + 1e4, o + 1e4), (o, o + 1e4)], close=True)
    msp.add_blockref("DOT", (o + 5000.3, o + 4999.7))
    doc.saveas(path)


# ---- the page ---------------------------------------------------------------------------------


class Page:
    """The page's calls; every screenshot is kept in the work folder as shot-N.png."""

    def __init__(self, call, work):
        self.call = call
        self.work = work
        self.shots = 0

    async def js(self, expression):
        result = await self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                                 awaitPromise=True)
        if "exceptionDetails" in result:
            raise Failed("the page threw: %r" % result["exceptionDetails"])
        return result.get("result", {}).get("value")

    async def state(self):
        value = await self.js("JSON.stringify(window.kvViewer || null)")
        return json.loads(value) if value else None

    async def settle(self):
        """Until the frames asked for so far are drawn."""
        await self.js("new Promise(r => requestAnimationFrame(() => requestAnimationFrame("
                      "() => requestAnimationFrame(r))))")

    async def window(self):
        return await self.js("window.kvViewer.viewWindow()")

    async def shot(self):
        await self.settle()
        shot = base64.b64decode((await self.call("Page.captureScreenshot", format="png"))["data"])
        self.shots += 1
        with open(os.path.join(self.work, "shot-%d.png" % self.shots), "wb") as f:
            f.write(shot)
        return numpy.asarray(Image.open(io.BytesIO(shot)).convert("RGB"))

    async def mouse(self, kind, x, y, **more):
        await self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, **more)

    async def drag(self, start, by, button):
        buttons = {"left": 1, "middle": 4}[button]
        x, y = start
        await self.mouse("mouseMoved", x, y)
        await self.mouse("mousePressed", x, y, button=button, buttons=buttons, clickCount=1)
        for k in range(1, 5):
            await self.mouse("mouseMoved", x + by[0] * k / 4, y + by[1] * k / 4, button=button,
                             buttons=buttons)
        await self.mouse("mouseReleased", x + by[0], y + by[1], button=button, clickCount=1)

    async def touch(self, kind, points):
        await self.call("Input.dispatchTouchEvent", type=kind,
                        touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in points])

    async def touch_drag(self, tracks, steps=5):
        """Fingers moved together, each along its (from, to) track."""
        def at(t):
            return [(i, (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
                    for i, (a, b) in enumerate(tracks)]
        await self.touch("touchStart", at(0))
        for k in range(1, steps + 1):
            await self.touch("touchMove", at(k / steps))
        await self.touch("touchEnd", [])

    async def wheel(self, x, y, delta):
        await self.mouse("mouseMoved", x, y)
        await self.mouse("mouseWheel", x, y, deltaX=0, deltaY=delta)

    async def key(self, key, code, virtual):
        more = {"text": key} if len(key) == 1 else {}
        await self.call("Input.dispatchKeyEvent", type="keyDown", key=key, code=code,
                        windowsVirtualKeyCode=virtual, **more)
        await self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                        windowsVirtualKeyCode=virtual)


def strokes(picture):
    return picture.max(axis=2) > 40


def red(picture):
    r, g, b = picture[..., 0].astype(int), picture[..., 1].astype(int), picture[..., 2].astype(int)
    return (r > 150) & (g < 90) & (b < 90)


def centre_and_radius(mask):
    """The centre of the red pixels' box and half its mean size, in pixels."""
    ys, xs = numpy.nonzero(mask)
    expect(len(xs) > 0, "no red pixel in view")
    return ((xs.min() + xs.max() + 1) / 2, (ys.min() + ys.max() + 1) / 2,
            (xs.max() - xs.min() + ys.max() - ys.min() + 2) / 4)


def shifted_match(before, after, by):
    """The share of the strokes of `before`, moved by `by` pixels, that land on strokes of
    `after`, and the same the other way, both over what stays in the canvas."""
    dx, dy = by
    h, w = before.shape
    a = before[max(0, -dy):h - max(0, dy), max(0, -dx):w - max(0, dx)]
    b = after[max(0, dy):h - max(0, -dy), max(0, dx):w - max(0, -dx)]
    return (a & b).sum() / max(1, a.sum()), (a & b).sum() / max(1, b.sum())


def scale_of(window):
    return WINDOW[0] / (window["x2"] - window["x1"])


def point_at(window, px, py):
    s = scale_of(window)
    return (window["x1"] + px / s, window["y2"] - py / s)


def same_window(a, b, why):
    size = max(abs(a["x2"] - a["x1"]), abs(a["y2"] - a["y1"]))
    far = max(abs(a[k] - b[k]) for k in ("x1", "y1", "x2", "y2"))
    expect(far <= 1e-9 * size, "%s: %r against %r" % (why, b, a))


# ---- the cases --------------------------------------------------------------------------------


async def check_pan(page, how):
    """The picture moves by the dragged pixels exactly: the red circle's box and every stroke."""
    by = (53, -31)
    if how == "drag_clipped":
        # The clipped references fill the canvas.
        await page.js("(() => { const w = window.kvViewer.viewWindow();"
                      " const x = w.x1 + 0.48 * (w.x2 - w.x1), y = (w.y1 + w.y2) / 2,"
                      " d = 0.3 * (w.x2 - w.x1);"
                      " return window.kvViewer.lookAt(x - d, y - d, x + d, y + d); })()")
    before = await page.shot()
    start = (120, 160)
    if how == "touch_pan":
        await page.touch_drag([(start, (start[0] + by[0], start[1] + by[1]))])
    else:
        await page.drag(start, by, "middle" if how == "drag_middle" else "left")
    after = await page.shot()
    if how != "drag_clipped":
        (x0, y0, r0), (x1, y1, r1) = centre_and_radius(red(before)), centre_and_radius(red(after))
        expect(abs(x1 - x0 - by[0]) <= 0.5 and abs(y1 - y0 - by[1]) <= 0.5
               and abs(r1 - r0) <= 0.5,
               "the red circle moved by (%.1f, %.1f) for a drag of %r" % (x1 - x0, y1 - y0, by))
    there = shifted_match(strokes(before), strokes(after), by)
    expect(min(there) >= 0.98, "the strokes moved by %r match %.3f / %.3f" % ((by,) + there))
    for near in ((by[0] + 1, by[1]), (by[0], by[1] - 1)):
        off = shifted_match(strokes(before), strokes(after), near)
        expect(min(off) < min(there), "the strokes match as well moved by %r" % (near,))


async def check_wheel(page):
    """Over the red circle's rim the wheel zooms in about the cursor."""
    before_window = await page.window()
    x0, y0, r0 = centre_and_radius(red(await page.shot()))
    cursor = (round(x0 + r0), round(y0))
    await page.wheel(cursor[0], cursor[1], -240)
    after_window = await page.window()
    x1, y1, r1 = centre_and_radius(red(await page.shot()))
    zoom = scale_of(after_window) / scale_of(before_window)
    expect(zoom > 1.2, "the wheel zoomed by %.3f" % zoom)
    expect(abs(r1 / r0 - zoom) <= 0.03 * zoom,
           "the red circle grew by %.3f for a zoom of %.3f" % (r1 / r0, zoom))
    want = (cursor[0] + zoom * (x0 - cursor[0]), cursor[1] + zoom * (y0 - cursor[1]))
    expect(math.hypot(x1 - want[0], y1 - want[1]) <= 1.0,
           "the red circle's centre is at (%.1f, %.1f), not (%.1f, %.1f)" % ((x1, y1) + want))
    a, b = point_at(before_window, *cursor), point_at(after_window, *cursor)
    expect(math.hypot(a[0] - b[0], a[1] - b[1]) <= 1e-9 * (before_window["x2"] - before_window["x1"]),
           "the point under the cursor went from %r to %r" % (a, b))
    await page.wheel(cursor[0], cursor[1], 240)
    same_window(before_window, await page.window(), "the wheel back out")


async def check_pinch(page):
    """Two fingers spread from 60 to 150 pixels apart while their middle moves by (20, 10)."""
    before_window = await page.window()
    x0, y0, r0 = centre_and_radius(red(await page.shot()))
    m0 = (x0 - 15, y0 + 8)
    m1 = (m0[0] + 20, m0[1] + 10)
    await page.touch_drag([((m0[0] - 30, m0[1]), (m1[0] - 75, m1[1])),
                           ((m0[0] + 30, m0[1]), (m1[0] + 75, m1[1]))])
    after_window = await page.window()
    x1, y1, r1 = centre_and_radius(red(await page.shot()))
    zoom = scale_of(after_window) / scale_of(before_window)
    expect(abs(zoom - 2.5) <= 1e-6, "the pinch zoomed by %.6f, not 2.5" % zoom)
    expect(abs(r1 / r0 - zoom) <= 0.03 * zoom,
           "the red circle grew by %.3f for a zoom of %.3f" % (r1 / r0, zoom))
    want = (m1[0] + zoom * (x0 - m0[0]), m1[1] + zoom * (y0 - m0[1]))
    expect(math.hypot(x1 - want[0], y1 - want[1]) <= 1.0,
           "the red circle's centre is at (%.1f, %.1f), not (%.1f, %.1f)" % ((x1, y1) + want))
    a, b = point_at(before_window, *m0), point_at(after_window, *m1)
    expect(math.hypot(a[0] - b[0], a[1] - b[1]) <= 1e-9 * (before_window["x2"] - before_window["x1"]),
           "the point under the fingers' middle went from %r to %r" % (a, b))


async def check_fit(page, how):
    """A pan and a zoom, then the fit: the first window and picture again."""
    fitted = await page.window()
    first = strokes(await page.shot())
    await page.drag((200, 150), (40, 25), "left")
    await page.wheel(100, 100, -300)
    moved = await page.window()
    expect(abs(scale_of(moved) / scale_of(fitted) - 1) > 0.2, "the view did not move: %r" % moved)
    if how == "fit_double_click":
        for count in (1, 2):
            await page.mouse("mousePressed", 150, 120, button="left", buttons=1, clickCount=count)
            await page.mouse("mouseReleased", 150, 120, button="left", clickCount=count)
    elif how == "fit_double_tap":
        for _ in range(2):
            await page.touch("touchStart", [(0, (150, 120))])
            await page.touch("touchEnd", [])
    elif how == "fit_home":
        await page.key("Home", "Home", 36)
    else:
        await page.key("f", "KeyF", 70)
    same_window(fitted, await page.window(), "the fitted window")
    again = strokes(await page.shot())
    expect((first != again).sum() == 0, "%d pixels differ from the first picture"
           % (first != again).sum())


async def check_resize(page):
    before = await page.window()
    size = (520, 360)
    await page.call("Emulation.setDeviceMetricsOverride", width=size[0], height=size[1],
                    deviceScaleFactor=1, mobile=False)
    await page.settle()
    after = await page.window()
    for a, b, what in ((before["x1"] + before["x2"], after["x1"] + after["x2"], "x"),
                       (before["y1"] + before["y2"], after["y1"] + after["y2"], "y")):
        expect(abs(a - b) <= 1e-9 * abs(before["x2"] - before["x1"]),
               "the centre's %s moved: %r, then %r" % (what, before, after))
    s0 = WINDOW[0] / (before["x2"] - before["x1"])
    s1 = size[0] / (after["x2"] - after["x1"])
    t1 = size[1] / (after["y2"] - after["y1"])
    expect(abs(s1 / s0 - 1) <= 1e-12 and abs(t1 / s0 - 1) <= 1e-12,
           "the scale went from %r to %r, %r" % (s0, s1, t1))


async def check_look_at(page):
    before = await page.state()
    fitted = await page.window()
    w, h = fitted["x2"] - fitted["x1"], fitted["y2"] - fitted["y1"]
    box = (fitted["x1"] + 0.1 * w, fitted["y1"] + 0.2 * h, fitted["x1"] + 0.3 * w,
           fitted["y1"] + 0.25 * h)
    done = await page.js("window.kvViewer.lookAt(%r, %r, %r, %r)" % box)
    expect(done is True, "lookAt returned %r" % done)
    await page.settle()
    await page.settle()
    after = await page.state()
    shown = await page.window()
    # The box is 0.2 by 0.05 of a 4:3 window: its width decides.
    want = {"x1": box[0], "x2": box[2], "y1": (box[1] + box[3]) / 2 - 0.2 * h / 2,
            "y2": (box[1] + box[3]) / 2 + 0.2 * h / 2}
    same_window(want, shown, "the window lookAt shows")
    expect(after["frames"] - before["frames"] == 1,
           "lookAt drew %d frames" % (after["frames"] - before["frames"]))
    expect(after.get("rebuilds") == before.get("rebuilds"), "lookAt rebuilt the scene")
    refused = await page.js("window.kvViewer.lookAt(0, NaN, 1, 1)")
    expect(refused is False, "lookAt took a box with NaN: %r" % refused)
    same_window(shown, await page.window(), "the window after a refused lookAt")


async def check_precision(page, circle):
    """The circle, in the packets' coordinates, zoomed to fill 0.8 of the canvas height."""
    cx, cy, r = circle
    fitted = await page.window()
    await page.js("window.kvViewer.lookAt(%r, %r, %r, %r)"
                  % (cx - 1.25 * r, cy - 1.25 * r, cx + 1.25 * r, cy + 1.25 * r))
    shown = await page.window()
    zoom = scale_of(shown) / scale_of(fitted)
    expect(zoom >= 1e5, "zoomed only %.3g times" % zoom)
    mask = red(await page.shot())
    ys, xs = numpy.nonzero(mask)
    expect(len(xs) > 200, "%d red pixels" % len(xs))
    # Where the window puts the circle, in pixels: the middle of the canvas, 0.4 of its height.
    s = scale_of(shown)
    px, py, pr = (cx - shown["x1"]) * s, (shown["y2"] - cy) * s, r * s
    distance = numpy.hypot(xs + 0.5 - px, ys + 0.5 - py)
    expect(abs(distance.min() - pr) <= 1.5 and abs(distance.max() - pr) <= 1.5,
           "the red pixels lie %.2f to %.2f pixels from where the circle's centre belongs, "
           "for a radius of %.2f" % (distance.min(), distance.max(), pr))
    angles = numpy.arctan2(ys + 0.5 - py, xs + 0.5 - px)
    sectors = numpy.unique(numpy.floor((angles + math.pi) / (2 * math.pi) * 36))
    expect(len(sectors) == 36, "the circle is drawn in %d of 36 sectors" % len(sectors))


async def check_far_corner(page, corner):
    """Ten pixels to a unit of the packets, where their single-precision steps are 64 units: the
    window's centre lies between two such numbers, and only the window's remainder of it may
    move the corner away from the middle."""
    x, y = corner
    box = (x - 13.37, y - 9.71, x + 26.63, y + 20.29)
    await page.js("window.kvViewer.lookAt(%r, %r, %r, %r)" % box)
    shown = await page.window()
    s = scale_of(shown)
    expect(abs(s - 10) <= 1e-6, "the scale is %r pixels a unit, not 10" % s)
    mask = strokes(await page.shot())
    px, py = (x - shown["x1"]) * s, (shown["y2"] - y) * s
    columns = numpy.nonzero(mask.sum(axis=0) > 50)[0]
    rows = numpy.nonzero(mask.sum(axis=1) > 50)[0]
    expect(len(columns) > 0 and len(rows) > 0, "the frame's corner is not in view")
    got = ((columns.min() + columns.max() + 1) / 2, (rows.min() + rows.max() + 1) / 2)
    expect(abs(got[0] - px) <= 1 and abs(got[1] - py) <= 1,
           "the frame's corner is drawn at (%.1f, %.1f), not (%.1f, %.1f)" % (got + (px, py)))


def packet_segments(messages):
    identity = [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]]
    return page_geometry.expand(messages, identity).segments


def packet_corner(messages):
    """The lower left corner of the white strokes as the packets place them."""
    white = [s for s in packet_segments(messages) if s[4] == (255, 255, 255)]
    expect(white, "no white segment arrived")
    return min(min(s[0], s[2]) for s in white), min(min(s[1], s[3]) for s in white)


def packet_circle(messages):
    """The red strokes' centre and radius as the packets place them."""
    points = [(s[0], s[1]) for s in packet_segments(messages) if s[4] == (255, 0, 0)]
    expect(len(points) >= 16, "%d red segments arrived" % len(points))
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    r = sum(math.hypot(p[0] - cx, p[1] - cy) for p in points) / len(points)
    return cx, cy, r


# ---- serving and loading ----------------------------------------------------------------------


async def shown_page(call, url, work):
    page = Page(call, work)
    await call("Page.enable")
    await call("Emulation.setDeviceMetricsOverride", width=WINDOW[0], height=WINDOW[1],
               deviceScaleFactor=1, mobile=False)
    await call("Page.navigate", url=url)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        try:
            state = await page.state()
        except (Failed, RuntimeError):
            state = None
        if state and state["shownAt"] >= 0 and state["rendered"] >= state["shownAt"]:
            break
        await asyncio.sleep(0.1)
    else:
        raise Failed("the page did not show the drawing: %r" % (state,))
    expect(not state["failures"], "the page dropped %d messages" % state["failures"])
    await page.js("document.getElementById('status').style.display = 'none'")
    await page.settle()
    return page


async def run_case(devtools_port, url, case, data, work):
    async with headless_chromium.first_page(devtools_port) as call:
        page = await shown_page(call, url, work)
        if case in ("drag_left", "drag_middle", "touch_pan", "drag_clipped"):
            await check_pan(page, case)
        elif case == "wheel":
            await check_wheel(page)
        elif case == "pinch":
            await check_pinch(page)
        elif case.startswith("fit_"):
            await check_fit(page, case)
        elif case == "resize":
            await check_resize(page)
        elif case == "look_at":
            await check_look_at(page)
        elif case == "precision":
            await check_precision(page, packet_circle(data))
        elif case == "far_corner":
            await check_far_corner(page, packet_corner(data))
        else:
            raise Failed("no case %r" % case)


class Host:
    """kvwebhost serving the folder; `port` once it listens."""

    def __init__(self, program, folder):
        self.process = subprocess.Popen([program, "--web", folder], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        m = re.search(r"listening http://127\.0\.0\.1:(\d+)/", self.process.stdout.readline())
        self.port = int(m.group(1)) if m else None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait(timeout=20)
        return False


def main():
    program, site, work, case = sys.argv[1:5]
    chromium = headless_chromium.find_chromium()
    if chromium is None:
        print("chromium is not installed")
        return 77
    served = os.path.join(work, "served")
    os.makedirs(served, exist_ok=True)
    dxf = os.path.join(work, "view.dxf")
    far = case in ("precision", "far_corner")
    if case == "drag_clipped":
        import placement_check  # exits 77 itself when shapely is missing
        placement_check.clipped_drawing(dxf)
    else:
        (far_drawing if far else plain_drawing)(dxf)
    converted = subprocess.run([program, "convert", dxf, served], capture_output=True, text=True)
    if converted.returncode != 0:
        print("conversion failed:", converted.stdout, converted.stderr)
        return 1
    for name in os.listdir(site):
        shutil.copy(os.path.join(site, name), served)
    profile = os.path.join(work, "profile")
    os.makedirs(profile, exist_ok=True)
    try:
        with Host(program, served) as host:
            expect(host.port is not None, "the host did not listen")
            # Where the packets place things, taken before the page connects: the host serves
            # one viewer at a time.
            messages = asyncio.run(page_geometry.show(host.port, "view.dwg")) if far else None
            url = "http://127.0.0.1:%d/index.html?open=view.dwg" % host.port
            with headless_chromium.Browser(chromium, WINDOW, profile) as browser:
                expect(browser.port is not None, "chromium did not open its DevTools port")
                asyncio.run(run_case(browser.port, url, case, messages, work))
    except Failed as failure:
        print("%s: %s" % (case, failure))
        return 1
    print("%s: holds" % case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
