"""Runs scripts/run.sh against a build that is already made, as a user runs it, and checks what
it promises: the conversion shows its progress, the address it prints serves the viewer page,
which loads in headless Chromium, shows how much has arrived and draws the drawing until "End of
file Showing", and the script stops cleanly on SIGTERM. The page's picture is compared with a
Pillow drawing of what ezdxf reads: every curve within the tolerance of a page stroke and back,
text strokes inside ezdxf's text boxes, block references as ezdxf places their blocks. A drawing
that cannot be read makes the script print the reader's reason and exit non-zero.

The port check: KV_PORT names the port the page is served on (the script writes it into the
served folder's ini.json as a JSON number, which the host must take), and a KV_PORT that is not
a port number from 0 to 65535 stops the script with a message before anything is served.

The folders check: two runs at once, without KV_SERVE_DIR, serve from two temporary folders of
their own, each run's viewer opens and shows its own drawing while the other runs, and both
folders are gone once the runs have stopped.

usage: run_check.py <source root> <build folder> <work folder> [check ...]
The checks are "serves" (with the unreadable drawing), "port" and "folders"; without any,
"serves".
Exit 0 when every check holds, 1 when one fails, 77 when ezdxf, Chromium or a module of the
check is missing.
"""
import asyncio
import base64
import io
import json
import os
import re
import signal
import socket
import subprocess
import sys
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import ezdxf
    from ezdxf import bbox, path
    import numpy
    from PIL import Image, ImageDraw
    import headless_chromium
    import viewer_check
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)


def fail(text):
    print("run_check:", text)
    sys.exit(1)


def start(root, build, work, drawing, **settings):
    """run.sh on the drawing; KV_SERVE_DIR is <work>/serve unless the settings give it, and a
    setting of None leaves the variable out."""
    env = dict(os.environ, KV_RUN_PREBUILT=build, KV_SERVE_DIR=os.path.join(work, "serve"))
    env.update(settings)
    env = {key: value for key, value in env.items() if value is not None}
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


WINDOW = (900, 600)
TOLERANCE = 2.5


async def page_state(devtools_port, url):
    """The page's own state and its picture once the whole display has been drawn; the
    progress texts the status line showed on the way."""
    async with headless_chromium.first_page(devtools_port) as call:
        await call("Page.enable")
        await call("Emulation.setDeviceMetricsOverride", width=WINDOW[0], height=WINDOW[1],
                   deviceScaleFactor=1, mobile=False)
        await call("Page.navigate", url=url)
        seen = set()
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            result = await call(
                "Runtime.evaluate", returnByValue=True,
                expression="JSON.stringify(window.kvViewer ? Object.assign({title: "
                           "document.title}, window.kvViewer) : null)")
            value = result.get("result", {}).get("value")
            state = json.loads(value) if value else None
            if state:
                seen.add(re.sub(r"[0-9.]+ KB", "N KB", state["progress"]))
                if state["progress"] == "End of file Showing" and \
                        state["rendered"] == state["handled"]:
                    break
            await asyncio.sleep(0.05)
        else:
            raise RuntimeError("the page did not show the drawing: %r" % (state,))
        await call("Runtime.evaluate",
                   expression="document.getElementById('status').style.display = 'none'")
        await asyncio.sleep(0.3)
        shot = await call("Page.captureScreenshot", format="png")
        picture = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
        return state, seen, picture


def ezdxf_geometry(drawing):
    """Segments of every curve of the model space and the boxes of its texts, in drawing units;
    a block reference contributes its block's entities where it places them. ezdxf measures a
    text by Matplotlib's fonts when python3-matplotlib is installed, and by a plain box of its
    own otherwise; the boxes are always the plain ones, so that the check does not hang on which
    optional packages the machine has."""
    ezdxf.options.use_matplotlib = False
    msp = ezdxf.readfile(drawing).modelspace()
    segments, boxes = [], []
    entities = list(msp)
    while entities:
        entity = entities.pop(0)
        if entity.dxftype() == "INSERT":
            entities.extend(entity.virtual_entities())
            continue
        if entity.dxftype() in ("TEXT", "MTEXT", "ATTRIB"):
            box = bbox.extents([entity])
            if box.has_data:
                boxes.append((box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y))
            continue
        try:
            points = list(path.make_path(entity).flattening(0.01))
        except TypeError:
            continue
        segments += [((a.x, a.y), (b.x, b.y)) for a, b in zip(points, points[1:])]
    return segments, boxes


