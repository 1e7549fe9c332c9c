"""Clipped references whose inverted clip is kept as drawings keep it, and a dump of their clips.

Usage: inverted_clip.py make PATH
       inverted_clip.py dump PATH
Drawings keep an inverted clip in an extension record of the filter (ACAD_XREC_ROUNDTRIP): 102
ACAD_INVERTEDCLIP_ROUNDTRIP followed by the boundary the clip hides, and 102
ACAD_INVERTEDCLIP_ROUNDTRIP_COMPARE followed by the boundary the filter itself was given then
(the block's frame with the hidden part cut out, drawn alike by programs that know no inverted
clip). The filter carries no inverted flag of its own. ezdxf 0.18 writes no clips: the filters
and records are written as raw tags.

The dump prints one line per reference, by its x: the filter's boundary, whether it has group
290, and the two sections of its record ("-" when there is no record).
"""
import sys

import ezdxf
from ezdxf.entities.dxfentity import DXFTagStorage
from ezdxf.lldxf.extendedtags import ExtendedTags
from ezdxf.lldxf.types import dxftag

HOLE = [(-5, -5), (5, 5)]
FRAME = [(-20, -8), (20, -8), (20, 8), (-20, 8), (-20, -8), (-5, -5), (-5, 5), (5, 5), (5, -5),
         (-5, -5), (-20, -8)]
MOVED = [(-10, -3), (10, 3)]
ROUNDTRIP = "ACAD_INVERTEDCLIP_ROUNDTRIP"
COMPARE = "ACAD_INVERTEDCLIP_ROUNDTRIP_COMPARE"

# (x of the reference, the filter's boundary, the record's sections or None): inverted by its
# record; a record whose boundary another program has since changed; a record without the
# boundary it was made for; no record.
CASES = [
    (0, FRAME, [(ROUNDTRIP, HOLE), (COMPARE, FRAME)]),
    (100, MOVED, [(ROUNDTRIP, HOLE), (COMPARE, FRAME)]),
    (200, FRAME, [(ROUNDTRIP, HOLE)]),
    (300, MOVED, None),
]


def add_clip(doc, insert, points, sections):
    tags = [dxftag(0, "SPATIAL_FILTER"), dxftag(5, doc.entitydb.next_handle()),
            dxftag(100, "AcDbFilter"), dxftag(100, "AcDbSpatialFilter"), dxftag(70, len(points))]
    tags += [dxftag(10, p) for p in points]
    tags += [dxftag(210, (0.0, 0.0, 1.0)), dxftag(11, (0.0, 0.0, 0.0)), dxftag(71, 1),
             dxftag(72, 0), dxftag(73, 0)]
    # The boundary in block coordinates: both matrices the identity, 4x3 column by column.
    identity = [1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0]
    tags += [dxftag(40, v) for v in identity + identity]
    spatial = DXFTagStorage.load(ExtendedTags(tags), doc)
    doc.objects.add_object(spatial)
    filters = insert.new_extension_dict().dictionary.add_new_dict("ACAD_FILTER")
    filters["SPATIAL"] = spatial
    spatial.dxf.owner = filters.dxf.handle
    if sections is None:
        return
    record = spatial.new_extension_dict().add_xrecord("ACAD_XREC_ROUNDTRIP")
    data = []
    for name, section in sections:
        data.append((102, name))
        data += [(10, (x, y, 0.0)) for x, y in section]
    record.reset(data)


def make(path):
    doc = ezdxf.new("R2013")
    block = doc.blocks.new("B")
    block.add_line((-20, 0), (20, 0))
    block.add_circle((0, 0), 8)
    msp = doc.modelspace()
    for x, points, sections in CASES:
        add_clip(doc, msp.add_blockref("B", (x, 0)), points, sections)
    doc.saveas(path)


def text(points):
    return " ".join(f"{x:g},{y:g}" for x, y in points)


def dump(path):
    doc = ezdxf.readfile(path)
    print(len(doc.audit().errors), "errors")
    for insert in sorted(doc.modelspace().query("INSERT"), key=lambda e: e.dxf.insert.x):
        spatial = insert.get_extension_dict()["ACAD_FILTER"]["SPATIAL"]
        tags = [t for sub in spatial.xtags.subclasses for t in sub]
        boundary = [(t.value[0], t.value[1]) for t in tags if t.code == 10]
        line = f"{insert.dxf.insert.x:g}: boundary {text(boundary)};"
        line += " 290" if any(t.code == 290 for t in tags) else " no 290"
        record = None
        if spatial.has_extension_dict:
            record = spatial.get_extension_dict().get("ACAD_XREC_ROUNDTRIP")
        if record is None:
            line += "; -"
        else:
            for tag in record.tags:
                if tag.code == 102:
                    line += f"; {tag.value}:"
                elif tag.code == 10:
                    line += f" {tag.value[0]:g},{tag.value[1]:g}"
                else:
                    line += f" ({tag.code} {tag.value})"
        print(line)


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    else:
        dump(sys.argv[2])
