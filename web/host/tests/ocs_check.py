"""Drives kvwebhost over a python3-websockets client and checks that entities extruded out of
the +Z direction arrive where ezdxf places them: ocs_drawing.py's drawing is converted, served and
shown, and what the page draws in each entity's colour must lie where ezdxf draws that entity
(its box, and each one's strokes near the other's), and a text must start at ezdxf's origin and
stand along its axes.

Seen from +Z the tilted plane's circles are ellipses, drawn by both as chords (the host's as
coarse as its view at the conversion asks): the tolerance is 0.4 drawing units, above the
sagitta of those chords and well below the ten and more units by which an entity drawn in its
own coordinates lands elsewhere, or the 1.2 by which a tilted circle drawn round is too wide.

usage: ocs_check.py <kvwebhost> <work folder>
Exit 0 when every check holds, 1 when one fails (the reasons are printed), 77 when a module the
check needs is missing.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import ezdxf  # noqa: F401
    import shapely  # noqa: F401
    import websockets  # noqa: F401
    import ocs_drawing
    import page_geometry
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)

TOLERANCE = 0.4


def text_disagrees(box, what):
    """Why the drawn box of a text does not start at ezdxf's origin and run along its axes, or
    None: along a world axis the text's x axis has no share in, the box spans the origin to the
    cap height; along the others it starts at the origin and runs the way the x axis points."""
    ox, oy, xx, xy, yx, yy, cap = what
    if box is None:
        return "nothing drawn"
    for axis, o, x, y in ((0, ox, xx, yx), (1, oy, xy, yy)):
        low, high = sorted((o, o + cap * y))
        got_low, got_high = box[axis], box[axis + 2]
        if abs(x) < 1e-9:
            ok = abs(got_low - low) <= TOLERANCE and abs(got_high - high) <= TOLERANCE
        elif x > 0:
            ok = abs(got_low - low) <= TOLERANCE and got_high > high + cap / 2
        else:
            ok = abs(got_high - high) <= TOLERANCE and got_low < low - cap / 2
        if not ok:
            return "drawn over %s, ezdxf starts it at (%g, %g) along (%g, %g)" % (
                box, ox, oy, xx, xy)
    return None


def shape_disagrees(drawn, box):
    got = drawn.box()
    if got is None:
        return "nothing drawn"
    if max(abs(a - b) for a, b in zip(got, box)) > TOLERANCE:
        return "drawn over %s, ezdxf over %s" % (got, box)
    return None


def main():
    program, work = sys.argv[1], sys.argv[2]
    dxf = os.path.join(work, "ocs.dxf")
    kinds = ocs_drawing.make(dxf)
    expected = ocs_drawing.expectations(dxf, kinds)
    theirs = page_geometry.ezdxf_drawing(dxf)
    page = page_geometry.page_drawing(program, dxf, work)
    problems = []
    for kind, aci, what in expected:
        drawn = ocs_drawing.by_colour(page, aci)
        if what[0] == "text":
            problem = text_disagrees(drawn.box(), what[1:])
        else:
            problem = shape_disagrees(drawn, what[1:])
            ezdxf_part = ocs_drawing.by_colour(theirs, aci)
            if problem is None and drawn.segments:
                near = min(page_geometry.covered(drawn, ezdxf_part, TOLERANCE),
                           page_geometry.covered(ezdxf_part, drawn, TOLERANCE))
                if near < 0.99:
                    problem = "only %.2f of the strokes lie near ezdxf's" % near
        if problem:
            problems.append("%s: %s" % (kind, problem))
    for problem in problems:
        print("ocs_check:", problem)
    if problems:
        return 1
    print("every extruded entity arrives where ezdxf places it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
