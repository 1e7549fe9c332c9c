"""Checks the layer, linetype and dimension style tables of a drawing the bridge wrote against
the drawing it read, with python3-ezdxf.

Usage: compare_tables.py ORIGINAL WRITTEN
The written drawing must pass ezdxf's audit without an error. Every layer of the original must
be there with its flags, colour, true colour, linetype, line weight, plot flag and description;
every linetype with its description (where it has one), its pattern (lengths, kinds, texts, scales, offsets) and its
pattern length, which is the sum of its dashes' magnitudes where the original's is; every dimension style with each of
the 70 converted variables the original sets (arrows, text style and linetypes by name). Prints
each difference and exits 1 when there is one, else prints "same".
"""
import math
import sys

import ezdxf

VARIABLES = (
    "dimadec dimalt dimaltd dimaltf dimaltrnd dimalttd dimalttz dimaltu dimaltz dimapost dimasz "
    "dimatfit dimaunit dimazin dimblk dimblk1 dimblk2 dimcen dimclrd dimclre dimclrt dimdec "
    "dimdle dimdli dimdsep dimexe dimexo dimfrac dimgap dimjust dimldrblk dimlfac dimlim "
    "dimlunit dimlwd dimlwe dimpost dimrnd dimsah dimscale dimsd1 dimsd2 dimse1 dimse2 dimsoxd "
    "dimtad dimtdec dimtfac dimtih dimtix dimtm dimtmove dimtofl dimtoh dimtol dimtolj dimtp "
    "dimtsz dimtvp dimtxsty dimtxt dimtzin dimupt dimzin dimfxlon dimfxl dimltype dimltex1 "
    "dimltex2 dimarcsym").split()
NAMES = {"dimblk", "dimblk1", "dimblk2", "dimldrblk", "dimtxsty", "dimltype", "dimltex1",
         "dimltex2", "linetype"}
problems = []


def same(a, b):
    if isinstance(a, (list, tuple)) and isinstance(b, (list, tuple)):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, float) or isinstance(b, float):
        try:
            return math.isclose(float(a), float(b), rel_tol=1e-9, abs_tol=1e-9)
        except (TypeError, ValueError):
            return False
    return a == b


def check(where, a, b):
    if not same(a, b):
        problems.append("%s: %r != %r" % (where, a, b))


def value(entity, name):
    v = entity.dxf.get(name)
    if name in NAMES and isinstance(v, str):
        v = v.lower()
    return v


def pattern(lt):
    tags = lt.pattern_tags.tags if lt.pattern_tags else []
    return [(t.code, t.value) for t in tags if t.code in (49, 74, 75, 46, 50, 44, 45, 9)]


def pattern_length(lt):
    tags = lt.pattern_tags.tags if lt.pattern_tags else []
    stored = [t.value for t in tags if t.code == 40]
    return (stored[0] if stored else 0.0), sum(abs(t.value) for t in tags if t.code == 49)


def main():
    original, written = sys.argv[1], sys.argv[2]
    doc_b = ezdxf.readfile(written)
    for e in doc_b.audit().errors:
        problems.append("audit error: %s" % e.message)
    doc_a = ezdxf.readfile(original)
    for a in doc_a.layers:
        b = doc_b.layers.get(a.dxf.name) if doc_b.layers.has_entry(a.dxf.name) else None
        if b is None:
            problems.append("layer %s missing" % a.dxf.name)
            continue
        for name in ("flags", "color", "true_color", "linetype", "lineweight", "plot"):
            check("layer[%s].%s" % (a.dxf.name, name), value(a, name), value(b, name))
        check("layer[%s].description" % a.dxf.name, a.description, b.description)
    for a in doc_a.linetypes:
        name = a.dxf.name
        if not doc_b.linetypes.has_entry(name):
            problems.append("linetype %s missing" % name)
            continue
        b = doc_b.linetypes.get(name)
        # The QyDb database keeps a description of its own where the drawing has none.
        if a.dxf.description:
            check("linetype[%s].description" % name, a.dxf.description, b.dxf.description)
        check("linetype[%s].pattern" % name, pattern(a), pattern(b))
        # The pattern length as stored; where the original's is the sum of its dashes'
        # magnitudes, so is the written one's.
        la, lb = pattern_length(a), pattern_length(b)
        check("linetype[%s].length" % name, la[0], lb[0])
        if same(la[0], la[1]):
            check("linetype[%s].length is the sum" % name, lb[0], lb[1])
    for a in doc_a.dimstyles:
        name = a.dxf.name
        if not doc_b.dimstyles.has_entry(name):
            problems.append("dimstyle %s missing" % name)
            continue
        b = doc_b.dimstyles.get(name)
        for v in VARIABLES:
            if a.dxf.hasattr(v):
                check("dimstyle[%s].%s" % (name, v), value(a, v), value(b, v))
    for p in problems:
        print(p)
    print("same" if not problems else "%d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
