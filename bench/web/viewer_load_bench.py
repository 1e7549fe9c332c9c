#!/usr/bin/python3
"""Times two viewer pages on the same DXF in headless Chromium: this project's viewer, served by
kvwebhost from the converted drawing, and the npm package dxf-viewer loading the DXF itself.
Each load is a fresh browser with a fresh profile; the two pages take turns; ratios come from
the same run. Per load:

- first frame: from the page request to the first frame after the whole drawing is shown (ours:
  after "End of file Showing"; the peer: after its Load), gl.finish() included; with it the
  frame callbacks of over 50 ms until then (on our page, the frames that rebuilt the scene;
  the peer builds its scene outside frame callbacks);
- edit (ours only: dxf-viewer does not edit): a line added through the page's own connection
  ("22,x1,y1,x2,y2", as the viewer sends an add), from the request to the first frame drawn
  after every reply was taken in, gl.finish() included; three in a row;
- pan: a drag across the middle of the canvas by Input.dispatchMouseEvent (left button, 20
  moves of 10 x 5 pixels), each move timed from the page's pointer event to the end of the
  first frame after it, gl.finish() included; whether the picture moved is told by screenshots
  before and after.

usage: viewer_load_bench.py BUILD PEER [--drawing mix|viewer] [--sizes 1000,...] [--runs N]
                            [--limit S] [--memory GB] [--drawings FOLDER] [--window WxH]
                            [--keep FOLDER]

BUILD is a release build (bin/kvwebhost, lib/ with the modules, web/viewer/site); PEER the
folder of the peer page with its bundle built (index.html, dist/page.js). --drawing mix (the
default) measures make_mix_drawing.py's realistic mix at each of --sizes; --drawing viewer the
100,000 entities of make_viewer_drawing.py (the drawing of the earlier figures). Texts use the
project's fonts on our side and DejaVu Sans on the peer's, which draws no text without an outline
font. A load that shows no frame within --limit seconds is reported as "over S s", one whose
browser grows past --memory GB as "over G GB"; a conversion that does not finish under prlimit
as "no conversion". The probes read window.kvViewer (handled, rendered, shownFrameAt) of our page
and window.kvPeer of the peer's.
"""
import argparse
import asyncio
import base64
import functools
import http.server
import json
import math
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time


HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "web", "host", "tests"))
import headless_chromium  # noqa: E402  (beside the page checks, which drive Chromium the same way)

PEER_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
PAN_MOVES = 20
PAN_STEP = (10, 5)
EDITS = 3
EDIT_LIMIT_MS = 60000  # an edit whose frame has not come by then counts as missed

# Before any script of the page: the sockets it opens are kept where the benchmark can send on
# them, and the time of the last pointer event is noted for the pan.
HOOKS = """
(() => {
  const sockets = [];
  window.kvBenchSockets = sockets;
  window.WebSocket = new Proxy(window.WebSocket, {
    construct(target, args) { const s = Reflect.construct(target, args); sockets.push(s); return s; }
  });
  // Every frame callback's time, so that frames that redraw the whole scene show as long.
  const frames = { count: 0, long: 0, longMs: 0 };
  window.kvBenchFrames = frames;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((t) => {
    const start = performance.now();
    try { callback(t); } finally {
      const ms = performance.now() - start;
      frames.count += 1;
      if (ms > 50) { frames.long += 1; frames.longMs += ms; }
    }
  });
  window.kvBenchInput = { at: -1 };
  const note = () => { window.kvBenchInput.at = performance.now(); };
  window.addEventListener('pointermove', note, true);
  window.addEventListener('mousemove', note, true);
})();
"""

# The end of the first frame after now: a frame callback registered now runs after the page's
# own (registered in the frame before), and gl.finish() waits until the GPU has drawn it.
FINISH = """
function kvBenchFinish() {
  const canvas = document.querySelector('canvas');
  const gl = canvas && (canvas.getContext('webgl2') || canvas.getContext('webgl'));
  if (gl) gl.finish();
  return performance.now();
}
"""

PAN_FRAME = FINISH + """
new Promise(resolve => requestAnimationFrame(() => {
  const end = kvBenchFinish();
  resolve(end - window.kvBenchInput.at);
}))
"""

