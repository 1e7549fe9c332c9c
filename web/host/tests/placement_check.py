"""Block references as the page draws them, against ezdxf: clipped references keep what lies
inside their boundary (outside it when the clip is inverted) and are whole when the clip is
switched off; and the block's geometry coloured by block, or by layer on layer 0, takes the
colour of each reference that places it (its own colour, its layer's colour), also through a
reference nested in a block. Both roads are checked: the stored WebGL file replayed, and the
drawing's own display once that file is gone.

ezdxf 0.18 draws every reference whole and writes no clip: the clips are written as raw
SPATIAL_FILTER objects, and what ezdxf draws is clipped here by each boundary (shapely) before
the comparison.

usage: placement_check.py <kvwebhost> <work folder>
       placement_check.py --drawings <folder>   (writes clipped.dxf and coloured.dxf only)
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
    from ezdxf.entities.dxfentity import DXFTagStorage
    from ezdxf.lldxf.extendedtags import ExtendedTags
    from ezdxf.lldxf.types import dxftag
    from ezdxf.math import Matrix44
    from shapely.geometry import LineString, Polygon

    from host_check import Failed, expect
    import page_geometry
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)

TOLERANCE = 0.05


def add_clip(doc, insert, points, enabled, inverted, in_drawing):
    """A SPATIAL_FILTER for the reference, in its extension dictionary under ACAD_FILTER /
    SPATIAL. in_drawing: the boundary in the drawing's coordinates with the inverse of the
    reference's transform (as CAD programs store it); else in block coordinates with identity
    matrices (as ezdxf stores it)."""
    tags = [dxftag(0, "SPATIAL_FILTER"), dxftag(5, doc.entitydb.next_handle()),
            dxftag(100, "AcDbFilter"), dxftag(100, "AcDbSpatialFilter"),
            dxftag(70, len(points))]
    tags += [dxftag(10, p) for p in points]
    tags += [dxftag(210, (0.0, 0.0, 1.0)), dxftag(11, (0.0, 0.0, 0.0)),
             dxftag(71, 1 if enabled else 0), dxftag(72, 0), dxftag(73, 0)]
    inverse = Matrix44()
    if in_drawing:
        inverse = insert.matrix44()
        inverse.inverse()
    for m in (inverse, Matrix44()):
        # 4x3, column by column, of the matrix that acts on column vectors.
        tags += [dxftag(40, m[c, r]) for c in range(4) for r in range(3)]
    if inverted:
        tags.append(dxftag(290, 1))
    spatial = DXFTagStorage.load(ExtendedTags(tags))
    doc.objects.add_object(spatial)
    filters = insert.new_extension_dict().dictionary.add_new_dict("ACAD_FILTER")
    filters["SPATIAL"] = spatial
    spatial.dxf.owner = filters.dxf.handle


# (insertion point, boundary, enabled, inverted, boundary in the drawing's coordinates); the
# boundary as the clip keeps it, in the drawing's coordinates, is the last item.
CLIPS = [
    ((0, 0), None, False, False, False, None),
    ((20, 0), [(22, 2), (28, 6)], True, False, True, [(22, 2), (28, 2), (28, 6), (22, 6)]),
    ((40, 0), [(42, 2), (48, 6)], False, False, True, None),
    ((60, 0), [(2, 2), (8, 2), (8, 8), (5, 9), (2, 8)], True, True, False,
     [(62, 2), (68, 2), (68, 8), (65, 9), (62, 8)]),
    ((80, 0), [(0, 0), (10, 0), (10, 10), (5, 3), (0, 10)], True, False, False,
     [(80, 0), (90, 0), (90, 10), (85, 3), (80, 10)]),
    ((100, 0), [(2, 2), (8, 6)], True, True, False, [(102, 2), (108, 2), (108, 6), (102, 6)]),
]


def clipped_drawing(path):
    doc = ezdxf.new("R2018")
    block = doc.blocks.new("FRAME")
    block.add_lwpolyline([(0, 0), (10, 0), (10, 10), (0, 10)], close=True)
    block.add_line((0, 0), (10, 10))
    block.add_line((0, 10), (10, 0))
    block.add_circle((5, 5), 3)
    msp = doc.modelspace()
    for at, boundary, enabled, inverted, in_drawing, _ in CLIPS:
        insert = msp.add_blockref("FRAME", at)
        if boundary:
            add_clip(doc, insert, boundary, enabled, inverted, in_drawing)
    doc.saveas(path)


def clip_of(s):
    x = (s[0] + s[2]) / 2
    return next(c for c in CLIPS if c[0][0] - 1 <= x <= c[0][0] + 11)


def ezdxf_clipped(path):
    """What ezdxf draws, each reference's part cut by its clip."""
    drawn = page_geometry.ezdxf_drawing(path)
    kept = []
    for s in drawn.segments:
        clip = clip_of(s)
        area = clip[5]
        if area is None or not clip[2]:
            kept.append(s)
            continue
        line, shape = LineString([s[:2], s[2:4]]), Polygon(area)
        piece = line.difference(shape) if clip[3] else line.intersection(shape)
        for p in getattr(piece, "geoms", [piece]):
            if p.geom_type == "LineString" and not p.is_empty:
                kept.append(p.coords[0] + p.coords[-1] + (s[4],))
    drawn.segments = kept
    return drawn


