"""Writes the drawings the SDK stand-in's codec tests read, with python3-ezdxf.

Usage: make_fixtures.py FOLDER
Each drawing holds layers, linetypes, text styles, blocks with attributes, extended data of
every group type and every entity the version has; one is written in code page 936. Each
drawing is written twice, in the text form (NAME.dxf) and in the binary form (NAME_bin.dxf),
with the same contents: ezdxf's metadata (save time, version id) is fixed.
"""
import math
import os
import sys

import ezdxf
from ezdxf.addons import r12writer

APP = "KVTEST"


def xdata_all_types():
    return [
        (1000, "text"),
        (1002, "{"),
        (1003, "0"),
        (1040, 1.25),
        (1041, 2.5),
        (1042, 0.75),
        (1070, -12),
        (1071, 70000),
        (1002, "}"),
        (1010, (1.5, 2.5, 3.5)),
        (1011, (4, 5, 6)),
        (1012, (0.5, 0.25, 0)),
        (1013, (7, 8, 9)),
        (1004, b"\x01\x02\xfe\xff"),
        (1005, "1F"),
    ]


def tables(doc):
    doc.appids.new(APP)
    doc.linetypes.add("DASHDOT2", [2.0, 1.2, -0.3, 0.0, -0.5], description="Dash dot __ . __")
    if doc.dxfversion > "AC1009":
        # A linetype with text in its pattern: the text's style is a reference by handle.
        doc.linetypes.add("GASLINE", 'A,.5,-.2,["GAS",STANDARD,S=.1,U=0.0,X=-0.1,Y=-.05],-.25',
                          description="Gas line ----GAS----", length=1)
    doc.layers.add("WALLS", color=1, linetype="DASHDOT2")
    hidden = doc.layers.add("HIDDEN", color=5)
    hidden.off()
    frozen = doc.layers.add("FROZEN", color=3)
    frozen.freeze()
    if doc.dxfversion > "AC1009":
        doc.layers.add("TRUE", true_color=ezdxf.rgb2int((10, 200, 30)))
        doc.layers.add("THIN", lineweight=13)
        doc.layers.add("NOTES", color=2).description = "Notes, dimensions and revision marks"
    doc.styles.new("ROMANS", dxfattribs={"font": "romans.shx", "width": 0.8, "oblique": 15})
    doc.styles.new("CHINESE", dxfattribs={"font": "txt.shx", "bigfont": "gbcbig.shx", "height": 2.5})
    if doc.dxfversion > "AC1009":
        arial = doc.styles.new("ARIAL", dxfattribs={"font": "arial.ttf"})
        arial.set_extended_font_data("Arial", italic=True, bold=False)
        dimstyles(doc)


def dimstyles(doc):
    # Two styles whose arrows are blocks: one of the drawing's own, one of ezdxf's arrows.
    tick = doc.blocks.new("TICKMARK")
    tick.add_line((-0.5, -0.5), (0.5, 0.5))
    first = doc.dimstyles.new("ARCH", dxfattribs={"dimscale": 48.0, "dimasz": 0.125,
                                                   "dimclrd": 1, "dimclrt": 3, "dimtxt": 0.1,
                                                   "dimdec": 2, "dimpost": "<>\"",
                                                   "dimlwd": 25, "dimtih": 0, "dimarcsym": 1})
    first.dxf.dimblk = "TICKMARK"
    first.dxf.dimtxsty = "ROMANS"
    second = doc.dimstyles.new("METRIC", dxfattribs={"dimscale": 1.0, "dimasz": 2.5,
                                                      "dimexe": 1.25, "dimgap": 0.625,
                                                      "dimdsep": ord(","), "dimzin": 8,
                                                      "dimapost": "mm", "dimfxlon": 1,
                                                      "dimfxl": 3.0})
    second.dxf.dimblk1 = "OPEN"
    second.dxf.dimblk2 = "TICKMARK"
    second.dxf.dimldrblk = "DOT"
    second.dxf.dimltype = "DASHDOT2"


def block(doc):
    blk = doc.blocks.new("DOOR", base_point=(1, 2, 0))
    blk.add_line((0, 0), (1, 0), dxfattribs={"layer": "WALLS"})
    blk.add_circle((0.5, 0.5), 0.25)
    blk.add_attdef("TAG1", (0, -1), dxfattribs={"height": 0.5, "prompt": "First tag", "text": "default"})
    blk.add_attdef("TAG2", (0, -2), dxfattribs={"height": 0.4, "flags": 1, "field_length": 8})
    return blk


