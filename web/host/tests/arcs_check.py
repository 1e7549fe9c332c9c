"""What the page draws for arcs that reach the display as chord points, against ezdxf's drawing
of the same file: lightweight polylines with bulges (a circle of two half-turn bulges and an
open polyline with a quarter-turn bulge), solid hatches whose boundary has an arc edge or a
bulge, and a circle and a polyline of bulges in a tilted plane, all of radius 100 beside a
plain circle of radius 100. Each arrives where ezdxf draws it, and its chords stray from
ezdxf's fine flattening no further than those of the plain circle (the circle's tolerance).

usage: arcs_check.py <kvwebhost> <work folder>
       arcs_check.py --write <dxf>   (only writes the drawing)
Exit 0 when every check holds, 1 when one fails (the reason is printed), 77 when a module the
check needs is missing.
"""
import math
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

RED, YELLOW, GREEN, CYAN = (255, 0, 0), (255, 255, 0), (0, 255, 0), (0, 255, 255)
BLUE, MAGENTA = (0, 0, 255), (255, 0, 255)
TILTED = (0, 0.6, 0.8)
RADIUS = 100.0


def write_drawing(path):
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_circle((0, 0), RADIUS, dxfattribs={"color": 1})
    # A circle of two half-turn bulges about (400, 0), and a quarter turn about (700, 0).
    msp.add_lwpolyline([(300, 0, 0, 0, 1.0), (500, 0, 0, 0, 1.0)], format="xyseb", close=True,
                       dxfattribs={"color": 3})
    msp.add_lwpolyline([(800, 0, 0, 0, math.tan(math.pi / 8)), (700, 100, 0, 0, 0)],
                       format="xyseb", dxfattribs={"color": 3})
    # A half disc: its diameter, then the arc back to where the diameter starts.
    hatch = msp.add_hatch(color=5)
    edges = hatch.paths.add_edge_path()
    edges.add_line((-RADIUS, 300), (RADIUS, 300))
    edges.add_arc((0, 300), RADIUS, 0, 180, ccw=True)
    # A half disc below the diameter from (300, 300) to (500, 300), of one bulge.
    hatch = msp.add_hatch(color=6)
    hatch.paths.add_polyline_path([(300, 300, 1.0), (500, 300, 0.0)], is_closed=True)
    # Seen from +Z a circle of a plane tilted about the x axis is an ellipse of radii 100, 80;
    # so are the polyline's two half turns about object point (400, -300).
    msp.add_circle((0, -300, 0), RADIUS, dxfattribs={"color": 2, "extrusion": TILTED})
    msp.add_lwpolyline([(300, -300, 0, 0, 1.0), (500, -300, 0, 0, 1.0)], format="xyseb",
                       close=True, dxfattribs={"color": 4, "extrusion": TILTED})
    doc.saveas(path)


def of_colour(drawing, colour):
    kept = page_geometry.Drawing()
    kept.segments = [s for s in drawing.segments if s[4] == colour]
    kept.triangles = [t for t in drawing.triangles if t[1] == colour]
    return kept


def farthest(page_segments, strokes):
    """The farthest the middle of one of the page's segments lies from the strokes."""
    return max(strokes.distance(Point((s[0] + s[2]) / 2, (s[1] + s[3]) / 2))
               for s in page_segments)


def outline(triangles):
    """The edges of a triangle mesh that belong to one triangle only: the filled outline."""
    count = {}
    for corners, _ in triangles:
        for a, b in zip(corners, corners[1:] + corners[:1]):
            key = tuple(sorted((tuple(round(v, 6) for v in a), tuple(round(v, 6) for v in b))))
            count[key] = count.get(key, 0) + 1
    return [(a[0], a[1], b[0], b[1]) for (a, b), n in count.items() if n == 1]


def strokes_of(segments):
    return MultiLineString([[(s[0], s[1]), (s[2], s[3])] for s in segments])


def check(program, work):
    path = os.path.join(work, "arcs.dxf")
    write_drawing(path)
    page = page_geometry.page_drawing(program, path, work)
    ez = page_geometry.ezdxf_drawing(path)
    failures = []
    page_circle, ez_circle = of_colour(page, RED), of_colour(ez, RED)
    if not page_circle.segments:
        return ["the page draws no circle"]
    circle = farthest(page_circle.segments, strokes_of(ez_circle.segments))
    # The page's coordinates are floats: a little above the circle's is their rounding.
    bound = circle * 1.1 + 0.02
    strays = ["the circle %.4f" % circle]
    for name, colour in (("bulges", GREEN), ("tilted circle", YELLOW),
                         ("tilted bulges", CYAN)):
        mine, theirs = of_colour(page, colour), of_colour(ez, colour)
        if not mine.segments:
            failures.append("the page draws no %s" % name)
            continue
        both = page_geometry.covered(theirs, mine, 1.0)
        if both < 0.99:
            failures.append("the page draws %.3f of ezdxf's %s" % (both, name))
        stray = farthest(mine.segments, strokes_of(theirs.segments))
        strays.append("%s %.4f" % (name, stray))
        if stray > bound:
            failures.append("the chords of the %s stray %.4f, the circle's %.4f" %
                            (name, stray, circle))
    if len(ez.fills) != 2:
        return failures + ["ezdxf fills %d outlines, not the two hatches'" % len(ez.fills)]
    theirs = MultiLineString([[a, b] for edge in ez.fills
                              for a, b in zip(edge, edge[1:] + edge[:1])])
    for name, colour, reach in (("hatch's arc edge", BLUE, 300 + RADIUS),
                                ("hatch's bulge", MAGENTA, 300 - RADIUS)):
        fill = outline(of_colour(page, colour).triangles)
        if not fill:
            failures.append("the page fills no hatch of the %s" % name)
            continue
        stray = farthest(fill, theirs)
        strays.append("%s %.4f" % (name, stray))
        if stray > bound:
            failures.append("the %s strays %.4f, the circle's %.4f" % (name, stray, circle))
        ys = [p[1] for s in fill for p in ((s[0], s[1]), (s[2], s[3]))]
        far = max(ys) if reach > 300 else min(ys)
        if abs(far - reach) > 0.5:
            failures.append("the hatch of the %s reaches y %.3f, not %.1f" % (name, far, reach))
    print("chords stray up to: " + ", ".join(strays))
    return failures


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--write":
        write_drawing(sys.argv[2])
        return 0
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    failures = check(*sys.argv[1:])
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