# One add through the page's connection, to the first frame drawn after every reply was taken
# in: the replies are counted as they arrive, and the page counts what it has taken in
# (handled) and what its last frame drew (rendered).
EDIT = FINISH + """
new Promise(resolve => {
  const socket = window.kvBenchSockets[window.kvBenchSockets.length - 1];
  const viewer = window.kvViewer;
  if (!socket || typeof viewer.handled !== 'number' || typeof viewer.rendered !== 'number') {
    resolve(JSON.stringify({ms: -1, replies: 0, bytes: 0,
                            text: 'the page gives no socket or no handled and rendered counts'}));
    return;
  }
  const before = viewer.handled;
  let replies = 0, bytes = 0, text = '';
  const onMessage = (e) => {
    replies += 1;
    if (typeof e.data === 'string') text = e.data; else bytes += e.data.byteLength;
  };
  socket.addEventListener('message', onMessage);
  const start = performance.now();
  socket.send(%s);
  const deadline = start + %d;
  function check() {
    const now = performance.now();
    if (replies > 0 && viewer.handled >= before + replies && viewer.rendered >= before + replies) {
      const end = kvBenchFinish();
      socket.removeEventListener('message', onMessage);
      resolve(JSON.stringify({ms: end - start, replies, bytes, text}));
    } else if (now > deadline) {
      socket.removeEventListener('message', onMessage);
      resolve(JSON.stringify({ms: -1, replies, bytes, text}));
    } else {
      requestAnimationFrame(check);
    }
  }
  requestAnimationFrame(check);
})
"""


class TooLarge(Exception):
    pass


def chromium_path():
    path = headless_chromium.find_chromium()
    if path is None:
        sys.exit("chromium is not installed")
    return path


def tree_rss_kb(pid):
    """Resident memory of a process and all its descendants."""
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            parents.setdefault(int(fields[1]), []).append(int(entry))
        except OSError:
            continue
    total, todo = 0, [pid]
    while todo:
        p = todo.pop()
        todo.extend(parents.get(p, []))
        try:
            with open("/proc/%d/status" % p) as f:
                m = re.search(r"VmRSS:\s+(\d+)", f.read())
            total += int(m.group(1)) if m else 0
        except OSError:
            continue
    return total


def watch_memory(process, limit_kb, over):
    """Ends the browser once it and its children hold more than limit_kb; sets over[0]."""
    while process.poll() is None:
        if tree_rss_kb(process.pid) > limit_kb:
            over[0] = True
            process.kill()
            return
        time.sleep(0.5)


async def screenshot(call):
    return (await call("Page.captureScreenshot", format="png"))["data"]


async def pan(call, window):
    """Per move of a drag, the time from the pointer event to the end of the frame after it,
    and whether the picture moved."""
    before = await screenshot(call)
    x, y = window[0] // 2, window[1] // 2
    await call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    await call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left",
               buttons=1, clickCount=1)
    times = []
    for k in range(1, PAN_MOVES + 1):
        await call("Input.dispatchMouseEvent", type="mouseMoved", x=x + k * PAN_STEP[0],
                   y=y + k * PAN_STEP[1], button="left", buttons=1)
        result = await call("Runtime.evaluate", expression=PAN_FRAME, awaitPromise=True,
                            returnByValue=True)
        times.append(result["result"]["value"])
    await call("Input.dispatchMouseEvent", type="mouseReleased", x=x + PAN_MOVES * PAN_STEP[0],
               y=y + PAN_MOVES * PAN_STEP[1], button="left", buttons=0, clickCount=1)
    await asyncio.sleep(0.3)
    after = await screenshot(call)
    return {"pan_ms": times, "pan_moved": before != after}


async def edits(call, extent, limit_ms):
    out = []
    for k in range(EDITS):
        x = extent * (k + 1) / (EDITS + 1)
        request = json.dumps("22,%g,0,%g,%g" % (x, extent - x, extent))
        result = await call("Runtime.evaluate", expression=EDIT % (request, limit_ms),
                            awaitPromise=True, returnByValue=True)
        out.append(json.loads(result["result"]["value"]))
    return out


