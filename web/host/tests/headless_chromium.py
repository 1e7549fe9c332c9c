"""Headless Chromium through its DevTools protocol, for the page checks and the viewer
benchmark: the browser found on the path, started in a window of a given size on a profile
folder of its own with a DevTools port of its own, and the protocol called on its first page."""
import contextlib
import json
import re
import shutil
import subprocess
import threading
import time
import urllib.request

import websockets

FLAGS = ["--headless=new", "--no-sandbox", "--use-angle=swiftshader",
         "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--no-first-run",
         "--no-default-browser-check", "--disable-extensions", "--hide-scrollbars",
         "--force-device-scale-factor=1", "--remote-debugging-address=127.0.0.1",
         "--remote-debugging-port=0"]


def find_chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Browser:
    """A headless Chromium on the profile folder; `port` is its DevTools port, or None when it
    did not open one within 30 s. Leaving the block ends the browser."""

    def __init__(self, chromium, window, profile):
        self.process = subprocess.Popen(
            [chromium, *FLAGS, "--window-size=%d,%d" % tuple(window),
             "--user-data-dir=" + profile, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.port = None
        deadline = time.monotonic() + 30
        while self.port is None and time.monotonic() < deadline:
            line = self.process.stderr.readline()
            if not line:
                break
            m = re.search(r"DevTools listening on ws://127\.0\.0\.1:(\d+)/", line)
            if m:
                self.port = int(m.group(1))
        # The rest of Chromium's chatter is drained so that it never blocks on a full pipe.
        threading.Thread(target=self.process.stderr.read, daemon=True).start()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        return False


@contextlib.asynccontextmanager
async def first_page(devtools_port):
    """`call(method, **params)` on the browser's first page: the result, or RuntimeError with
    the protocol's error."""
    with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % devtools_port) as r:
        pages = [t for t in json.load(r) if t.get("type") == "page"]
    async with _calls(pages[0]["webSocketDebuggerUrl"]) as call:
        yield call


@contextlib.asynccontextmanager
async def new_page(devtools_port):
    """`call` as first_page gives it, on a new tab of the browser, which is closed again."""
    request = urllib.request.Request("http://127.0.0.1:%d/json/new?about:blank" % devtools_port,
                                     method="PUT")
    with urllib.request.urlopen(request) as r:
        page = json.load(r)
    try:
        async with _calls(page["webSocketDebuggerUrl"]) as call:
            yield call
    finally:
        urllib.request.urlopen("http://127.0.0.1:%d/json/close/%s" % (devtools_port, page["id"]))


@contextlib.asynccontextmanager
async def _calls(address):
    async with websockets.connect(address, max_size=None) as ws:
        ids = iter(range(1, 1 << 30))

        async def call(method, **params):
            mine = next(ids)
            await ws.send(json.dumps({"id": mine, "method": method, "params": params}))
            while True:
                reply = json.loads(await ws.recv())
                if reply.get("id") == mine:
                    if "error" in reply:
                        raise RuntimeError("%s: %s" % (method, reply["error"]))
                    return reply["result"]

        yield call
