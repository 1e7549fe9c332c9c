"""Layers as the page shows them, against ezdxf, on both roads (the stored WebGL file replayed,
and the drawing's own display once that file is gone): what lies on a layer that is off is not
drawn, in the drawing and inside the blocks it places, and what lies on the layers that are on
keeps its layer's colour, by layer on layer 0 inside a block taking the colour of the layer of
the reference that places it. The layer words of the placements and batches name layers of the
layer list on both roads.

usage: layers_check.py <kvwebhost> <work folder>
Exit 0 when every check holds, 1 when one fails (the reason is printed), 77 when a module the
check needs is missing.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import ezdxf
    import shapely  # noqa: F401
    import websockets  # noqa: F401

    from host_check import Failed, expect
    import page_geometry
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)

TOLERANCE = 0.05


def hidden_drawing(path):
    """RED and BLUE are on, HIDDEN (green) is off. BLOCK holds lines by layer and by block on
    layer 0, one by layer on HIDDEN and one by layer on BLUE; it is placed on RED, on BLUE and on
    RED coloured magenta. The drawing itself holds a line on HIDDEN and one on RED."""
    doc = ezdxf.new("R2018")
    doc.layers.add("RED", color=1)
    doc.layers.add("BLUE", color=5)
    doc.layers.add("HIDDEN", color=3).off()
    block = doc.blocks.new("BLOCK")
    block.add_line((0, 0), (10, 0), dxfattribs={"layer": "0", "color": 256})
    block.add_line((0, 2), (10, 2), dxfattribs={"layer": "0", "color": 0})
    block.add_line((0, 4), (10, 4), dxfattribs={"layer": "HIDDEN", "color": 256})
    block.add_line((0, 6), (10, 6), dxfattribs={"layer": "BLUE", "color": 256})
    msp = doc.modelspace()
    msp.add_line((0, -5), (50, -5), dxfattribs={"layer": "HIDDEN"})
    msp.add_line((0, -10), (50, -10), dxfattribs={"layer": "RED"})
    msp.add_blockref("BLOCK", (0, 0), dxfattribs={"layer": "RED"})
    msp.add_blockref("BLOCK", (20, 0), dxfattribs={"layer": "BLUE"})
    msp.add_blockref("BLOCK", (40, 0), dxfattribs={"layer": "RED", "color": 6})
    doc.saveas(path)


def by_colour(drawing):
    groups = {}
    for s in drawing.segments:
        groups.setdefault(s[4], page_geometry.Drawing()).segments.append(s)
    return groups


def check_words(page, road):
    """Every placement's and batch's layer word names a layer of the layer list."""
    ids = {layer["id"] for layer in page_geometry.drawing_layers(page.messages)}
    words = {r[1] for r in page_geometry.placements(page.messages)}
    for segments, triangles in page_geometry.batches(page.messages).values():
        words |= {s[6] for s in segments} | {t[3] for t in triangles}
    expect(words <= ids, "%s: layer words %s name no layer of the list %s"
           % (road, sorted(words - ids), sorted(ids)))


def check(page, want, road):
    check_words(page, road)
    mine, theirs = by_colour(page), by_colour(want)
    expect(set(mine) == set(theirs),
           "%s: the page draws in %s, ezdxf in %s" % (road, sorted(mine), sorted(theirs)))
    for c in theirs:
        here = page_geometry.covered(mine[c], theirs[c], TOLERANCE)
        there = page_geometry.covered(theirs[c], mine[c], TOLERANCE)
        expect(here > 0.99 and there > 0.99,
               "%s, colour %s: %.3f of the page's strokes lie on ezdxf's, %.3f of ezdxf's on the "
               "page's" % (road, c, here, there))


def main():
    program, work = sys.argv[1], sys.argv[2]
    drawing = os.path.join(work, "hidden.dxf")
    hidden_drawing(drawing)
    want = page_geometry.ezdxf_drawing(drawing)
    try:
        for stored in (True, False):
            road = "replayed from the WebGL file" if stored else "drawn from the background"
            page = page_geometry.page_drawing(program, drawing, os.path.join(work, "h%d" % stored),
                                              stored)
            check(page, want, road)
    except Failed as failure:
        print("layers_check:", failure)
        return 1
    print("layers that are off are hidden and by-layer colours follow the layers on both roads")
    return 0


if __name__ == "__main__":
    sys.exit(main())
