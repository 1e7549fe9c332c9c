#!/usr/bin/python3
"""Writes the sample drawing the main job serves when it is given none.

    make_sample_dxf.py FILE     writes FILE, a DXF drawing

Lines, arcs, circles, light polylines (one with bulges), texts and a block inserted twice, on
three layers, all in the model space.
"""
import sys

import ezdxf


def make(path):
    doc = ezdxf.new("R2018")
    for name, color in (("WALLS", 3), ("DOORS", 5), ("NOTES", 1)):
        doc.layers.add(name, color=color)
    msp = doc.modelspace()
    walls = {"layer": "WALLS"}
    msp.add_line((0, 0), (60, 0), dxfattribs=walls)
    msp.add_line((60, 0), (60, 40), dxfattribs=walls)
    msp.add_line((60, 40), (0, 40), dxfattribs=walls)
    msp.add_line((0, 40), (0, 0), dxfattribs=walls)
    msp.add_lwpolyline([(5, 5), (25, 5), (25, 20), (5, 20)], close=True, dxfattribs=walls)
    msp.add_lwpolyline([(30, 5, 0, 0, 0.5), (45, 5, 0, 0, 0), (45, 15, 0, 0, -0.5), (30, 15)],
                       format="xyseb", dxfattribs={"layer": "DOORS"})
    msp.add_circle((15, 30), 4, dxfattribs={"layer": "DOORS"})
    msp.add_circle((50, 30), 2.5)
    msp.add_arc((35, 30), 5, 20, 160, dxfattribs={"layer": "DOORS"})
    msp.add_arc((50, 10), 3, 200, 340)
    msp.add_text("PLAN 1", height=2.5, dxfattribs={"layer": "NOTES"}).set_placement((5, 34))
    msp.add_text("Door", height=1.5, dxfattribs={"layer": "NOTES"}).set_placement((31, 17))

    mark = doc.blocks.new("MARK")
    mark.add_circle((0, 0), 1.5)
    mark.add_line((-2, 0), (2, 0))
    mark.add_line((0, -2), (0, 2))
    msp.add_blockref("MARK", (10, 10), dxfattribs={"layer": "NOTES"})
    msp.add_blockref("MARK", (52, 22), dxfattribs={"layer": "NOTES", "rotation": 30,
                                                   "xscale": 1.5, "yscale": 1.5})
    doc.saveas(path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_sample_dxf.py FILE")
    make(sys.argv[1])
