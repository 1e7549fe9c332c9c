"""Loads the viewer page in headless Chromium and takes it through steps, each checking what the
page's scene holds and what its picture shows: a step may ask the host to replay one more frame
file (or send any other request), waits until the page has taken in and drawn the messages it
names, may set the view window (window.kvViewer.lookAt), then compares the page's counts with
what the step expects and the colours at points of the drawing with the step's.

usage: scene_check.py <page url> <steps json> <work folder>
The steps json: {"window": [w, h], "range": [[x1, y1], [x2, y2]], "steps": [step...]}, a step:
  send: a request to the host (e.g. "1,more.kvrec"); handled: the messages taken in by then;
  look: [x1, y1, x2, y2], the view window; rebuilds: the whole rebuilds there may be (0);
  added, removed: how many objects the step may add and remove, each exactly;
  callsAtMost / callsAtLeast: bounds on the frame's draw calls; callsShare: at most this share
  of the draw calls of the step before; loading: a pattern the page's loading line must match
  ("" for none); pixels: [[x, y, [r, g, b] or null]...]: at each point of the drawing a stroke
  of about that colour, or (null) no stroke.
With KV_VIEWER_KEEP=<prefix> set, each step's picture is kept as <prefix>-step<n>.png.
Exit 0 when every step holds, 1 when one does not or the page failed, 77 when Chromium or a
module of the check is not installed.
"""
import asyncio
import base64
import io
import json
import os
import re
import sys
import time

try:
    from PIL import Image
    import headless_chromium
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)

NEAR = 3          # pixels around a point searched for its stroke
COLOUR_STEP = 48  # how far each channel may be from the expected colour


class Failed(Exception):
    pass


async def page_state(call):
    result = await call("Runtime.evaluate", expression="JSON.stringify(window.kvViewer || null)",
                        returnByValue=True)
    value = result.get("result", {}).get("value")
    return json.loads(value) if value else None


async def settled(call, handled):
    """The page's state once it has taken in that many messages and drawn them."""
    deadline = time.monotonic() + 60
    state = None
    while time.monotonic() < deadline:
        state = await page_state(call)
        if state and state["handled"] >= handled and state["rendered"] == state["handled"]:
            # One more frame, so that a view change or an update made in it has been drawn.
            await asyncio.sleep(0.2)
            return await page_state(call)
        await asyncio.sleep(0.05)
    raise Failed("the page did not take in %d messages: %r" % (handled, state))


def pixel_of(window, view, x, y):
    (x1, y1), (x2, y2) = view
    w, h = window
    scale = min(w / abs(x2 - x1), h / abs(y2 - y1))
    return (round(w / 2 + (x - (x1 + x2) / 2) * scale), round(h / 2 - (y - (y1 + y2) / 2) * scale))


def check_pixels(shot, window, view, points):
    for x, y, want in points:
        px, py = pixel_of(window, view, x, y)
        around = [shot.getpixel((i, j)) for i in range(max(0, px - NEAR), min(window[0], px + NEAR + 1))
                  for j in range(max(0, py - NEAR), min(window[1], py + NEAR + 1))]
        strokes = [p for p in around if max(p) > 40]
        if want is None:
            if strokes:
                raise Failed("a stroke at (%g, %g), pixel %s: %s" % (x, y, (px, py), strokes[:3]))
        elif not any(all(abs(p[k] - want[k]) <= COLOUR_STEP for k in range(3)) for p in strokes):
            raise Failed("no stroke of %s at (%g, %g), pixel %s: %s"
                         % (want, x, y, (px, py), sorted(set(strokes))[:4]))


def check_counts(step, state, before):
    if "rebuilds" in step and state.get("rebuilds") != step["rebuilds"]:
        raise Failed("the scene was built again %r times" % state.get("rebuilds"))
    for name in ("added", "removed"):
        if name in step and state[name] - before[name] != step[name]:
            raise Failed("%d objects %s, not %d" % (state[name] - before[name], name, step[name]))
    calls = state["drawCalls"]
    if "callsAtMost" in step and calls > step["callsAtMost"]:
        raise Failed("%d draw calls, at most %d" % (calls, step["callsAtMost"]))
    if "callsAtLeast" in step and calls < step["callsAtLeast"]:
        raise Failed("%d draw calls, at least %d" % (calls, step["callsAtLeast"]))
    if "callsShare" in step and calls > step["callsShare"] * before["drawCalls"]:
        raise Failed("%d draw calls, more than %g of the %d before"
                     % (calls, step["callsShare"], before["drawCalls"]))
    if "loading" in step:
        shown = state.get("loading", "")
        if not re.fullmatch(step["loading"], shown):
            raise Failed("the loading line reads %r, not %r" % (shown, step["loading"]))


async def run(devtools_port, url, plan):
    window = plan["window"]
    view = plan["range"]
    async with headless_chromium.first_page(devtools_port) as call:
        await call("Page.enable")
        await call("Emulation.setDeviceMetricsOverride", width=window[0], height=window[1],
                   deviceScaleFactor=1, mobile=False)
        await call("Page.navigate", url=url)
        before = None
        for number, step in enumerate(plan["steps"], 1):
            if "send" in step:
                await call("Runtime.evaluate",
                           expression="window.kvViewer.send(%s)" % json.dumps(step["send"]))
            if "look" in step:
                x1, y1, x2, y2 = step["look"]
                await call("Runtime.evaluate",
                           expression="window.kvViewer.lookAt(%r, %r, %r, %r)" % (x1, y1, x2, y2))
                view = [[x1, y1], [x2, y2]]
            state = await settled(call, step["handled"])
            if state.get("failures"):
                raise Failed("the page dropped %d messages" % state["failures"])
            try:
                check_counts(step, state, before or state)
                if step.get("pixels"):
                    await call("Runtime.evaluate",
                               expression="document.getElementById('status').style.display"
                                          " = 'none'")
                    await asyncio.sleep(0.2)
                    shot = await call("Page.captureScreenshot", format="png")
                    picture = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
                    if os.environ.get("KV_VIEWER_KEEP"):
                        picture.save("%s-step%d.png" % (os.environ["KV_VIEWER_KEEP"], number))
                    check_pixels(picture, window, view, step["pixels"])
            except Failed as failed:
                raise Failed("step %d: %s" % (number, failed))
            print("step %d: %d objects (%d added, %d removed), %d draw calls"
                  % (number, state["objects"], state["added"], state["removed"],
                     state["drawCalls"]))
            before = state


def main():
    url, plan_path, work = sys.argv[1], sys.argv[2], sys.argv[3]
    chromium = headless_chromium.find_chromium()
    if chromium is None:
        print("chromium is not installed")
        return 77
    with open(plan_path) as f:
        plan = json.load(f)
    profile = os.path.join(work, "profile")
    os.makedirs(profile, exist_ok=True)
    with headless_chromium.Browser(chromium, plan["window"], profile) as browser:
        if browser.port is None:
            print("chromium did not open its DevTools port")
            return 1
        try:
            asyncio.run(run(browser.port, url, plan))
        except Failed as failed:
            print(failed)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