def coloured_drawing(path):
    """BLOCK holds a line by layer on layer 0, one by block, one blue and one by layer on layer
    BLUE; it is placed on red, on green, on red coloured magenta, on layer 0 in a true colour,
    and through OUTER (whose reference inside is by block on layer 0) placed on green coloured
    yellow."""
    doc = ezdxf.new("R2018")
    doc.layers.add("RED", color=1)
    doc.layers.add("GREEN", color=3)
    doc.layers.add("BLUE", color=5)
    block = doc.blocks.new("BLOCK")
    block.add_line((0, 0), (10, 0), dxfattribs={"layer": "0", "color": 256})
    block.add_line((0, 2), (10, 2), dxfattribs={"layer": "0", "color": 0})
    block.add_line((0, 4), (10, 4), dxfattribs={"layer": "0", "color": 5})
    block.add_line((0, 6), (10, 6), dxfattribs={"layer": "BLUE", "color": 256})
    outer = doc.blocks.new("OUTER")
    outer.add_blockref("BLOCK", (0, 0), dxfattribs={"layer": "0", "color": 0})
    msp = doc.modelspace()
    msp.add_blockref("BLOCK", (0, 0), dxfattribs={"layer": "RED"})
    msp.add_blockref("BLOCK", (20, 0), dxfattribs={"layer": "GREEN"})
    msp.add_blockref("BLOCK", (40, 0), dxfattribs={"layer": "RED", "color": 6})
    msp.add_blockref("BLOCK", (60, 0), dxfattribs={"layer": "0", "true_color": 0x80FF00})
    msp.add_blockref("OUTER", (80, 0), dxfattribs={"layer": "GREEN", "color": 2})
    doc.saveas(path)


def by_colour(drawing):
    groups = {}
    for s in drawing.segments:
        groups.setdefault(s[4], page_geometry.Drawing()).segments.append(s)
    return groups


def compare(page, want, what):
    here, there = page_geometry.covered(page, want, TOLERANCE), page_geometry.covered(
        want, page, TOLERANCE)
    expect(here > 0.99 and there > 0.99,
           "%s: %.3f of the page's strokes lie on ezdxf's, %.3f of ezdxf's on the page's"
           % (what, here, there))


def check_colours(page, want, road):
    mine, theirs = by_colour(page), by_colour(want)
    expect(set(mine) == set(theirs),
           "%s: the page draws in %s, ezdxf in %s" % (road, sorted(mine), sorted(theirs)))
    for c in theirs:
        compare(mine[c], theirs[c], "%s, colour %s" % (road, c))


def main():
    program, work = sys.argv[1], sys.argv[2]
    clipped = os.path.join(work, "clipped.dxf")
    coloured = os.path.join(work, "coloured.dxf")
    clipped_drawing(clipped)
    coloured_drawing(coloured)
    if program == "--drawings":
        return 0
    try:
        for stored in (True, False):
            road = "replayed from the WebGL file" if stored else "drawn from the background"
            page = page_geometry.page_drawing(program, clipped, os.path.join(work, "c%d" % stored),
                                              stored)
            compare(page, ezdxf_clipped(clipped), "clipped references, " + road)
            page = page_geometry.page_drawing(program, coloured,
                                              os.path.join(work, "k%d" % stored), stored)
            check_colours(page, page_geometry.ezdxf_drawing(coloured), road)
    except Failed as failure:
        print("placement_check:", failure)
        return 1
    print("clipped and coloured block references are drawn as ezdxf draws them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
