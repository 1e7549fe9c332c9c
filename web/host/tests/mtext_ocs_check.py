"""Drives kvwebhost over a python3-websockets client and checks that multi-line texts extruded
towards -Z are drawn as ezdxf places them: a multi-line text's insertion point is a world point,
and its lines run along the x axis of its object coordinate system, which for -Z is the world's
-x (the text is mirrored in X, seen from +Z). A text of the same kind extruded towards +Z runs
along +x, beside it.

Each text is "HHHH" at its bottom left (attachment 7): what the page draws of it must start at
the insertion point, lie on the side of it that the text's x axis points to, be some glyphs wide,
and stand on its base line. The host draws without fonts, so its glyphs are not ezdxf's: only
where they lie is compared, to 0.4 drawing units.

usage: mtext_ocs_check.py <kvwebhost> <work folder>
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
    import page_geometry
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)

TOLERANCE = 0.4
HEIGHT = 2.0
# (name, colour, insertion point, extrusion)
TEXTS = (("down", 1, (10, 5, 0), (0, 0, -1)), ("up", 3, (10, 20, 0), (0, 0, 1)))


def make(path):
    """Writes the drawing; returns, per text, its name, colour, world insertion point and the
    world x of its x axis, as ezdxf gives them."""
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    found = []
    for name, aci, insert, extrusion in TEXTS:
        text = msp.add_mtext("HHHH", dxfattribs={
            "insert": insert, "char_height": HEIGHT, "rotation": 0, "extrusion": extrusion,
            "attachment_point": 7, "color": aci})
        found.append((name, aci, insert, text.ucs().ux.x))
    doc.saveas(path)
    return found


def disagrees(box, insert, along):
    if box is None:
        return "nothing drawn"
    x0, y0, x1, y1 = box
    start = x0 if along > 0 else x1
    if abs(start - insert[0]) > TOLERANCE:
        return "drawn over %s, starting at x %g, not at %g" % (box, start, insert[0])
    if x1 - x0 < 2 * HEIGHT:
        return "drawn over %s, narrower than two glyphs" % (box,)
    standing = insert[1] + HEIGHT / 2 < y1 < insert[1] + 1.5 * HEIGHT
    if abs(y0 - insert[1]) > TOLERANCE or not standing:
        return "drawn over %s, not standing on y %g" % (box, insert[1])
    return None


def main():
    program, work = sys.argv[1], sys.argv[2]
    dxf = os.path.join(work, "mtext_ocs.dxf")
    texts = make(dxf)
    page = page_geometry.page_drawing(program, dxf, work)
    problems = []
    for name, aci, insert, along in texts:
        rgb = tuple(aci2rgb(aci))
        part = page_geometry.Drawing()
        part.segments = [s for s in page.segments if s[4] == rgb]
        part.triangles = [t for t in page.triangles if t[1] == rgb]
        problem = disagrees(part.box(), insert, along)
        if problem:
            problems.append("%s (ezdxf's x axis along %+g): %s" % (name, along, problem))
    for problem in problems:
        print("mtext_ocs_check:", problem)
    if problems:
        return 1
    print("multi-line texts extruded towards -Z are drawn mirrored in X, as ezdxf places them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
