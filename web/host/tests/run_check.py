"""Runs scripts/run.sh against a build that is already made, as a user runs it, and checks what
it promises: the conversion shows its progress, the address it prints serves the viewer page,
which loads in headless Chromium and connects, and the script stops cleanly on SIGTERM. A
drawing that cannot be read makes the script print the reader's reason and exit non-zero.

usage: run_check.py <source root> <build folder> <work folder>
Exit 0 when every check holds, 1 when one fails, 77 when ezdxf, Chromium or a module of the
check is missing.
"""
import asyncio
import json
import os
import re
import signal
import subprocess
import sys
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import ezdxf  # noqa: F401  (the sample drawing needs it)
    import websockets
    import viewer_check
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)


def fail(text):
    print("run_check:", text)
    sys.exit(1)


def start(root, build, work, drawing):
    env = dict(os.environ, KV_RUN_PREBUILT=build, KV_SERVE_DIR=os.path.join(work, "serve"))
    return subprocess.Popen([os.path.join(root, "scripts", "run.sh"), drawing], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            start_new_session=True)


def read_until_address(script, seconds):
    """Every line up to the one with the address, and the address (None when none came)."""
    lines = []
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        line = script.stdout.readline()
        if not line:
            return lines, None
        lines.append(line.rstrip("\n"))
        if line.startswith("Viewer: "):
            return lines, line[len("Viewer: "):].strip()
    return lines, None


async def page_state(devtools_port, url):
    """The page's own state once it has loaded and its socket is open."""
    with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % devtools_port) as r:
        pages = [t for t in json.load(r) if t.get("type") == "page"]
    async with websockets.connect(pages[0]["webSocketDebuggerUrl"], max_size=None) as ws:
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

        await call("Page.enable")
        await call("Page.navigate", url=url)
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            result = await call(
                "Runtime.evaluate", returnByValue=True,
                expression="JSON.stringify(window.kvViewer ? Object.assign({title: "
                           "document.title}, window.kvViewer) : null)")
            value = result.get("result", {}).get("value")
            state = json.loads(value) if value else None
            if state and state["rendered"] >= 0 and state["progress"] != "disconnected":
                return state
            await asyncio.sleep(0.1)
        raise RuntimeError("the page did not load")


def load_in_chromium(url, work):
    chromium = viewer_check.find_chromium()
    if chromium is None:
        print("chromium is not installed")
        sys.exit(77)
    profile = os.path.join(work, "profile")
    os.makedirs(profile, exist_ok=True)
    browser = subprocess.Popen(
        [chromium, "--headless=new", "--no-sandbox", "--use-angle=swiftshader",
         "--enable-unsafe-swiftshader", "--no-first-run", "--no-default-browser-check",
         "--disable-extensions", "--remote-debugging-address=127.0.0.1",
         "--remote-debugging-port=0", "--user-data-dir=" + profile, "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        port = None
        deadline = time.monotonic() + 30
        while port is None and time.monotonic() < deadline:
            line = browser.stderr.readline()
            if not line:
                break
            m = re.search(r"DevTools listening on ws://127\.0\.0\.1:(\d+)/", line)
            if m:
                port = int(m.group(1))
        if port is None:
            fail("chromium did not open its DevTools port")
        return asyncio.run(page_state(port, url))
    finally:
        browser.terminate()
        try:
            browser.wait(timeout=10)
        except subprocess.TimeoutExpired:
            browser.kill()
            browser.wait()


def stop(script):
    os.killpg(script.pid, signal.SIGTERM)
    try:
        return script.wait(timeout=20)
    except subprocess.TimeoutExpired:
        os.killpg(script.pid, signal.SIGKILL)
        script.wait()
        return None


def check_serves(root, build, work):
    drawing = os.path.join(work, "plan.dxf")
    subprocess.run(["/usr/bin/python3", os.path.join(root, "scripts", "make_sample_dxf.py"),
                    drawing], check=True)
    script = start(root, build, work, drawing)
    try:
        lines, url = read_until_address(script, 120)
        if url is None:
            fail("no address printed:\n" + "\n".join(lines))
        if "  reading 100%" not in lines or "open plan.dwg" not in lines:
            fail("the conversion did not show its progress and name:\n" + "\n".join(lines))
        if not re.fullmatch(r"http://127\.0\.0\.1:\d+/\?open=plan\.dwg", url):
            fail("not a local address of the drawing: " + url)
        state = load_in_chromium(url, work)
        if state.get("title") != "Viewer" or state.get("failures"):
            fail("the page did not load cleanly: %r" % (state,))
    finally:
        status = stop(script)
    if status != 0:
        fail("the script did not stop cleanly on SIGTERM: %r" % (status,))
    port = int(re.search(r":(\d+)/", url).group(1))
    try:
        urllib.request.urlopen("http://127.0.0.1:%d/" % port, timeout=2)
        fail("the host still serves after the script stopped")
    except OSError:
        pass


def check_unreadable(root, build, work):
    drawing = os.path.join(work, "broken.dxf")
    with open(drawing, "w") as f:
        f.write("not a drawing\n")
    script = start(root, build, work, drawing)
    try:
        out, _ = script.communicate(timeout=120)
    except subprocess.TimeoutExpired:
        stop(script)
        fail("the script went on with a drawing it cannot read")
    if script.returncode == 0 or "Malformed DXF" not in out or "Viewer: " in out:
        fail("an unreadable drawing gave status %d:\n%s" % (script.returncode, out))


def main():
    root, build, work = sys.argv[1], sys.argv[2], sys.argv[3]
    check_unreadable(root, build, work)
    check_serves(root, build, work)
    print("run.sh: converted, served, loaded and stopped")
    return 0


if __name__ == "__main__":
    sys.exit(main())
