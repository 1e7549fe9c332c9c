"""The display range the page frames, on both roads (the stored WebGL file replayed, and the
drawing's own display once that file is gone): the extents of what ezdxf draws, with the
zoom-extents margin (at most a tenth of one side, on that side only) and no more. The drawings
are much wider than tall and much taller than wide, with a line far away on a layer that is off.

usage: range_check.py <kvwebhost> <work folder>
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

# (name, outline); each drawing also holds a line on a layer that is off, far outside it.
DRAWINGS = [
    ("wide", [(100, 50), (190, 50), (190, 56), (100, 56)]),
    ("tall", [(-3, 0), (3, 0), (3, 90), (-3, 90)]),
]


def drawing(path, outline):
    doc = ezdxf.new("R2018")
    doc.layers.add("AWAY").off()
    msp = doc.modelspace()
    msp.add_lwpolyline(outline, close=True)
    msp.add_circle((outline[0][0] + 1, outline[0][1] + 1), 0.5)
    msp.add_line((1000, 1000), (2000, 3000), dxfattribs={"layer": "AWAY"})
    doc.saveas(path)


def range_in_drawing(page):
    r = page.range
    to_drawing = page_geometry.inverse2d(page_geometry.matrix(r["DToWMat"]))
    a = page_geometry.apply(to_drawing, float(r["pt1"][0]), float(r["pt1"][1]))
    b = page_geometry.apply(to_drawing, float(r["pt2"][0]), float(r["pt2"][1]))
    return min(a[0], b[0]), min(a[1], b[1]), max(a[0], b[0]), max(a[1], b[1])


def check(framed, box, what):
    size = max(box[2] - box[0], box[3] - box[1])
    slack = 1e-5 * size
    expect(framed[0] <= box[0] + slack and framed[1] <= box[1] + slack and
           framed[2] >= box[2] - slack and framed[3] >= box[3] - slack,
           "%s: the range %s leaves out part of the drawing %s" % (what, framed, box))
    sides = [box[2] - box[0], box[3] - box[1]]
    grown = [framed[2] - framed[0] - sides[0], framed[3] - framed[1] - sides[1]]
    expect(all(g <= 0.1 * s + slack for g, s in zip(grown, sides)) and min(grown) <= slack,
           "%s: the range %s is wider than the drawing %s with the zoom's margin" %
           (what, framed, box))


def main():
    program, work = sys.argv[1], sys.argv[2]
    try:
        for name, outline in DRAWINGS:
            path = os.path.join(work, name + ".dxf")
            drawing(path, outline)
            box = page_geometry.ezdxf_drawing(path).box()
            for stored in (True, False):
                road = "replayed from the WebGL file" if stored else "drawn from the background"
                page = page_geometry.page_drawing(program, path,
                                                  os.path.join(work, "%s%d" % (name, stored)),
                                                  stored)
                check(range_in_drawing(page), box, "%s, %s" % (name, road))
    except Failed as failure:
        print("range_check:", failure)
        return 1
    print("the display range frames the drawing's extents with the zoom's margin on both roads")
    return 0


if __name__ == "__main__":
    sys.exit(main())
