"""Checks that the page draws a drawing as precisely as its size asks, wherever it lies: a circle
of 0.1 units beside a line of 1000 units, drawn directly and placed in a block, the same drawing
moved a million units away from the origin, and the same drawing shrunk to a thousandth of a
unit. Every end point of the page's
strokes must lie within a millionth of the drawing's extent of ezdxf's strokes, and ezdxf's
strokes must be drawn.

The page draws a circle this small against the whole drawing with a few chords only, so the
chords themselves may pass further from ezdxf's finely flattened circle: the end points are what
the precision decides.

usage: precision_check.py <kvwebhost> <work folder>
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
    from page_geometry import covered, ends_near, ezdxf_drawing, page_drawing
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)

# (name, offset of the drawing, scale of the drawing)
CASES = [("near", (0.0, 0.0), 1.0), ("far", (1e6, 1e6), 1.0), ("tiny", (0.0, 0.0), 1e-6)]
SHARE = 1e-6


def make_drawing(path, offset, scale):
    """The line and the circle drawn in the drawing, and again in a block placed above them,
    turned: the block's batches reach the page through its placement."""
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    block = doc.blocks.new("PAIR")
    ox, oy = offset
    for space, x, y in ((msp, ox, oy), (block, 0.0, 0.0)):
        space.add_line((x, y), (x + 1000 * scale, y))
        space.add_circle((x + 500 * scale, y + 10 * scale), 0.05 * scale)
    msp.add_blockref("PAIR", (ox + 3 * scale, oy + 50 * scale), dxfattribs={"rotation": 30})
    doc.saveas(path)


def main():
    program, work = sys.argv[1], sys.argv[2]
    failed = []
    for name, offset, scale in CASES:
        folder = os.path.join(work, name)
        os.makedirs(folder, exist_ok=True)
        dxf = os.path.join(folder, name + ".dxf")
        make_drawing(dxf, offset, scale)
        page = page_drawing(program, dxf, folder)
        theirs = ezdxf_drawing(dxf, flattening=1e-3 * SHARE * 1000 * scale)
        tolerance = SHARE * 1000 * scale
        ends = ends_near(page, theirs, tolerance)
        drawn = covered(theirs, page, tolerance)
        print("%s: %.4f of the page's end points and %.4f of ezdxf's strokes within %g"
              % (name, ends, drawn, tolerance))
        if len(page.segments) < 2:
            failed.append("%s: the page draws %d strokes" % (name, len(page.segments)))
        if ends < 1.0:
            failed.append("%s: only %.4f of the page's end points lie on ezdxf's strokes"
                          % (name, ends))
        if drawn < 0.999:
            failed.append("%s: only %.4f of ezdxf's strokes are drawn" % (name, drawn))
    for reason in failed:
        print("FAILED", reason)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
