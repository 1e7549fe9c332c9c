"""Drives kvwebhost over a python3-websockets client and checks that a block placed inside a
block arrives where ezdxf puts it: the page draws a block's batches under the product of the
placements from the drawing down to that block, and that product applied to the batches must give
ezdxf's virtual_entities() expansion of the drawing, carried into the view by the display range's
matrix. Both roads are checked: the background's stored WebGL file replayed, and the drawing's own
display once that file is gone.

usage: nested_blocks_check.py <kvwebhost> <work folder>
Exit 0 when every check holds, 1 when one fails (the reason is printed), 77 when a module the
check needs is missing.
"""
import asyncio
import json
import math
import os
import re
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import ezdxf
    import websockets
    from host_check import Failed, expect
    from viewer_client_check import Viewer, words
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)


def make_drawing(path):
    """INNER (two unequal lines, so a turn or a mirror shows) stands turned and unevenly scaled in
    OUTER, which the drawing places twice: once plainly, once moved, turned and scaled; OUTER has
    a line of its own and INNER is also placed directly in the drawing."""
    doc = ezdxf.new("R2018")
    inner = doc.blocks.new("INNER")
    inner.add_line((0, 0), (1, 0))
    inner.add_line((0, 0), (0, 0.5))
    outer = doc.blocks.new("OUTER")
    outer.add_blockref("INNER", (5, 1), dxfattribs={"rotation": 90, "xscale": 2, "yscale": 0.5})
    outer.add_line((0, 0), (3, 0))
    msp = doc.modelspace()
    msp.add_line((0, 0), (200, 120))
    msp.add_blockref("OUTER", (100, 50), dxfattribs={"rotation": 30, "xscale": 1.5,
                                                     "yscale": 1.5})
    msp.add_blockref("OUTER", (20, 10))
    msp.add_blockref("INNER", (150, 20), dxfattribs={"rotation": -45, "xscale": 4, "yscale": 4})
    doc.saveas(path)


def matrix(floats):
    """A 4x4 matrix, rows of columns, from 16 values written column by column."""
    return [[floats[c * 4 + r] for c in range(4)] for r in range(4)]


def product(a, b):
    return [[sum(a[r][k] * b[k][c] for k in range(4)) for c in range(4)] for r in range(4)]


def apply(m, x, y):
    return (m[0][0] * x + m[0][1] * y + m[0][3], m[1][0] * x + m[1][1] * y + m[1][3])


def placements(shown):
    """(owner block word, block word, matrix) of every record of the order 10 packet."""
    packet = [m[2] for m in shown if m[:2] == ("p", 10)][0]
    found, at = [], 80
    for _ in range(words(packet, 4)[3]):
        owner, _, block, _ = struct.unpack_from("<4I", packet, at)
        found.append((owner, block, matrix(struct.unpack_from("<16f", packet, at + 16))))
        at += 84 + 16 * struct.unpack_from("<I", packet, at + 80)[0]
    return found


def segments_by_block(shown):
    found = {}
    for kind, order, packet in shown:
        if kind != "p" or order != 12:
            continue
        at = 28
        for _ in range(words(packet, 6)[5]):
            head = struct.unpack_from("<6I", packet, at)
            at += 24
            for _ in range(head[3]):
                found.setdefault(head[5], []).append(struct.unpack_from("<4f", packet, at))
                at += 20
    return found


def as_drawn(shown):
    """The segments the page draws: the drawing's own batches, then every block's batches under
    the product of the placements that lead to it."""
    records = placements(shown)
    batches = segments_by_block(shown)
    drawn = []

    def place(m, block, depth):
        for s in batches.get(block, []):
            drawn.append(apply(m, s[0], s[1]) + apply(m, s[2], s[3]))
        for owner, inner, n in records:
            if owner == block and depth < 8:
                place(product(m, n), inner, depth + 1)

    placed = {block for _, block, _ in records}
    for block, segments in batches.items():
        if block not in placed:
            drawn += [tuple(s) for s in segments]
    for owner, block, m in records:
        if owner == 0:
            place(m, block, 0)
    return drawn


def as_ezdxf_places(path, to_view):
    found = []
    todo = list(ezdxf.readfile(path).modelspace())
    while todo:
        entity = todo.pop()
        if entity.dxftype() == "INSERT":
            todo += list(entity.virtual_entities())
            continue
        a, b = entity.dxf.start, entity.dxf.end
        found.append(apply(to_view, a.x, a.y) + apply(to_view, b.x, b.y))
    return found


def match(drawn, expected, tolerance):
    """Pairs every expected segment with a drawn one (either way round) within the tolerance;
    the reason when one is missing or left over."""
    left = list(drawn)
    for want in expected:
        for i, got in enumerate(left):
            if any(max(abs(g - w) for g, w in zip(pair, want)) <= tolerance
                   for pair in (got, got[2:] + got[:2])):
                del left[i]
                break
        else:
            return "nothing drawn at %s" % (want,)
    return "drawn but not in the drawing: %s" % left if left else None


async def show(port):
    async with websockets.connect("ws://127.0.0.1:%d/" % port, max_size=None) as ws:
        viewer = Viewer(ws)
        await viewer.ask("20,nested.dwg", until="End of file opening")
        return await viewer.ask("21,", until="End of file Showing")


def serve_and_show(program, folder):
    host = subprocess.Popen([program, "--web", folder], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    try:
        m = re.search(r"listening http://127\.0\.0\.1:(\d+)/", host.stdout.readline())
        expect(m, "the host did not listen")
        return asyncio.run(show(int(m.group(1))))
    finally:
        host.terminate()
        host.wait(timeout=20)


def check(shown, dxf, road):
    span = json.loads([m[2] for m in shown if m[:2] == ("t", 11)][0])
    to_view = matrix(span["DToWMat"])
    # Float coordinates of the view hold about 7 digits: a few thousandths of the drawing's size.
    tolerance = 1e-3 * math.hypot(200 * to_view[0][0], 120 * to_view[1][1])
    expected = as_ezdxf_places(dxf, to_view)
    expect(len(expected) == 9, "ezdxf expands the drawing into %d lines" % len(expected))
    problem = match(as_drawn(shown), expected, tolerance)
    expect(problem is None, "%s: %s" % (road, problem))


def main():
    program, work = sys.argv[1], sys.argv[2]
    folder = os.path.join(work, "served")
    dxf = os.path.join(work, "nested.dxf")
    make_drawing(dxf)
    converted = subprocess.run([program, "convert", dxf, folder], capture_output=True, text=True)
    if converted.returncode != 0:
        print("conversion failed:", converted.stdout, converted.stderr)
        return 1
    stored = os.path.join(folder, "nested.dwg.kvb.wg")
    try:
        expect(os.path.exists(stored), "the conversion wrote no WebGL file")
        check(serve_and_show(program, folder), dxf, "replayed from the WebGL file")
        os.remove(stored)
        check(serve_and_show(program, folder), dxf, "drawn from the background")
    except Failed as failure:
        print("nested_blocks_check:", failure)
        return 1
    print("blocks inside blocks arrive where ezdxf places them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
