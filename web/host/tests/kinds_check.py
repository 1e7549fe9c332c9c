"""What the page draws for kinds of entity that real drawings hold, against ezdxf's drawing of
the same file.

ellipses: ellipses of ratios 0.2, 0.5 and 1, whole and as arcs, written without their subclass
  marker (as some writers leave it out), arrive where ezdxf draws them, and their chords stray
  from ezdxf's fine flattening no further than those of a circle of the same radius drawn
  beside them (the circle's tolerance).
infinite: a drawing with a line, a construction line, a ray and a wipeout: the server family
  has none of the last three kinds, so the conversion's output names each of them as left out,
  and the page draws the line where ezdxf draws it and nothing else.

usage: kinds_check.py <kvwebhost> <work folder> <ellipses|infinite>
Exit 0 when every check holds, 1 when one fails (the reason is printed), 77 when a module the
check needs is missing.
"""
import os
import sys

try:
    import ezdxf
    import shapely  # noqa: F401  (covered() and the distances need it)
    import websockets  # noqa: F401
    from shapely.geometry import MultiLineString, Point
except ImportError as missing:
    print("skipped:", missing)
    sys.exit(77)

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_geometry  # noqa: E402

RED, GREEN = (255, 0, 0), (0, 255, 0)


def of_colour(drawing, colour):
    kept = page_geometry.Drawing()
    kept.segments = [s for s in drawing.segments if s[4] == colour]
    return kept


def farthest(page, ez):
    """The farthest the middle of one of the page's segments lies from ezdxf's strokes."""
    strokes = MultiLineString([[(s[0], s[1]), (s[2], s[3])] for s in ez.segments])
    return max(strokes.distance(Point((s[0] + s[2]) / 2, (s[1] + s[3]) / 2))
               for s in page.segments)


def ellipses(program, work):
    path = os.path.join(work, "ellipses.dxf")
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_circle((0, -300), 100, dxfattribs={"color": 1})
    for i, ratio in enumerate([0.2, 0.5, 1.0]):
        msp.add_ellipse((i * 300, 0), major_axis=(100, 0), ratio=ratio, dxfattribs={"color": 3})
        msp.add_ellipse((i * 300, 300), major_axis=(60, 80), ratio=ratio, start_param=0.3,
                        end_param=4.0, dxfattribs={"color": 3})
    doc.saveas(path)
    with open(path) as f:
        text = f.read()
    with open(path, "w") as f:
        f.write(text.replace("100\nAcDbEllipse\n", ""))
    page = page_geometry.page_drawing(program, path, work)
    ez = page_geometry.ezdxf_drawing(path)
    failures = []
    page_ellipses, ez_ellipses = of_colour(page, GREEN), of_colour(ez, GREEN)
    page_circle, ez_circle = of_colour(page, RED), of_colour(ez, RED)
    if not page_ellipses.segments or not page_circle.segments:
        return ["the page draws no ellipse or no circle"]
    both = page_geometry.covered(ez_ellipses, page_ellipses, 1.0)
    if both < 0.99:
        failures.append("the page draws %.3f of ezdxf's ellipses" % both)
    extra = page_geometry.covered(page_ellipses, ez_ellipses, 1.0)
    if extra < 0.99:
        failures.append("%.3f of the page's ellipses lie where ezdxf draws some" % extra)
    circle = farthest(page_circle, ez_circle)
    ellipse = farthest(page_ellipses, ez_ellipses)
    print("chords stray up to %.4f (circle) and %.4f (ellipses)" % (circle, ellipse))
    # The page's coordinates are floats: a little above the circle's is their rounding.
    if ellipse > circle * 1.1 + 0.02:
        failures.append("the ellipses' chords stray %.4f, the circle's %.4f" % (ellipse, circle))
    return failures


def infinite(program, work):
    path = os.path.join(work, "infinite.dxf")
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 50), dxfattribs={"color": 1})
    msp.add_xline((10, 10), (1, 1), dxfattribs={"color": 2})
    msp.add_ray((50, 0), (0, 1), dxfattribs={"color": 3})
    wipeout = msp.new_entity("WIPEOUT", {"color": 4})
    wipeout.set_masking_area([(20, 20), (60, 40)])
    doc.saveas(path)
    page = page_geometry.page_drawing(program, path, work)
    ez = page_geometry.ezdxf_drawing(path)
    failures = []
    report = [line for line in page.conversion.splitlines() if "OdDbXline" in line]
    if len(report) != 1:
        failures.append("the conversion names no construction line as left out:\n" +
                        page.conversion)
    else:
        for kind in ("OdDbXline 1", "OdDbRay 1", "OdDbWipeout 1"):
            if kind not in report[0]:
                failures.append("%s is not among what the conversion left out: %s" %
                                (kind, report[0]))
    line = page_geometry.covered(of_colour(ez, RED), page, 0.1)
    if line < 0.99:
        failures.append("the page draws %.3f of the line" % line)
    others = [s for s in page.segments if s[4] != RED] + page.triangles
    if others:
        failures.append("the page draws %d segments or triangles besides the line" % len(others))
    return failures


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in ("ellipses", "infinite"):
        print(__doc__)
        return 2
    program, work, check = sys.argv[1:]
    failures = {"ellipses": ellipses, "infinite": infinite}[check](program, work)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