def compare(picture, drawing):
    """Nothing when the page shows what ezdxf reads, else why not. The page's placement of the
    drawing (a uniform scale and a shift) is read from its strokes' extent, which the curves'
    extent must match in both directions. That extent gives the shift to a pixel only: a stroke
    on the border between two pixels lights either, so the drawing is laid half a pixel either
    way too, and the placement that agrees best is taken."""
    segments, boxes = ezdxf_geometry(drawing)
    got = viewer_check.strokes(picture)
    ys, xs = numpy.nonzero(got)
    if len(xs) == 0:
        return "the page drew nothing"
    xs_w = [p[0] for s in segments for p in s]
    ys_w = [p[1] for s in segments for p in s]
    wx0, wx1, wy0, wy1 = min(xs_w), max(xs_w), min(ys_w), max(ys_w)
    px0, px1, py0, py1 = xs.min(), xs.max(), ys.min(), ys.max()
    sx = (px1 - px0) / (wx1 - wx0)
    sy = (py1 - py0) / (wy1 - wy0)
    if abs(sx - sy) > 0.02 * sx:
        return "the page's drawing is stretched: %.3f against %.3f pixels a unit" % (sx, sy)
    scale = (sx + sy) / 2
    best = None
    for dx in (0.0, -0.5, 0.5):
        for dy in (0.0, -0.5, 0.5):
            found = differences(picture.size, got, segments, boxes, wx0, wy0,
                                (px0 + dx, py1 + dy), scale)
            if best is None or found[0] + found[1] < best[0] + best[1]:
                best = found
    extra, missing, text_strokes, drawn = best
    print("stroke pixels: page %d, drawing %d; page-only %d, drawing-only %d, in text boxes %d"
          % (got.sum(), drawn, extra, missing, text_strokes))
    if missing or extra:
        return "the page and the drawing differ by %d and %d pixels" % (extra, missing)
    if boxes and text_strokes == 0:
        return "no text strokes inside ezdxf's text boxes"
    return None


def differences(size, got, segments, boxes, wx0, wy0, corner, scale):
    """(page-only pixels, drawing-only pixels, page pixels in text boxes, drawing pixels) with
    the drawing's lower left corner at the pixel corner."""

    def px(p):
        return (corner[0] + (p[0] - wx0) * scale, corner[1] - (p[1] - wy0) * scale)

    expected = Image.new("RGB", size, (0, 0, 0))
    draw = ImageDraw.Draw(expected)
    for a, b in segments:
        draw.line([px(a), px(b)], fill=(255, 255, 255), width=1)
    text_area = Image.new("L", size, 0)
    area = ImageDraw.Draw(text_area)
    for x0, y0, x1, y1 in boxes:
        # ezdxf measures by its own font; a stroke font may reach a little past that box.
        margin = 0.25 * (y1 - y0) * scale + TOLERANCE
        (ax, ay), (bx, by) = px((x0, y1)), px((x1, y0))
        area.rectangle([ax - margin, ay - margin, bx + margin, by + margin], fill=255)
    want = viewer_check.strokes(expected)
    in_text = numpy.asarray(text_area) > 0
    missing = viewer_check.far_pixels(want, got)
    extra = viewer_check.far_pixels(got & ~in_text, want)
    return extra, missing, int((got & in_text & ~want).sum()), int(want.sum())


