"""Writes the drawing of the desktop test of block references cut at their clip boundary.

One block of a horizontal line, a diagonal, an anti-diagonal and a circle, placed 20 apart from
the origin on: a rectangle clip, the same inverted, the same switched off, a notched polygon,
and a grid of two columns 12 apart clipped by the rectangle. ezdxf writes no clip of its own:
the SPATIAL_FILTER objects are written by hand, the boundary in the block's coordinates.

usage: clip_cut_drawing.py <drawing.dxf>
Exit 0 when written, 77 when ezdxf is missing.
"""
import sys

try:
    import ezdxf
    from ezdxf.entities.dxfentity import DXFTagStorage
    from ezdxf.lldxf.extendedtags import ExtendedTags
    from ezdxf.lldxf.types import dxftag
    from ezdxf.math import Matrix44
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)

RECTANGLE = [(2, 2), (8, 8)]
NOTCHED = [(0, 0), (10, 0), (10, 10), (5, 3), (0, 10)]


def add_clip(doc, insert, points, enabled, inverted):
    """A SPATIAL_FILTER in the reference's extension dictionary under ACAD_FILTER / SPATIAL,
    with identity matrices: the boundary lies in the block's coordinates."""
    tags = [dxftag(0, "SPATIAL_FILTER"), dxftag(5, doc.entitydb.next_handle()),
            dxftag(100, "AcDbFilter"), dxftag(100, "AcDbSpatialFilter"),
            dxftag(70, len(points))]
    tags += [dxftag(10, p) for p in points]
    tags += [dxftag(210, (0.0, 0.0, 1.0)), dxftag(11, (0.0, 0.0, 0.0)),
             dxftag(71, 1 if enabled else 0), dxftag(72, 0), dxftag(73, 0)]
    for m in (Matrix44(), Matrix44()):
        tags += [dxftag(40, m[c, r]) for c in range(4) for r in range(3)]
    if inverted:
        tags.append(dxftag(290, 1))
    spatial = DXFTagStorage.load(ExtendedTags(tags))
    doc.objects.add_object(spatial)
    filters = insert.new_extension_dict().dictionary.add_new_dict("ACAD_FILTER")
    filters["SPATIAL"] = spatial
    spatial.dxf.owner = filters.dxf.handle


def main():
    doc = ezdxf.new("R2018")
    block = doc.blocks.new("CUT")
    block.add_line((0, 5), (10, 5))
    block.add_line((0, 0), (10, 10))
    block.add_line((0, 10), (10, 0))
    block.add_circle((5, 5), 4)
    msp = doc.modelspace()
    for i, (points, enabled, inverted) in enumerate([(RECTANGLE, True, False),
                                                     (RECTANGLE, True, True),
                                                     (RECTANGLE, False, False),
                                                     (NOTCHED, True, False)]):
        add_clip(doc, msp.add_blockref("CUT", (20 * i, 0)), points, enabled, inverted)
    grid = msp.add_blockref("CUT", (80, 0))
    grid.grid(size=(1, 2), spacing=(20, 12))
    add_clip(doc, grid, RECTANGLE, True, False)
    doc.saveas(sys.argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main())
