"""Writes a drawing of a realistic mix with python3-ezdxf, for the benchmarks of the viewer at
scale: N entities in model space on 50 layers, R2018, laid out on a square grid of cells 10
units wide. Of every 100 entities: 30 lines, 20 lightweight polylines (every fourth with a
bulge), 10 circles, 10 arcs, 10 single-line texts, 2 multi-line texts, 10 references of one of
twenty small blocks with two attributes each, 4 hatches (solid and patterned in turn) and 4
linear dimensions (with their blocks, as a writer leaves them).

Usage: make_mix_drawing.py PATH N
"""
import math
import random
import sys

import ezdxf

LAYERS = 50
BLOCKS = 20
# Kind of each of 100 places, in a fixed order so that every range of the drawing holds the mix.
MIX = ["line"] * 30 + ["polyline"] * 20 + ["circle"] * 10 + ["arc"] * 10 + ["text"] * 10 + \
    ["mtext"] * 2 + ["insert"] * 10 + ["hatch"] * 4 + ["dimension"] * 4
random.Random(82).shuffle(MIX)
WORDS = ["wall", "door", "beam", "slab", "pipe", "duct", "note", "axis", "grid", "room", "level",
         "stair", "window", "column", "footing", "ceiling"]


def add_blocks(doc):
    for b in range(BLOCKS):
        block = doc.blocks.new("SYM%d" % b)
        block.add_circle((0, 0), 1.0 + 0.05 * b)
        block.add_line((-2, 0), (2, 0))
        block.add_line((0, -2), (0, 2))
        block.add_lwpolyline([(-1, -1), (1, -1), (1, 1), (-1, 1)], close=True)
        block.add_attdef("TAG", (1.2, 1.2), dxfattribs={"height": 0.5})
        block.add_attdef("NO", (1.2, -1.7), dxfattribs={"height": 0.5})


def add_entity(msp, kind, i, x, y, rng):
    attribs = {"layer": "L%02d" % (i % LAYERS)}
    if i % 7 == 0:
        attribs["color"] = 1 + i % 9
    if kind == "line":
        msp.add_line((x, y), (x + rng.uniform(2, 9), y + rng.uniform(0, 9)), dxfattribs=attribs)
    elif kind == "polyline":
        bulge = 0.4 if i % 4 == 0 else 0.0
        points = [(x, y, 0), (x + 6, y, bulge), (x + 7, y + 4, 0), (x + 1, y + 6, 0)]
        msp.add_lwpolyline(points, format="xyb", close=i % 2 == 0, dxfattribs=attribs)
    elif kind == "circle":
        msp.add_circle((x + 5, y + 5), rng.uniform(0.5, 4.5), dxfattribs=attribs)
    elif kind == "arc":
        start = rng.uniform(0, 360)
        msp.add_arc((x + 5, y + 5), rng.uniform(1, 4.5), start, start + rng.uniform(30, 300),
                    dxfattribs=attribs)
    elif kind == "text":
        attribs.update({"insert": (x + 0.5, y + 1), "height": 1.2,
                        "rotation": 0 if i % 5 else 90})
        msp.add_text("%s %d" % (WORDS[i % len(WORDS)], i), dxfattribs=attribs)
    elif kind == "mtext":
        words = " ".join(rng.choice(WORDS) for _ in range(12))
        attribs.update({"insert": (x, y + 9), "char_height": 0.8, "width": 9.0})
        msp.add_mtext(words, dxfattribs=attribs)
    elif kind == "insert":
        attribs.update({"rotation": (i * 7) % 360, "xscale": 0.8, "yscale": 0.8})
        ref = msp.add_blockref("SYM%d" % (i % BLOCKS), (x + 5, y + 5), dxfattribs=attribs)
        ref.add_auto_attribs({"TAG": "T%d" % (i % 1000), "NO": str(i)})
    elif kind == "hatch":
        hatch = msp.add_hatch(color=1 + i % 7, dxfattribs=attribs)
        if i % 2 == 0:
            hatch.set_pattern_fill("ANSI31", scale=0.5)
        hatch.paths.add_polyline_path([(x + 1, y + 1), (x + 8, y + 1), (x + 8, y + 7),
                                       (x + 1, y + 7)])
    else:
        msp.add_linear_dim(base=(x, y + 6), p1=(x + 1, y + 2), p2=(x + 8, y + 2),
                           dxfattribs=attribs).render()


def main():
    path, count = sys.argv[1], int(sys.argv[2])
    doc = ezdxf.new("R2018", setup=True)
    for k in range(LAYERS):
        doc.layers.add("L%02d" % k, color=1 + k % 7)
    add_blocks(doc)
    msp = doc.modelspace()
    rng = random.Random(5)
    side = max(1, int(math.ceil(math.sqrt(count))))
    for i in range(count):
        x, y = (i % side) * 10.0, (i // side) * 10.0
        add_entity(msp, MIX[i % len(MIX)], i, x, y, rng)
    doc.saveas(path)


if __name__ == "__main__":
    main()
