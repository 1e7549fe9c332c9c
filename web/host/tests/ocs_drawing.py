"""A drawing of every kind of planar entity twice, once extruded towards -Z and once along a
tilted normal, each at object coordinates whose place in the world differs from them (object
x = 20 is world x = -20 below the XY plane), and where ezdxf draws each of them.

Every entity has a colour of its own (a block's entities take their reference's), so that what
is drawn can be told apart by colour.

usage: ocs_drawing.py <dxf> [font]
Writes the drawing (its text style's font the one given, default ezdxf's) and prints one line per
entity, in the order of the model space:
  <kind> <aci> box <x0> <y0> <x1> <y1>          what ezdxf draws for it, in world x and y
  <kind> <aci> text <ox> <oy> <xx> <xy> <yx> <yy> <cap height>
                                                a text: where ezdxf puts its origin and its
                                                x and y axes, seen from +Z
"""
import os
import sys

import ezdxf
from ezdxf.colors import aci2rgb

# Seen from +Z the tilted plane squeezes its object y axis to 0.6 of its length.
NORMALS = (("down", (0, 0, -1), 0), ("tilted", (0.8, 0, 0.6), 60))


def colours(count):
    """The first colour numbers whose colours differ."""
    seen, found = set(), []
    for aci in [1, 2, 3, 4, 5, 6] + list(range(10, 250, 10)):
        rgb = tuple(aci2rgb(aci))
        if rgb not in seen:
            seen.add(rgb)
            found.append(aci)
    return found[:count]


def make(path, font=None):
    """Writes the drawing; returns (kind, colour number) of its entities in order."""
    doc = ezdxf.new("R2010")
    if font:
        doc.styles.get("Standard").dxf.font = font
    msp = doc.modelspace()
    aci = colours(2 * 9)
    kinds = []

    def attribs(kind, normal, **more):
        kinds.append((kind, aci[len(kinds)]))
        return dict(more, extrusion=normal, color=kinds[-1][1])

    for tag, n, dy in NORMALS:
        msp.add_circle((20, 5 + dy, 3), 3, dxfattribs=attribs("circle-" + tag, n))
        msp.add_arc((30, 5 + dy, 3), 3, 10, 100, dxfattribs=attribs("arc-" + tag, n))
        msp.add_lwpolyline([(40, dy), (48, dy, 0, 0, 0.5), (48, dy + 6)],
                           dxfattribs=attribs("lwpolyline-" + tag, n, elevation=7))
        msp.add_polyline2d([(50, dy), (58, dy), (58, dy + 6)],
                           dxfattribs=attribs("polyline2d-" + tag, n, elevation=(0, 0, 7)))
        msp.add_text("HHHH", dxfattribs=attribs("text-" + tag, n, insert=(60, dy + 2, 3), height=2))
        reference = attribs("insert-" + tag, n, rotation=30)
        block = doc.blocks.new("B" + tag)
        block.add_line((0, 0), (4, 0), dxfattribs={"color": reference["color"]})
        block.add_arc((0, 0), 2, 0, 90, dxfattribs={"color": reference["color"]})
        msp.add_blockref("B" + tag, (70, dy + 2, 3), dxfattribs=reference)
        corners = [(80, dy, 3), (84, dy, 3), (80, dy + 4, 3), (86, dy + 5, 3)]
        msp.add_solid(corners, dxfattribs=attribs("solid-" + tag, n))
        msp.add_trace([(x + 10, y, z) for x, y, z in corners], dxfattribs=attribs("trace-" + tag, n))
        hatch = attribs("hatch-" + tag, n, elevation=(0, 0, 2))
        h = msp.add_hatch(color=hatch.pop("color"), dxfattribs=hatch)
        h.paths.add_polyline_path([(100, dy), (106, dy), (106, dy + 5), (100, dy + 5)],
                                  is_closed=True)
    doc.saveas(path)
    return kinds


def by_colour(drawing, aci):
    """The part of a page_geometry drawing in the colour."""
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from page_geometry import Drawing

    rgb = tuple(aci2rgb(aci))
    part = Drawing()
    part.segments = [s for s in drawing.segments if s[4] == rgb]
    part.triangles = [t for t in drawing.triangles if t[1] == rgb]
    return part


def expectations(path, kinds):
    """(kind, colour, what) per entity: ("box", x0, y0, x1, y1) as ezdxf's drawing front end
    draws it (a hatch: its boundary through ezdxf's object coordinate system), or for a text
    ("text", ox, oy, xx, xy, yx, yy, cap height) from ezdxf's object coordinate system of the
    text (the front end leaves out texts out of the XY plane)."""
    import math

    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from page_geometry import ezdxf_drawing

    drawn = ezdxf_drawing(path)
    space = ezdxf.readfile(path).modelspace()
    texts = iter(e for e in space if e.dxftype() == "TEXT")
    hatches = iter(e for e in space if e.dxftype() == "HATCH")
    found = []
    for kind, aci in kinds:
        if kind.startswith("hatch"):
            # The front end keeps fills without their colours: the boundary through ezdxf's
            # object coordinate system of the hatch, at its elevation.
            hatch = next(hatches)
            ocs, z = hatch.ocs(), hatch.dxf.elevation.z
            points = [ocs.to_wcs((v[0], v[1], z)) for p in hatch.paths for v in p.vertices]
            found.append((kind, aci, ("box", min(p.x for p in points), min(p.y for p in points),
                                      max(p.x for p in points), max(p.y for p in points))))
        elif kind.startswith("text"):
            text = next(texts)
            ocs, turn = text.ocs(), math.radians(text.dxf.rotation)
            origin = ocs.to_wcs(text.dxf.insert)
            x = ocs.to_wcs((math.cos(turn), math.sin(turn), 0))
            y = ocs.to_wcs((-math.sin(turn), math.cos(turn), 0))
            found.append((kind, aci, ("text", origin.x, origin.y, x.x, x.y, y.x, y.y,
                                      text.dxf.height)))
        else:
            found.append((kind, aci, ("box",) + by_colour(drawn, aci).box()))
    return found


def main():
    kinds = make(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None)
    for kind, aci, what in expectations(sys.argv[1], kinds):
        print(kind, aci, what[0], " ".join("%.9g" % v for v in what[1:]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
