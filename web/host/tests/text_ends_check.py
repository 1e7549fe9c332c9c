"""Drives kvwebhost over a python3-websockets client and checks that single-line texts drawn
without their font end at the points that place them: the host has no fonts, so every character
is drawn as the default glyph, and a text aligned or fit between two points runs from the first
to the second, a right text ends at its point and a centred one is centred on it.

ezdxf gives the points (it wrote them); its own measure of the glyphs is not the host's default
glyph, so only the ends that the points fix are compared, to 0.05 drawing units.

usage: text_ends_check.py <kvwebhost> <work folder>
Exit 0 when every check holds, 1 when one fails (the reasons are printed), 77 when a module the
check needs is missing.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import ezdxf
    import websockets  # noqa: F401
    from ezdxf.colors import aci2rgb
    from ezdxf.enums import TextEntityAlignment as A
    import page_geometry
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)

TOLERANCE = 0.05
# (string, colour, height, alignment, first point, second point, what is fixed)
TEXTS = (
    ("AAAA", 1, 1.0, "RIGHT", (10, 55), None, "right"),
    ("BBBB", 2, 1.0, "CENTER", (10, 50), None, "centre"),
    ("CCCC", 3, 1.0, "ALIGNED", (2, 3), (14, 3), "both"),
    ("DDDD", 4, 1.5, "FIT", (2, 10), (14, 10), "both"),
    ("EEEE", 5, 1.0, "MIDDLE_RIGHT", (10, 85), None, "right"),
)


def make(path):
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    for string, aci, height, align, p1, p2, _ in TEXTS:
        msp.add_text(string, dxfattribs={"height": height, "color": aci}).set_placement(
            p1, p2, A[align])
    doc.saveas(path)


def disagrees(box, p1, p2, fixed):
    if box is None:
        return "nothing drawn"
    left, right = box[0], box[2]
    if fixed == "right" and abs(right - p1[0]) > TOLERANCE:
        return "ends at x %g, not at %g" % (right, p1[0])
    if fixed == "centre" and abs((left + right) / 2 - p1[0]) > TOLERANCE:
        return "centred on x %g, not on %g" % ((left + right) / 2, p1[0])
    if fixed == "both" and (abs(left - p1[0]) > TOLERANCE or abs(right - p2[0]) > TOLERANCE):
        return "runs from x %g to %g, not from %g to %g" % (left, right, p1[0], p2[0])
    return None


def main():
    program, work = sys.argv[1], sys.argv[2]
    dxf = os.path.join(work, "text_ends.dxf")
    make(dxf)
    page = page_geometry.page_drawing(program, dxf, work)
    problems = []
    for string, aci, _, align, p1, p2, fixed in TEXTS:
        rgb = tuple(aci2rgb(aci))
        part = page_geometry.Drawing()
        part.segments = [s for s in page.segments if s[4] == rgb]
        part.triangles = [t for t in page.triangles if t[1] == rgb]
        problem = disagrees(part.box(), p1, p2, fixed)
        if problem:
            problems.append("%s (%s): %s" % (string, align.lower(), problem))
    for problem in problems:
        print("text_ends_check:", problem)
    if problems:
        return 1
    print("texts drawn without their font end at their points")
    return 0


if __name__ == "__main__":
    sys.exit(main())