def entities(doc, msp, modern):
    xd = xdata_all_types()
    line = msp.add_line((0, 0, 0), (10.5, 3.25, -1), dxfattribs={"layer": "WALLS", "color": 3})
    line.set_xdata(APP, xd)
    msp.add_line((1, 1), (2, 2), dxfattribs={"thickness": 2.5, "extrusion": (0, 0, -1), "linetype": "DASHDOT2", "ltscale": 0.5})
    msp.add_circle((5, 5, 1), 2.5, dxfattribs={"color": 256})
    msp.add_arc((3, 4), 1.5, 30, 300.5, dxfattribs={"color": 0})
    msp.add_point((7, 8, 9), dxfattribs={"angle": 33.0})
    msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)], dxfattribs={"color": 6})
    msp.add_trace([(2, 0), (3, 0), (2, 1), (3, 1)])
    msp.add_text("Hello DXF", dxfattribs={"height": 2.0, "rotation": 12.5, "style": "ROMANS", "insert": (1, 2)})
    t = msp.add_text("centered", dxfattribs={"height": 1.0, "halign": 1, "valign": 2, "insert": (5, 5), "align_point": (6, 6)})
    t.dxf.text_generation_flag = 2
    msp.add_polyline2d([(0, 0, 0.5, 0.5, 0.3), (2, 0, 0, 1, 0), (2, 2, 0, 0, -0.4)], format="xyseb", close=True,
                       dxfattribs={"elevation": (0, 0, 1.5)} if modern else {})
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, 6.5)])
    ref = msp.add_blockref("DOOR", (10, 20), dxfattribs={"xscale": 2, "yscale": 3, "rotation": 45, "layer": "WALLS"})
    ref.add_auto_attribs({"TAG1": "first value", "TAG2": "second"})
    hidden = msp.add_line((0, 5), (5, 0), dxfattribs={"layer": "HIDDEN", "invisible": 1})
    hidden.set_xdata(APP, [(1000, "second app group"), (1070, 7)])
    if modern:
        e = msp.add_ellipse((1, 1, 0), major_axis=(4, 1, 0), ratio=0.4, start_param=0.3, end_param=5.5)
        e.rgb = (120, 30, 250)
        msp.add_ellipse((-5, -5), major_axis=(0, 3, 0), ratio=0.5)
        msp.add_spline([(0, 0), (2, 3), (5, 1), (8, 4)], degree=3)
        msp.add_open_spline([(0, 0, 0), (1, 2, 0), (3, 2, 1), (4, 0, 0), (6, 1, 0)], degree=3)
        rs = msp.add_rational_spline([(0, 0), (1, 2), (3, 2), (4, 0)], [1, 0.5, 2, 1], degree=3)
        rs.dxf.color = 4
        lw = msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (3, 0, 0.2, 0.4, 0), (3, 3, 0, 0, 1)], format="xyseb", close=True,
                                dxfattribs={"elevation": 2.5, "lineweight": 35})
        lw.set_xdata(APP, [(1000, "on a polyline"), (1040, 3.14)])
        msp.add_lwpolyline([(0, 0), (1, 1), (2, 0)], dxfattribs={"const_width": 0.3, "extrusion": (0, 0, -1)})
        msp.add_ray((1, 1, 0), (1, 0, 0))
        msp.add_xline((2, 2, 0), (0, 1, 0))
        tr = msp.add_line((9, 9), (10, 10))
        tr.transparency = 0.5
        mi = msp.add_blockref("DOOR", (30, 30))
        mi.grid(size=(2, 3), spacing=(5, 6))
        mesh = msp.add_polyface()
        mesh.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 1)])
        mesh.append_face([(1, 0, 0), (2, 0, 0), (1, 1, 1), (2, 1, 0)])


def hatches(doc, msp):
    """Hatches of every pattern type, solid and gradient, with polyline and edge loops."""
    pre = msp.add_hatch(color=1)
    pre.set_pattern_fill("ANSI31", scale=2.0, angle=15.0)
    pre.paths.add_polyline_path([(0, 0, 0), (10, 0, 0.5), (10, 10, 0), (0, 10, -0.25)], is_closed=True)
    pre.paths.add_polyline_path([(2, 2), (4, 2), (4, 4)], is_closed=True, flags=16)
    pre.set_seed_points([(1, 1)])
    user = msp.add_hatch(color=2)
    user.set_pattern_fill("_USER", scale=5.0, angle=30.0, double=1, pattern_type=0,
                          definition=[[0, (0, 0), (0, 1), []], [90, (0, 0), (-1, 0), []]])
    user.paths.add_polyline_path([(20, 0), (30, 0), (30, 10), (20, 10)], is_closed=True)
    custom = msp.add_hatch(color=3)
    custom.set_pattern_fill("KVBRICK", scale=0.5, angle=0.0, pattern_type=2,
                            definition=[[0, (0, 0), (0, 6.35), []], [90, (0, 0), (6.35, 6.35), [6.35, -6.35]],
                                        [45, (1, 2), (-0.5, 3.0), [2.0, -1.0, 0.0, -1.0]]])
    edges = custom.paths.add_edge_path(flags=1)
    edges.add_line((40, 0), (50, 0))
    edges.add_arc((50, 5), 5, start_angle=-90, end_angle=90)
    edges.add_line((50, 10), (40, 10))
    edges.add_arc((40, 5), 5, start_angle=270, end_angle=90, ccw=False)
    solid = msp.add_hatch(color=4)
    solid.set_solid_fill(color=4)
    loop = solid.paths.add_edge_path()
    loop.add_ellipse((60, 5), major_axis=(4, 1), ratio=0.5, start_angle=0, end_angle=180)
    loop.add_line((56.1194, 4.0299), (63.8806, 5.9701))
    splines = solid.paths.add_edge_path()
    splines.add_spline(control_points=[(70, 0), (72, 4), (76, 4), (78, 0), (70, 0)], degree=3,
                       knot_values=[0, 0, 0, 0, 0.5, 1, 1, 1, 1])
    splines.add_spline(control_points=[(70, 0), (74, -3), (70, 0)], degree=2,
                       knot_values=[0, 0, 0, 1, 1, 1], weights=[1, 0.5, 1])
    clockwise = solid.paths.add_edge_path()
    clockwise.add_ellipse((90, 5), major_axis=(0, 3), ratio=0.4, start_angle=10, end_angle=350, ccw=False)
    if doc.dxfversion < "AC1018":
        return  # gradients came with R2004
    gradient = msp.add_hatch()
    gradient.set_gradient((200, 10, 20), (10, 20, 200), rotation=30.0, centered=0.5, one_color=0,
                          tint=0.25, name="CYLINDER")
    gradient.paths.add_polyline_path([(0, 20), (10, 20), (10, 30)], is_closed=True)
    one = msp.add_hatch()
    one.set_gradient((0, 128, 255), (255, 255, 255), rotation=0.0, one_color=1, tint=0.75, name="SPHERICAL")
    one.paths.add_polyline_path([(20, 20), (30, 20), (30, 30)], is_closed=True)


