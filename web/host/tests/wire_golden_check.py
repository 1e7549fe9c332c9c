"""Records every message a viewer receives from kvwebhost for a few converted ezdxf drawings, and
compares them with the frame files kept in the golden folder: the bytes the page gets must not
change when the way they are made does.

For each drawing, two viewers in turn: one that offers the column subprotocol (as the page
does) and one that offers none. Each opens the drawing (its stored WebGL file is replayed),
shows it, and adds a line to the sketch (a packet built while it is sent). Then the same again
with the drawing's WebGL file replaced by the one an earlier build wrote (<name>.wg in the golden
folder): a file of the older form still shows the drawing as it did.

usage: wire_golden_check.py <kvwebhost> <source root> <work folder> <golden folder> [write]
With "write" the frame files are written into the golden folder instead of compared. Exit 0 when
every recording matches, 1 when one differs (the first difference is printed), 77 when ezdxf or
python3-websockets is missing.
"""
import asyncio
import os
import shutil
import struct
import subprocess
import sys

try:
    import ezdxf
    import websockets
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)

from host_check import expect, serve

PROTOCOL = "kvviewer.columns"


def without_texts(path):
    """The drawing without its texts: how a text is drawn depends on the fonts the host finds,
    which the bytes kept must not."""
    doc = ezdxf.readfile(path)
    for layout in [doc.modelspace()] + list(doc.blocks):
        for entity in list(layout.query("TEXT MTEXT ATTDEF")):
            layout.delete_entity(entity)
    for insert in doc.modelspace().query("INSERT"):
        for attrib in list(insert.attribs):
            insert.attribs.remove(attrib)
    doc.saveas(path)


def many_lines(path):
    """A grid of short segments, chained and loose, on two layers: packets large enough that
    their column form packs smaller."""
    doc = ezdxf.new("R2018")
    doc.layers.add("GRID", color=3)
    msp = doc.modelspace()
    for row in range(40):
        points = [(x * 2.5, row * 3 + (x % 3) * 0.5) for x in range(30)]
        msp.add_lwpolyline(points, dxfattribs={"layer": "GRID"})
    for k in range(600):
        msp.add_line((k * 0.7, 200 + (k % 7)), (k * 0.7 + 0.4, 203 + (k % 5)))
    doc.saveas(path)


def small_shapes(path):
    """A line, a filled solid and a circle: packets so small that their column form is not
    smaller."""
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 5))
    msp.add_solid([(0, 0), (4, 0), (0, 4), (4, 4)])
    msp.add_circle((20, 20), 3)
    doc.saveas(path)


async def record(port, name, protocol):
    frames = []
    offered = [protocol] if protocol else None
    async with websockets.connect("ws://127.0.0.1:%d/" % port, max_size=None, compression=None,
                                  subprotocols=offered) as ws:
        expect(ws.subprotocol == protocol, "the host took the subprotocol %r" % ws.subprotocol)
        for text, until in (("20," + name, "End of file opening"),
                            ("21,", "End of file Showing"), ("22,1,1,9,9", None)):
            await ws.send(text)
            while True:
                try:
                    message = await asyncio.wait_for(ws.recv(), 30 if until else 1.0)
                except asyncio.TimeoutError:
                    expect(until is None, "no %r after %r" % (until, text))
                    break
                if isinstance(message, str):
                    frames.append((0, message.encode("utf-8")))
                    if message[12:] == until:
                        break
                else:
                    frames.append((1, bytes(message)))
    return frames


def encode(frames):
    out = bytearray(b"KVWEBREC")
    for kind, data in frames:
        out += struct.pack("<BI", kind, len(data)) + data
    return bytes(out)


def decode(data):
    frames, at = [], 8
    while at < len(data):
        kind, size = struct.unpack_from("<BI", data, at)
        frames.append((kind, data[at + 5:at + 5 + size]))
        at += 5 + size
    return frames


def display_range(frame):
    return frame[0] == 0 and frame[1][4:12] == b"00000011"


def compare(label, got, kept, own_range=False):
    """own_range: the drawing replays a WebGL file an earlier build wrote, which brings the display
    range that build framed; every other message must be the same."""
    expect(len(got) == len(kept), "%s: %d messages, %d kept" % (label, len(got), len(kept)))
    for i, (a, b) in enumerate(zip(got, kept)):
        if own_range and display_range(a) and display_range(b):
            continue
        if a != b and a[0] == 0 and b[0] == 0:
            print("got:  %s\nkept: %s" % (a[1].decode("utf-8", "replace"),
                                           b[1].decode("utf-8", "replace")))
        expect(a == b, "%s: message %d differs (%s %d bytes, kept %s %d bytes)"
               % (label, i, "binary" if a[0] else "text", len(a[1]),
                  "binary" if b[0] else "text", len(b[1])))


def main():
    program, root, work, golden = sys.argv[1:5]
    write = len(sys.argv) > 5 and sys.argv[5] == "write"
    folder = os.path.join(work, "served")
    os.makedirs(folder, exist_ok=True)
    drawings = {"plan": None, "grid": many_lines, "small": small_shapes}
    for name, make in drawings.items():
        dxf = os.path.join(work, name + ".dxf")
        if make is None:
            subprocess.run(["/usr/bin/python3", os.path.join(root, "scripts", "make_sample_dxf.py"),
                            dxf], check=True)
            without_texts(dxf)
        else:
            make(dxf)
        converted = subprocess.run([program, "convert", dxf, folder], capture_output=True,
                                   text=True)
        if converted.returncode != 0:
            print("conversion failed:", converted.stdout, converted.stderr)
            return 1
    failures = 0
    for name, kept_file in ((n, f) for f in (False, True) for n in drawings):
        stored = os.path.join(folder, name + ".dwg.kvb.wg")
        if write and not kept_file:
            shutil.copyfile(stored, os.path.join(golden, name + ".wg"))
        if kept_file:
            if write:
                continue
            # Copied, so newer than the drawing: the host takes it.
            shutil.copyfile(os.path.join(golden, name + ".wg"), stored)
        for protocol, mode in ((PROTOCOL, "columns"), (None, "plain")):
            kept_path = os.path.join(golden, "%s.%s.kvrec" % (name, mode))

            def check(port):
                got = asyncio.run(record(port, name + ".dwg", protocol))
                if write:
                    with open(kept_path, "wb") as f:
                        f.write(encode(got))
                    return
                with open(kept_path, "rb") as f:
                    compare("%s (%s%s)" % (name, mode, ", kept file" if kept_file else ""), got,
                            decode(f.read()), kept_file)

            failures += serve(program, folder, check, "wire_golden_check")
    if failures:
        return 1
    print("every viewer got the bytes kept for it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