def load_in_chromium(url, work):
    chromium = headless_chromium.find_chromium()
    if chromium is None:
        print("chromium is not installed")
        sys.exit(77)
    profile = os.path.join(work, "profile")
    os.makedirs(profile, exist_ok=True)
    with headless_chromium.Browser(chromium, WINDOW, profile) as browser:
        if browser.port is None:
            fail("chromium did not open its DevTools port")
        return asyncio.run(page_state(browser.port, url))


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
        state, seen, picture = load_in_chromium(url, work)
        if state.get("title") != "Viewer" or state.get("failures") or state.get("reason"):
            fail("the page did not load cleanly: %r" % (state,))
        if state.get("arrived", 0) < 1000:
            fail("the page did not count what arrived: %r" % (state,))
        # The page asks for the segment packets field by field: the picture below is drawn
        # from what it put back together.
        if not state.get("columnPackets"):
            fail("no segment packet arrived field by field: %r" % (state,))
        picture.save(os.path.join(work, "page.png"))
        difference = compare(picture, drawing)
        if difference:
            fail(difference)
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


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def check_port(root, build, work):
    drawing = os.path.join(work, "plan.dxf")
    subprocess.run(["/usr/bin/python3", os.path.join(root, "scripts", "make_sample_dxf.py"),
                    drawing], check=True)
    for bad in ("-1", "65536", "123456", "abc", "1.5", "8e3", " 80"):
        script = start(root, build, work, drawing, KV_PORT=bad)
        try:
            out, _ = script.communicate(timeout=60)
        except subprocess.TimeoutExpired:
            stop(script)
            fail("KV_PORT=%r: the script went on" % bad)
        if script.returncode != 2 or "KV_PORT is not a port number" not in out or \
                "Viewer: " in out:
            fail("KV_PORT=%r gave status %d:\n%s" % (bad, script.returncode, out))
    port = free_port()
    script = start(root, build, work, drawing, KV_PORT="00%d" % port)
    try:
        lines, url = read_until_address(script, 120)
        if url is None:
            fail("no address printed:\n" + "\n".join(lines))
        with open(os.path.join(work, "serve", "ini.json")) as f:
            written = json.load(f).get("port")
        if written != port:
            fail("ini.json holds the port %r, KV_PORT was %d" % (written, port))
        if not url.startswith("http://127.0.0.1:%d/?open=" % port):
            fail("KV_PORT=%d, but the page is served at %s" % (port, url))
        with urllib.request.urlopen("http://127.0.0.1:%d/" % port, timeout=10) as page:
            if b"kvviewer.js" not in page.read():
                fail("the port KV_PORT names does not serve the viewer page")
    finally:
        status = stop(script)
    if status != 0:
        fail("the script did not stop cleanly on SIGTERM: %r" % (status,))


async def open_and_show(port, name):
    """What a viewer of the host on the port gets for opening the drawing and showing it: the
    texts' types and payloads and the count of packets."""
    import websockets
    texts, packets = [], 0
    async with websockets.connect("ws://127.0.0.1:%d/" % port, max_size=None) as ws:
        await ws.send("20," + name)
        await ws.send("21,")
        while not texts or texts[-1] != (16, "End of file Showing"):
            message = await asyncio.wait_for(ws.recv(), timeout=30)
            if isinstance(message, str):
                texts.append((int(message[4:12]), message[12:]))
            else:
                packets += 1
    return texts, packets


def check_folders(root, build, work):
    tmp = os.path.join(work, "tmp")
    os.makedirs(tmp, exist_ok=True)
    drawings = []
    for name in ("first", "second"):
        drawing = os.path.join(work, name + ".dxf")
        subprocess.run(["/usr/bin/python3", os.path.join(root, "scripts", "make_sample_dxf.py"),
                        drawing], check=True)
        drawings.append(drawing)
    scripts = []
    try:
        ports = []
        for drawing in drawings:
            script = start(root, build, work, drawing, KV_SERVE_DIR=None, TMPDIR=tmp)
            scripts.append(script)
            lines, url = read_until_address(script, 120)
            if url is None:
                fail("no address printed:\n" + "\n".join(lines))
            ports.append(int(re.search(r":(\d+)/", url).group(1)))
        folders = [f for f in os.listdir(tmp) if f.startswith("kvserve.")]
        if len(folders) != 2:
            fail("two runs serve from the temporary folders %s" % folders)
        # The first run's viewer still gets its own drawing once the second run has started.
        for port, name in zip(ports, ("first.dwg", "second.dwg")):
            texts, packets = asyncio.run(open_and_show(port, name))
            if packets == 0 or any(t[0] not in (11, 13, 15, 16) for t in texts):
                fail("the run on port %d showed %s with %d packets" % (port, texts, packets))
    finally:
        statuses = [stop(script) for script in scripts]
    if statuses != [0, 0]:
        fail("the runs did not stop cleanly on SIGTERM: %r" % (statuses,))
    # The host keeps a temporary folder of its own for the user (kvcad-<uid>).
    left = [f for f in os.listdir(tmp) if not f.startswith("kvcad-")]
    if left:
        fail("the runs left their files behind: %s" % left)


CHECKS = {"serves": [check_unreadable, check_serves], "port": [check_port],
          "folders": [check_folders]}


def main():
    root, build, work = sys.argv[1], sys.argv[2], sys.argv[3]
    for name in sys.argv[4:] or ["serves"]:
        for check in CHECKS[name]:
            check(root, build, work)
        print("run.sh: the %s check holds" % name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