async def time_page(devtools_port, url, window, probe, limit, shot, extent):
    """Loads url and returns what probe (a JavaScript expression giving a JSON text) reports
    once its shownFrameAt is set, with the driver's own time from the request, then the edits
    (where extent is given) and the pan; None when no frame came within limit seconds."""
    async with headless_chromium.first_page(devtools_port) as call:
        await call("Page.enable")
        await call("Network.enable")
        await call("Network.setCacheDisabled", cacheDisabled=True)
        await call("Page.addScriptToEvaluateOnNewDocument", source=HOOKS)
        await call("Emulation.setDeviceMetricsOverride", width=window[0], height=window[1],
                   deviceScaleFactor=1, mobile=False)
        start = time.monotonic()
        await call("Page.navigate", url=url)
        state = None
        while time.monotonic() - start < limit:
            # A page busy on its own thread answers only when it is done: the wait is bounded.
            try:
                result = await asyncio.wait_for(
                    call("Runtime.evaluate", expression=probe, returnByValue=True),
                    timeout=max(0.1, limit - (time.monotonic() - start)))
            except asyncio.TimeoutError:
                return None
            value = result.get("result", {}).get("value")
            state = json.loads(value) if value else None
            if state and state.get("failed"):
                raise RuntimeError("the page failed: %s" % state["failed"])
            if state and state.get("shownFrameAt", -1) >= 0:
                break
            await asyncio.sleep(0.05)
        else:
            return None
        state["driverMs"] = (time.monotonic() - start) * 1000
        frames = await call("Runtime.evaluate", expression="JSON.stringify(window.kvBenchFrames)",
                            returnByValue=True)
        state["frames"] = json.loads(frames["result"]["value"])
        if shot:
            with open(shot, "wb") as f:
                f.write(base64.b64decode(await screenshot(call)))
        if extent is not None:
            state["edits"] = await edits(call, extent, EDIT_LIMIT_MS)
        state.update(await pan(call, window))
        return state


