"""Scores how the page draws drawings against ezdxf's own drawing of them: for each DXF, the share
of ezdxf's strokes the page draws within a thousandth of the drawing's size ("drawn"), in the
same colour ("coloured"), the share of the page's strokes that ezdxf draws ("kept"; texts
lower it, as ezdxf's front end draws them as text, not strokes), and "drawn" within a hundred
thousandth of the drawing's size ("fine", the precision of the coordinates). A drawing scores as ezdxf draws
it when drawn and coloured reach 0.97.

usage: drawing_scores.py <kvwebhost> <folder of DXF files> [--make]
  --make first writes into the folder a set of small ezdxf drawings, one per kind of geometry
  that real drawings hold (extruded entities, block grids, attributes, colours in blocks,
  ellipses, construction lines, small detail far from the origin, ...).
Needs python3-ezdxf, python3-websockets and python3-shapely; never run by the tests.
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web",
                                "host", "tests"))
import ezdxf  # noqa: E402
import page_geometry as pg  # noqa: E402


def extruded(doc):
    msp = doc.modelspace()
    down = {"extrusion": (0, 0, -1)}
    msp.add_lwpolyline([(20, 0), (40, 0), (40, 10)], dxfattribs=dict(down, elevation=5))
    msp.add_circle((20, 20), 4, dxfattribs=down)
    msp.add_arc((30, 20), 4, 0, 120, dxfattribs=down)
    msp.add_line((0, 0), (-50, 30))


def grid(doc):
    b = doc.blocks.new("CELL")
    b.add_line((0, 0), (4, 0))
    b.add_circle((2, 2), 1.5)
    ref = doc.modelspace().add_blockref("CELL", (0, 0))
    ref.grid(size=(2, 3), spacing=(6, 10))


def attributes(doc):
    b = doc.blocks.new("TAG")
    b.add_line((0, 0), (10, 0))
    b.add_attdef("NAME", (0, 1), dxfattribs={"height": 1})
    ref = doc.modelspace().add_blockref("TAG", (5, 5))
    ref.add_attrib("NAME", "A1", (5, 6), dxfattribs={"height": 1})
    doc.modelspace().add_line((0, 0), (30, 20))


def block_colours(doc):
    doc.layers.add("RED", color=1)
    doc.layers.add("BLUE", color=5)
    b = doc.blocks.new("MARK")
    b.add_line((0, 0), (5, 0), dxfattribs={"color": 0})      # by block
    b.add_line((0, 0), (0, 5), dxfattribs={"color": 256})    # by layer, on layer 0
    msp = doc.modelspace()
    msp.add_blockref("MARK", (0, 0), dxfattribs={"layer": "RED", "color": 3})
    msp.add_blockref("MARK", (10, 0), dxfattribs={"layer": "BLUE", "color": 6})


def ellipses(doc):
    msp = doc.modelspace()
    for i, ratio in enumerate((0.2, 0.5, 1.0)):
        msp.add_ellipse((i * 250, 0), major_axis=(100, 0), ratio=ratio)
        msp.add_ellipse((i * 250, 300), major_axis=(0, 100), ratio=ratio, start_param=0.3,
                        end_param=4.0)


def bare_ellipses(path):
    """The ellipses drawing with every ellipse's subclass marker left out, as some writers do."""
    lines = open(path).read().split("\n")
    out, i = [], 0
    while i < len(lines):
        if lines[i].strip() == "100" and i + 1 < len(lines) and \
                lines[i + 1].strip() == "AcDbEllipse":
            i += 2
            continue
        out.append(lines[i])
        i += 1
    open(path, "w").write("\n".join(out))


def unbounded(doc):
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 60))
    msp.add_xline((10, 10), (1, 1))
    msp.add_ray((50, 10), (0, 1))


def detail(doc, offset):
    msp = doc.modelspace()
    msp.add_line((offset, offset), (offset + 1000, offset))
    msp.add_circle((offset + 10, offset + 10), 0.1)
    msp.add_circle((offset + 500, offset + 3), 0.05)


def mixed(doc):
    doc.layers.add("WALLS", color=3)
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (100, 0), (100, 60), (0, 60)], close=True,
                       dxfattribs={"layer": "WALLS"})
    msp.add_circle((30, 30), 8)
    msp.add_arc((70, 30), 8, 30, 250)
    hatch = msp.add_hatch(color=2)
    hatch.paths.add_polyline_path([(10, 10), (20, 10), (20, 20), (10, 20)], is_closed=True)
    msp.add_linear_dim(base=(0, 70), p1=(0, 60), p2=(100, 60)).render()


DRAWINGS = {
    "extruded": extruded,
    "grid": grid,
    "attributes": attributes,
    "block_colours": block_colours,
    "ellipses": ellipses,
    "bare_ellipses": ellipses,
    "unbounded": unbounded,
    "detail": lambda doc: detail(doc, 0),
    "detail_far": lambda doc: detail(doc, 1e6),
    "mixed": mixed,
}


def make(folder):
    os.makedirs(folder, exist_ok=True)
    for name, build in DRAWINGS.items():
        doc = ezdxf.new("R2018")
        build(doc)
        path = os.path.join(folder, name + ".dxf")
        doc.saveas(path)
        if name == "bare_ellipses":
            bare_ellipses(path)


def coloured(a, b, tolerance):
    """covered(), counting only strokes of b in the same colour as a's."""
    total = a.length()
    if total == 0:
        return 1.0
    near = 0.0
    for c in {s[4] for s in a.segments}:
        ours, theirs = pg.Drawing(), pg.Drawing()
        ours.segments = [s for s in a.segments if s[4] == c]
        theirs.segments = [s for s in b.segments if s[4] == c]
        if theirs.segments:
            near += pg.covered(ours, theirs, tolerance) * ours.length()
    return near / total


def score(program, dxf):
    ezdxf_side = pg.ezdxf_drawing(dxf)
    work = tempfile.mkdtemp(prefix="kvscore")
    try:
        page = pg.page_drawing(program, dxf, work)
    except (RuntimeError, OSError) as failure:
        return None, str(failure)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    box = ezdxf_side.box() or (0, 0, 1, 1)
    tolerance = 1e-3 * max(box[2] - box[0], box[3] - box[1], 1e-9)
    return (pg.covered(ezdxf_side, page, tolerance), coloured(ezdxf_side, page, tolerance),
            pg.covered(page, ezdxf_side, tolerance),
            pg.covered(ezdxf_side, page, tolerance / 100)), None


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    program, folder = sys.argv[1], sys.argv[2]
    if "--make" in sys.argv[3:]:
        make(folder)
    good = 0
    names = sorted(n for n in os.listdir(folder) if n.lower().endswith(".dxf"))
    print("%-28s %7s %9s %6s %6s" % ("drawing", "drawn", "coloured", "kept", "fine"))
    for name in names:
        result, failure = score(program, os.path.join(folder, name))
        if result is None:
            print("%-28s failed: %s" % (name, failure))
            continue
        good += result[0] >= 0.97 and result[1] >= 0.97
        print("%-28s %7.3f %9.3f %6.3f %6.3f" % ((name,) + result))
    print("%d of %d drawings drawn as ezdxf draws them" % (good, len(names)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
