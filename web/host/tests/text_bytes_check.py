"""The bytes a viewer gets for texts, and that they still draw what they drew.

An ezdxf drawing of single-line texts (of several heights and angles) and of multi-line texts in
columns, static and dynamic, is converted and served by kvwebhost to two viewers: one that
offers the column subprotocol, as the page does, and one that offers none. The column viewer's
messages are read back by the page's own code (the column reading of web/viewer/kvviewer.js, run
in Node), and must give, packet by packet, the very packets the other viewer gets: the page
draws the same strokes, bit for bit, whichever form it is sent. What the column viewer is sent
must be no more than the DXF packed by gzip at level 6 (times BOUND, below); and what is drawn
must be the texts' strokes (page_geometry's reading of the packets), not an empty drawing.

How many bytes texts take depends on the fonts the host finds beside its libraries. Without a
font every character is the one default glyph; with the project's stroke font
(scripts/make_fonts.py, as scripts/run.sh sets it up) each glyph has strokes of its own. The
display puts each glyph's origin on the float grid, so a glyph met again is its strokes moved
bit for bit and goes as a run from where it came first, its strokes exact; the runs' steps go
as variable-length numbers. The column viewer gets 0.61 times the gzipped DXF without a font
(0.65 with the steps as words, 1.21 before the grid, 4.7 field by field) and 2.43 times with the
stroke font (2.55, 3.16 and 7.9), held to 0.65 and 2.5. What is left with the font is a run's
source, start and length for every glyph or two: the glyphs of a word are each on the grid, so
the word itself comes back moved only where its glyphs fall alike.

usage: text_bytes_check.py <kvwebhost> <viewer script> <work folder>
Exit 0 when every check holds, 1 when one fails (the reason is printed), 77 when ezdxf,
python3-websockets or Node is missing.
"""
import asyncio
import gzip
import os
import random
import shutil
import struct
import subprocess
import sys
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import ezdxf
    import websockets
    from host_check import Failed, expect, serve
    import page_geometry
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)

NODE = shutil.which("node") or shutil.which("nodejs")
PROTOCOL = "kvviewer.columns"
# The most the column viewer may get, in gzipped DXFs: without a font and with the stroke font.
BOUND = {False: 0.65, True: 2.5}


def make_drawing(path):
    """Texts at random places, heights and angles, and multi-line texts in static and dynamic
    columns, of words from one vocabulary (so that a text's glyphs come back elsewhere, as in a
    real drawing)."""
    rng = random.Random(11)
    vocabulary = ["".join(rng.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(rng.randint(2, 9)))
                  for _ in range(300)]

    def words(count):
        return " ".join(rng.choice(vocabulary) for _ in range(count))

    doc = ezdxf.new("R2018")
    doc.layers.add("NOTES", color=3)
    msp = doc.modelspace()
    for _ in range(400):
        msp.add_text("%s %d" % (words(2).capitalize(), rng.randint(1, 999)),
                     dxfattribs={"insert": (rng.uniform(0, 400), rng.uniform(0, 300)),
                                 "height": rng.choice([1.5, 2.5, 3.5]),
                                 "rotation": rng.choice([0, 0, 0, 90, 30])})
    for k in range(3):
        msp.add_mtext_static_columns([words(60), words(60), words(60)], width=40, gutter_width=5,
                                     height=50, dxfattribs={"insert": (450 + 150 * k, 300),
                                                            "char_height": 2.5,
                                                            "layer": "NOTES"})
        msp.add_mtext_dynamic_manual_height_columns(words(150), 40, 5, [40, 30],
                                                    dxfattribs={"insert": (450 + 150 * k, 150),
                                                                "char_height": 2.0})
    doc.saveas(path)


async def record(port, name, protocol):
    """The binary messages a viewer gets while the drawing is opened and shown, and the number of
    bytes of every message."""
    packets, total = [], 0
    offered = [protocol] if protocol else None
    async with websockets.connect("ws://127.0.0.1:%d/" % port, max_size=None, compression=None,
                                  subprotocols=offered) as ws:
        expect(ws.subprotocol == protocol, "the host took the subprotocol %r" % ws.subprotocol)
        for text, until in (("20," + name, "End of file opening"), ("21,", "End of file Showing")):
            await ws.send(text)
            while True:
                message = await asyncio.wait_for(ws.recv(), 60)
                total += len(message)
                if isinstance(message, str):
                    if message[12:] == until:
                        break
                else:
                    packets.append(bytes(message))
    return packets, total