def run_browser(url, window, probe, work, limit, memory_gb, shot=None, extent=None):
    """One load in a fresh browser: the page's state, or the string saying why there is none."""
    profile = tempfile.mkdtemp(prefix="profile-", dir=work)
    over = [False]
    try:
        with headless_chromium.Browser(chromium_path(), window, profile) as browser:
            if browser.port is None:
                raise RuntimeError("chromium did not open its DevTools port")
            threading.Thread(target=watch_memory, args=(browser.process, memory_gb * 1048576,
                                                        over), daemon=True).start()
            try:
                state = asyncio.run(time_page(browser.port, url, window, probe, limit, shot,
                                              extent))
            except Exception:
                if over[0]:
                    return "over %g GB" % memory_gb
                raise
            if over[0]:
                return "over %g GB" % memory_gb
            return state if state is not None else "over %d s" % limit
    finally:
        shutil.rmtree(profile, ignore_errors=True)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve_peer(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_host(build, serve):
    host = subprocess.Popen([os.path.join(build, "bin", "kvwebhost"), "--web", serve],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    line = host.stdout.readline().strip()
    if not line.startswith("listening "):
        host.kill()
        raise RuntimeError("the host did not start: %s" % line)
    threading.Thread(target=host.stdout.read, daemon=True).start()
    return host, line[len("listening "):]


def complete(path):
    if not os.path.isfile(path) or os.path.getsize(path) < 16:
        return False
    with open(path, "rb") as f:
        f.seek(-16, os.SEEK_END)
        return f.read().split()[-1:] == [b"EOF"]


def address_space(count):
    return 12000000000 if count >= 1000000 else 6000000000


def make_drawing(kind, count, folder, made):
    """The DXF to load and the side of the square it fills (None when not known)."""
    if kind == "viewer":
        path = os.path.join(folder, "viewer.dxf")
        if not complete(path):
            subprocess.run(["/usr/bin/python3", os.path.join(HERE, "make_viewer_drawing.py"),
                            path], check=True)
            made.append(path)
        return path, None
    path = os.path.join(folder, "mix%d.dxf" % count)
    if not complete(path):
        print("writing %s (%d entities) with ezdxf..." % (path, count), flush=True)
        subprocess.run(["prlimit", "--as=%d" % address_space(count), "/usr/bin/python3",
                        os.path.join(HERE, "make_mix_drawing.py"), path, str(count)], check=True)
        made.append(path)
    # make_mix_drawing.py lays its entities on a square grid of cells 10 units wide.
    return path, 10.0 * max(1, int(math.ceil(math.sqrt(count))))


def convert(build, drawing, serve, count):
    """Converts into the served folder: (name to open, seconds) or (None, why not)."""
    began = time.monotonic()
    converted = subprocess.run(["prlimit", "--as=%d" % address_space(count),
                                os.path.join(build, "bin", "kvwebhost"), "convert", drawing,
                                serve], capture_output=True, text=True)
    seconds = time.monotonic() - began
    names = re.findall(r"^open (.+)$", converted.stdout, re.M)
    if converted.returncode != 0 or not names:
        return None, "no conversion under prlimit --as=%d (status %d after %.0f s)" % (
            address_space(count), converted.returncode, seconds)
    return names[-1], seconds


def peer_site(work, peer_page, drawing):
    site = os.path.join(work, "peer")
    shutil.rmtree(site, ignore_errors=True)
    os.makedirs(os.path.join(site, "dist"))
    shutil.copy(os.path.join(peer_page, "index.html"), site)
    shutil.copy(os.path.join(peer_page, "dist", "page.js"), os.path.join(site, "dist"))
    os.symlink(drawing, os.path.join(site, "drawing.dxf"))
    shutil.copy(PEER_FONT, os.path.join(site, "font.ttf"))
    return site


def median_of(values):
    return statistics.median(values) if values else None


def summary(loads):
    """Median first frame, median of the edits and of the pan moves, over the loads that
    showed a frame; the reason of the first load that did not, if none did."""
    shown = [s for s in loads if isinstance(s, dict)]
    if not shown:
        return {"first_ms": None, "why": loads[0] if loads else "not run"}
    # An edit counts when its frame came and its replies drew something (a refusal is a text).
    tried = [e for s in shown for e in s.get("edits") or []]
    edits = [e["ms"] for e in tried if e["ms"] >= 0 and e["bytes"] > 0]
    pans = [v for s in shown for v in s["pan_ms"]]
    return {
        "first_ms": median_of([s["shownFrameAt"] for s in shown]),
        "long_frames": [s["frames"]["long"] for s in shown],
        "loads_ms": [round(s["shownFrameAt"]) for s in shown],
        "missed": [s for s in loads if not isinstance(s, dict)],
        "edit_ms": median_of(edits), "edits": [s.get("edits") for s in shown],
        "edit_why": "missed: %s" % (tried[0]["text"] or "no frame") if tried and not edits
        else None,
        "pan_ms": median_of(pans), "pan_max_ms": max(pans) if pans else None,
        "pan_moved": all(s["pan_moved"] for s in shown),
    }


def measure_size(args, build, peer_page, work, kind, count, made):
    drawing, extent = make_drawing(kind, count, args.drawings or work, made)
    serve = os.path.join(work, "serve")
    shutil.rmtree(serve, ignore_errors=True)
    shutil.copytree(os.path.join(build, "web", "viewer", "site"), serve)
    with open(os.path.join(serve, "ini.json"), "w") as f:
        json.dump({"port": 0, "undo": "y"}, f)
    name, convert_s = convert(build, drawing, serve, count)
    host = peer = None
    ours, theirs = [], []
    runs = args.runs if count < 100000 else args.large_runs
    try:
        if name:
            host, address = start_host(build, serve)
            ours_url = "%s?open=%s" % (address, name)
        peer = serve_peer(peer_site(work, peer_page, drawing))
        peer_url = "http://127.0.0.1:%d/index.html?dxf=drawing.dxf&font=font.ttf" % \
            peer.server_address[1]
        for run in range(runs):
            last = args.keep and run == runs - 1
            if name:
                a = run_browser(ours_url, window_of(args), "JSON.stringify(window.kvViewer || "
                                "null)", work, args.limit, args.memory,
                                os.path.join(work, "ours-%d.png" % count) if last else None,
                                extent)
                if isinstance(a, dict) and a.get("failures"):
                    raise RuntimeError("our page dropped %d messages" % a["failures"])
            else:
                a = convert_s
            b = run_browser(peer_url, window_of(args), "JSON.stringify(window.kvPeer || null)",
                            work, args.limit, args.memory,
                            os.path.join(work, "dxf-viewer-%d.png" % count) if last else None)
            ours.append(a)
            theirs.append(b)
            print("%d entities, run %d: ours %s, dxf-viewer %s" % (count, run + 1, brief(a),
                                                                   brief(b)), flush=True)
    finally:
        if host is not None:
            host.terminate()
            host.wait()
        if peer is not None:
            peer.shutdown()
        shutil.rmtree(serve, ignore_errors=True)
    return {"entities": count, "dxf_bytes": os.path.getsize(drawing),
            "conversion_s": round(convert_s, 2) if name else None,
            "ours": summary(ours), "dxf_viewer": summary(theirs)}


def brief(state):
    if not isinstance(state, dict):
        return str(state)
    text = "%.0f ms (%d frame callbacks over 50 ms, %.0f ms in them)" % (
        state["shownFrameAt"], state["frames"]["long"], state["frames"]["longMs"])
    if state.get("edits"):
        text += ", edits %s" % ", ".join(
            "%.0f ms" % e["ms"] if e["ms"] >= 0 else "missed (%s)" % (e["text"] or "no frame")
            for e in state["edits"])
    return text + ", pan median %.0f ms (%s)" % (statistics.median(state["pan_ms"]),
                                                "moved" if state["pan_moved"] else "no move")


def window_of(args):
    return tuple(int(v) for v in args.window.split("x"))


def cell(value, why=None, unit=" ms"):
    if value is None:
        return why or "-"
    return "%.0f%s" % (value, unit)


def ratio(a, b):
    return "%.2f" % (a / b) if a is not None and b else "-"


def table(rows):
    print()
    print("| entities | DXF MB | conversion | first frame, ours | dxf-viewer | ratio | "
          "our frames over 50 ms | edit, ours | pan frame, ours | dxf-viewer | ratio |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for r in rows:
        o, p = r["ours"], r["dxf_viewer"]
        pan_o = cell(o.get("pan_ms")) + ("" if o.get("pan_moved", True) else " (no pan)")
        pan_p = cell(p.get("pan_ms")) + ("" if p.get("pan_moved", True) else " (no pan)")
        print("| %d | %.1f | %s | %s | %s | %s | %s | %s | %s | %s | %s |" % (
            r["entities"], r["dxf_bytes"] / 1e6,
            "%.1f s" % r["conversion_s"] if r["conversion_s"] is not None else "did not fit",
            cell(o.get("first_ms"), o.get("why")), cell(p.get("first_ms"), p.get("why")),
            ratio(o.get("first_ms"), p.get("first_ms")),
            ", ".join(str(n) for n in o.get("long_frames", [])) or "-",
            cell(o.get("edit_ms"), o.get("edit_why")), pan_o, pan_p,
            ratio(o.get("pan_ms"), p.get("pan_ms"))))
    print("goals: first frame at most the peer's (at 10^6 within 1.5x, or the peer cannot "
          "load it); edit under 100 ms and pan frame at most the peer's at 10^5")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("peer")
    parser.add_argument("--drawing", choices=("mix", "viewer"), default="mix")
    parser.add_argument("--sizes", default="1000,10000,100000,1000000",
                        help="entities of the mix (with --drawing mix)")
    parser.add_argument("--runs", type=int, default=3, help="loads of each page below 10^5")
    parser.add_argument("--large-runs", type=int, default=1, help="loads from 10^5 on")
    parser.add_argument("--limit", type=int, default=300, help="seconds a load may take")
    parser.add_argument("--memory", type=float, default=6, help="GB a browser may hold")
    parser.add_argument("--drawings", help="folder of the drawings mixN.dxf, written there "
                        "where missing and kept (default: the work folder)")
    parser.add_argument("--window", default="1280x800")
    parser.add_argument("--keep", help="folder to work in and keep, with screenshots of the "
                        "last run's frames (default: a temporary folder)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    peer_page = os.path.abspath(args.peer)
    if not os.path.isfile(os.path.join(peer_page, "dist", "page.js")):
        sys.exit("the peer page is not built: run npm ci and npm run build in " + peer_page)
    work = os.path.abspath(args.keep) if args.keep else tempfile.mkdtemp(prefix="kvload-")
    os.makedirs(work, exist_ok=True)
    if args.drawings:
        args.drawings = os.path.abspath(args.drawings)
        os.makedirs(args.drawings, exist_ok=True)
    subprocess.run(["/usr/bin/python3", os.path.join(ROOT, "scripts", "make_fonts.py"),
                    os.path.join(build, "lib", "fonts")], check=True, capture_output=True)
    sizes = [100000] if args.drawing == "viewer" else \
        [int(float(s)) for s in args.sizes.split(",")]
    made, rows = [], []
    try:
        for count in sizes:
            rows.append(measure_size(args, build, peer_page, work, args.drawing, count, made))
        table(rows)
        print(json.dumps(rows))
        return 0
    finally:
        if not args.drawings:
            for path in made:
                os.remove(path)
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