def mtexts(msp):
    """Multi-line texts: format codes, a long text in several chunks, every frame value."""
    msp.add_mtext("First line\\PSecond {\\fArial|b1;bold} line", dxfattribs={
        "insert": (1, 2, 0), "char_height": 2.5, "width": 30.0, "attachment_point": 5,
        "style": "ROMANS", "rotation": 30.0, "line_spacing_style": 2, "line_spacing_factor": 1.5})
    msp.add_mtext("A long text " * 40, dxfattribs={"insert": (0, -20), "char_height": 1.0,
                                                  "width": 50.0, "flow_direction": 3,
                                                  "text_direction": (0, 1, 0)})


def modern(version, path, codepage=None):
    doc = ezdxf.new(version)
    if codepage == "ANSI_936":
        doc.encoding = "gbk"
    tables(doc)
    block(doc)
    msp = doc.modelspace()
    entities(doc, msp, True)
    hatches(doc, msp)
    mtexts(msp)
    if codepage == "ANSI_936":
        msp.add_text("中文文字 GBK", dxfattribs={"height": 3, "insert": (0, -10), "style": "CHINESE"})
        doc.layers.add("图层一", color=2)
        msp.add_line((0, -20), (5, -20), dxfattribs={"layer": "图层一"})
    psp = doc.layout("Layout1")
    psp.add_line((0, 0), (100, 50), dxfattribs={"color": 2})
    save(doc, path)


def save(doc, path):
    # The first save of a document takes handles after it has written the handle seed; from
    # the second on, every save writes the same.
    doc.saveas(path)
    doc.saveas(path[:-len(".dxf")] + "_bin.dxf", fmt="bin")
    doc.saveas(path)


def r12(path):
    doc = ezdxf.new("R12")
    tables(doc)
    block(doc)
    entities(doc, doc.modelspace(), False)
    save(doc, path)


def r12_without_handles(path, fmt="asc"):
    with r12writer(path, fmt=fmt) as w:
        w.add_line((0, 0), (3, 4), layer="LINES", color=2)
        w.add_circle((1, 1), 2.5, layer="CIRCLES")
        w.add_arc((0, 0), 3, 10, 190)
        w.add_point((4, 5))
        w.add_solid([(0, 0), (1, 0), (1, 1), (0, 1)], color=5)
        w.add_polyline_2d([(0, 0), (1, 0, 0.5), (2, 2)], format="xyb", closed=True)
        w.add_polyline([(0, 0, 0), (1, 1, 1), (2, 0, 3)])
        w.add_text("no handles", insert=(1, 1), height=0.5, rotation=30, align="MIDDLE_CENTER")


def main():
    ezdxf.options.write_fixed_meta_data_for_testing = True
    folder = sys.argv[1]
    r12(os.path.join(folder, "r12.dxf"))
    r12_without_handles(os.path.join(folder, "r12_nohandles.dxf"))
    r12_without_handles(os.path.join(folder, "r12_nohandles_bin.dxf"), fmt="bin")
    for version in ("R2000", "R2004", "R2007", "R2010", "R2013", "R2018"):
        modern(version, os.path.join(folder, version.lower() + ".dxf"))
    modern("R2000", os.path.join(folder, "r2000_gbk.dxf"), codepage="ANSI_936")


if __name__ == "__main__":
    main()
