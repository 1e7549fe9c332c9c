#!/usr/bin/python3
"""Times two viewer pages on the same DXF in headless Chromium, from the page request to the
first frame after the whole drawing is shown: this project's viewer, served by kvwebhost from
the converted drawing (to the first frame after "End of file Showing"), and the npm package
dxf-viewer loading the DXF itself (to the first frame after its load). Both run in the same
window, each in a fresh browser with a fresh profile, several times in turn.

usage: viewer_load_bench.py BUILD PEER [--runs N] [--window WxH] [--keep FOLDER]

BUILD is a release build (bin/kvwebhost, lib/ with the modules, web/viewer/site); PEER the
folder of the peer page with its bundle built (index.html, dist/page.js). The drawing is the
one make_viewer_drawing.py writes (100,000 entities); its texts use the project's fonts on our
side and DejaVu Sans on the peer's, which draws no text without an outline font.
"""
import argparse
import asyncio
import base64
import functools
import http.server
import json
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
TIMEOUT = 900


def chromium_path():
    path = headless_chromium.find_chromium()
    if path is None:
        sys.exit("chromium is not installed")
    return path


async def time_page(devtools_port, url, window, probe, shot):
    """Loads url and returns what probe (a JavaScript expression giving a JSON text) reports
    once its shownFrameAt is set, with the driver's own time from the request; with shot, a
    screenshot of that frame is written there."""
    async with headless_chromium.first_page(devtools_port) as call:
        await call("Page.enable")
        await call("Network.enable")
        await call("Network.setCacheDisabled", cacheDisabled=True)
        await call("Emulation.setDeviceMetricsOverride", width=window[0], height=window[1],
                   deviceScaleFactor=1, mobile=False)
        start = time.monotonic()
        await call("Page.navigate", url=url)
        while time.monotonic() - start < TIMEOUT:
            result = await call("Runtime.evaluate", expression=probe, returnByValue=True)
            value = result.get("result", {}).get("value")
            state = json.loads(value) if value else None
            if state and state.get("failed"):
                raise RuntimeError("the page failed: %s" % state["failed"])
            if state and state.get("shownFrameAt", -1) >= 0:
                state["driverMs"] = (time.monotonic() - start) * 1000
                if shot:
                    picture = await call("Page.captureScreenshot", format="png")
                    with open(shot, "wb") as f:
                        f.write(base64.b64decode(picture["data"]))
                return state
            await asyncio.sleep(0.02)
        raise RuntimeError("no frame after the drawing within %d s: %r" % (TIMEOUT, state))


def run_browser(url, window, probe, work, shot=None):
    profile = tempfile.mkdtemp(prefix="profile-", dir=work)
    try:
        with headless_chromium.Browser(chromium_path(), window, profile) as browser:
            if browser.port is None:
                raise RuntimeError("chromium did not open its DevTools port")
            return asyncio.run(time_page(browser.port, url, window, probe, shot))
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("peer")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--window", default="1280x800")
    parser.add_argument("--keep", help="folder to work in and keep, with screenshots of the "
                        "last run's frames (default: a temporary folder)")
    args = parser.parse_args()
    window = tuple(int(v) for v in args.window.split("x"))
    build = os.path.abspath(args.build)
    peer_page = os.path.abspath(args.peer)
    if not os.path.isfile(os.path.join(peer_page, "dist", "page.js")):
        sys.exit("the peer page is not built: run npm ci and npm run build in " + peer_page)
    work = os.path.abspath(args.keep) if args.keep else tempfile.mkdtemp(prefix="kvload-")
    os.makedirs(work, exist_ok=True)
    host = None
    peer = None
    try:
        drawing = os.path.join(work, "drawing.dxf")
        subprocess.run(["/usr/bin/python3", os.path.join(HERE, "make_viewer_drawing.py"),
                        drawing], check=True)
        subprocess.run(["/usr/bin/python3", os.path.join(ROOT, "scripts", "make_fonts.py"),
                        os.path.join(build, "lib", "fonts")], check=True)

        # Our side: the served folder as the main job makes it, the drawing converted into it.
        serve = os.path.join(work, "serve")
        shutil.rmtree(serve, ignore_errors=True)
        shutil.copytree(os.path.join(build, "web", "viewer", "site"), serve)
        with open(os.path.join(serve, "ini.json"), "w") as f:
            json.dump({"port": 0}, f)
        began = time.monotonic()
        converted = subprocess.run([os.path.join(build, "bin", "kvwebhost"), "convert",
                                    drawing, serve], check=True, capture_output=True, text=True)
        convert_s = time.monotonic() - began
        names = re.findall(r"^open (.+)$", converted.stdout, re.M)
        if not names:
            raise RuntimeError("the conversion named no drawing to open:\n" + converted.stdout)
        host, address = start_host(build, serve)
        ours_url = "%s?open=%s" % (address, names[-1])

        # The peer's side: its page, its bundle, the same DXF and an outline font, served plain.
        site = os.path.join(work, "peer")
        shutil.rmtree(site, ignore_errors=True)
        os.makedirs(os.path.join(site, "dist"))
        shutil.copy(os.path.join(peer_page, "index.html"), site)
        shutil.copy(os.path.join(peer_page, "dist", "page.js"), os.path.join(site, "dist"))
        shutil.copy(drawing, site)
        shutil.copy(PEER_FONT, os.path.join(site, "font.ttf"))
        peer = serve_peer(site)
        peer_url = "http://127.0.0.1:%d/index.html?dxf=drawing.dxf&font=font.ttf" % \
            peer.server_address[1]

        ours_probe = "JSON.stringify(window.kvViewer || null)"
        peer_probe = "JSON.stringify(window.kvPeer || null)"
        ours, theirs = [], []
        for run in range(args.runs):
            last = args.keep and run == args.runs - 1
            a = run_browser(ours_url, window, ours_probe, work,
                            os.path.join(work, "ours.png") if last else None)
            b = run_browser(peer_url, window, peer_probe, work,
                            os.path.join(work, "dxf-viewer.png") if last else None)
            if a.get("failures"):
                raise RuntimeError("our page dropped %d messages" % a["failures"])
            ours.append(a["shownFrameAt"])
            theirs.append(b["shownFrameAt"])
            print("run %d: ours %.0f ms (driver %.0f ms, %.0f KB arrived), dxf-viewer %.0f ms "
                  "(driver %.0f ms, loaded at %.0f ms)"
                  % (run + 1, a["shownFrameAt"], a["driverMs"], a.get("arrived", 0) / 1024,
                     b["shownFrameAt"], b["driverMs"], b["loadedAt"]), flush=True)
        mine, peers = statistics.median(ours), statistics.median(theirs)
        print(json.dumps({
            "drawing_bytes": os.path.getsize(drawing),
            "window": "%dx%d" % window,
            "conversion_s": round(convert_s, 2),
            "ours_ms": [round(v) for v in ours],
            "dxf_viewer_ms": [round(v) for v in theirs],
            "ours_median_ms": round(mine),
            "dxf_viewer_median_ms": round(peers),
            "ratio": round(mine / peers, 3),
            "goal": "ratio at most 1",
        }, indent=1))
        return 0
    finally:
        if host is not None:
            host.terminate()
            host.wait()
        if peer is not None:
            peer.shutdown()
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