# The page's column reading, taken from the page itself, fed the inflated messages one by one.
READER = r"""
const fs = require('fs');
const page = fs.readFileSync(process.argv[2], 'utf8');
const from = page.indexOf('const COLUMNS_PROTOCOL');
const to = page.indexOf('function readPacket');
if (from < 0 || to < from) throw new Error('the column reading is not in the page');
const state = { columnPackets: 0 };
const fromColumns = new Function('state', page.slice(from, to) + '\nreturn fromColumns;')(state);
const input = fs.readFileSync(process.argv[3]);
const out = [];
for (let at = 0; at < input.length;) {
  const size = input.readUInt32LE(at);
  const copy = new Uint8Array(size);
  copy.set(input.subarray(at + 4, at + 4 + size));
  const packet = Buffer.from(fromColumns(copy.buffer));
  const head = Buffer.alloc(4);
  head.writeUInt32LE(packet.length);
  out.push(head, packet);
  at += 4 + size;
}
fs.writeFileSync(process.argv[4], Buffer.concat(out));
console.log(state.columnPackets);
"""


def page_reading(viewer_script, work, messages):
    """The packets the page makes of the inflated messages, and how many were column packets."""
    given = os.path.join(work, "given.bin")
    taken = os.path.join(work, "taken.bin")
    reader = os.path.join(work, "reader.js")
    with open(reader, "w") as f:
        f.write(READER)
    with open(given, "wb") as f:
        for message in messages:
            f.write(struct.pack("<I", len(message)) + message)
    run = subprocess.run([NODE, reader, viewer_script, given, taken], capture_output=True,
                         text=True, timeout=120)
    expect(run.returncode == 0, "the page's reading failed: %s" % run.stderr)
    packets, data, at = [], open(taken, "rb").read(), 0
    while at < len(data):
        size = struct.unpack_from("<I", data, at)[0]
        packets.append(data[at + 4:at + 4 + size])
        at += 4 + size
    return packets, int(run.stdout.strip() or 0)


def main():
    program, viewer_script, work = sys.argv[1:4]
    if NODE is None:
        print("missing: node")
        return 77
    folder = os.path.join(work, "served")
    dxf = os.path.join(work, "texts.dxf")
    make_drawing(dxf)
    converted = subprocess.run([program, "convert", dxf, folder], capture_output=True, text=True)
    if converted.returncode != 0:
        print("conversion failed:", converted.stdout, converted.stderr)
        return 1
    with open(dxf, "rb") as f:
        dxf_gzip = len(gzip.compress(f.read(), 6))
    got = {}

    def check(port):
        for protocol in (PROTOCOL, None):
            # The host takes one viewer at a time and may not yet have let the last one go.
            for attempt in range(20):
                try:
                    got[protocol] = asyncio.run(record(port, "texts.dwg", protocol))
                    break
                except websockets.exceptions.ConnectionClosedError as closed:
                    frame = getattr(closed, "rcvd", None)
                    if frame is None or frame.code != 1013 or attempt == 19:
                        raise
                    time.sleep(0.1)

    if serve(program, folder, check, "text_bytes_check"):
        return 1
    try:
        columns, column_bytes = got[PROTOCOL]
        plain, plain_bytes = got[None]
        inflated = [zlib.decompress(m, 31) for m in columns]
        read, marked = page_reading(viewer_script, work, inflated)
        expect(marked > 0, "no packet came in the column form")
        expect(len(read) == len(plain), "%d packets in columns, %d without" % (len(read), len(plain)))
        for i, (a, b) in enumerate(zip(read, plain)):
            expect(a == zlib.decompress(b, 31), "packet %d reads back otherwise than it is" % i)
        messages = [("p", struct.unpack_from("<I", p)[0], p) for p in read]
        drawing = page_geometry.expand(messages, [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0],
                                                  [0, 0, 0, 1]])
        expect(len(drawing.segments) > 10000, "only %d strokes drawn" % len(drawing.segments))
        font = os.path.exists(os.path.join(os.path.dirname(os.path.abspath(program)), "..", "lib",
                                           "fonts", "txt.shx"))
        ratio = column_bytes / dxf_gzip
        print("column viewer %d bytes, plain viewer %d, DXF under gzip -6 %d: %.2f times (%s)"
              % (column_bytes, plain_bytes, dxf_gzip, ratio,
                 "stroke font" if font else "no font"))
        expect(ratio <= BOUND[font], "the column viewer got %.2f times the gzipped DXF (at most %.1f)"
               % (ratio, BOUND[font]))
    except Failed as failure:
        print("text_bytes_check:", failure)
        return 1
    print("texts arrive in %d bytes and read back as the packets they stand for" % column_bytes)
    return 0


if __name__ == "__main__":
    sys.exit(main())
