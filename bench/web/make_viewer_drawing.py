"""Writes the drawing the viewer's packet benchmark serves, with python3-ezdxf: 100,000 places
in model space on 20 layers, R2018: 1,000 references of ten small blocks and, in turn, lines,
arcs, lightweight polylines (every other one with a bulge) and single-line texts.

Usage: make_viewer_drawing.py PATH [KIND]

With KIND (0 lines, 1 arcs, 2 polylines, 3 texts) only the references and the entities of that
kind are written, each in its place, so that what each kind costs can be told apart. Kinds the
whole drawing does not hold take the places of the texts: 4 multi-line texts in three static
columns (one in every 100 places, of words from one vocabulary), 5 hatches (one in every 10
places, solid and patterned in turn), 6 linear dimensions (one in every 10 places), 7 nothing
(the references alone).
"""
import random
import sys

import ezdxf

ENTITIES = 100000
REFERENCES = 1000


def main():
    path = sys.argv[1]
    only = int(sys.argv[2]) if len(sys.argv) > 2 else None
    doc = ezdxf.new("R2018")
    for k in range(20):
        doc.layers.add("LAYER%d" % k, color=1 + k % 7)
    for b in range(10):
        block = doc.blocks.new("SYMBOL%d" % b)
        block.add_circle((0, 0), 1.0 + 0.1 * b)
        block.add_line((-2, 0), (2, 0))
        block.add_line((0, -2), (0, 2))
        block.add_lwpolyline([(-1, -1), (1, -1), (1, 1), (-1, 1)], close=True)
    msp = doc.modelspace()
    every = ENTITIES // REFERENCES
    for i in range(ENTITIES):
        x, y = (i % 300) * 10.0, (i // 300) * 10.0
        attribs = {"layer": "LAYER%d" % (i % 20)}
        if i % every == 0:
            attribs.update({"rotation": (i * 7) % 360, "xscale": 0.5 + (i % 3) * 0.25,
                            "yscale": 0.5 + (i % 3) * 0.25})
            msp.add_blockref("SYMBOL%d" % ((i // every) % 10), (x + 5, y + 5), dxfattribs=attribs)
            continue
        kind = i % 4
        if only is not None and kind != min(only, 3):
            continue
        if kind == 0:
            msp.add_line((x, y), (x + 7.5, y + 3.25), dxfattribs=attribs)
        elif kind == 1:
            msp.add_arc((x + 4, y + 4), 3.0, (i * 13) % 360, (i * 13 + 120) % 360,
                        dxfattribs=attribs)
        elif kind == 2:
            bulge = 0.5 if i % 8 == 2 else 0.0
            msp.add_lwpolyline([(x, y), (x + 6, y, bulge), (x + 6, y + 4), (x, y + 4)],
                               format="xyb", close=True, dxfattribs=attribs)
        elif only is None or only == 3:
            attribs.update({"insert": (x, y), "height": 1.5})
            msp.add_text("text %d" % i, dxfattribs=attribs)
        else:
            add_other(msp, only, i, x, y, attribs)
    doc.saveas(path)


RNG = random.Random(5)
VOCABULARY = ["".join(RNG.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(RNG.randint(2, 9)))
              for _ in range(500)]


def add_other(msp, kind, i, x, y, attribs):
    """An entity of a kind the whole drawing does not hold, at a text's place."""
    if kind == 4 and i % 100 == 3:
        columns = [" ".join(RNG.choice(VOCABULARY) for _ in range(40)) for _ in range(3)]
        attribs.update({"insert": (x, y + 60), "char_height": 1.0})
        msp.add_mtext_static_columns(columns, width=20, gutter_width=2, height=50,
                                     dxfattribs=attribs)
    elif kind == 5 and i % 10 == 3:
        hatch = msp.add_hatch(color=1 + i % 7, dxfattribs=attribs)
        if i % 20 == 3:
            hatch.set_pattern_fill("ANSI31", scale=0.5)
        hatch.paths.add_polyline_path([(x, y), (x + 6, y), (x + 6, y + 4), (x, y + 4)])
    elif kind == 6 and i % 10 == 3:
        msp.add_linear_dim(base=(x, y + 3), p1=(x, y), p2=(x + 6 + i % 3, y),
                           dxfattribs=attribs).render()


if __name__ == "__main__":
    main()
