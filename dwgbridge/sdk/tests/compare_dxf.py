"""Checks a drawing the SDK stand-in wrote against the drawing it read, with python3-ezdxf.

Usage: compare_dxf.py ORIGINAL WRITTEN [--no-handles]
The written drawing must pass ezdxf's audit without an error. Then, recursively, its layers,
linetypes and text styles, and the entities of model space, paper space and every block (type,
layer, colour, every DXF attribute the original sets, geometry to 1e-9, vertices, attributes,
extended data and handles) must equal the original's; so must the dimension styles (every
variable the original sets) of a drawing newer than R12 and the layers' descriptions. With --no-handles (a drawing written
without handles, and so without tables) handles and tables are not compared. Prints each
difference and exits 1 when there is one.
"""
import math
import sys

import ezdxf
from ezdxf.math import Vec2, Vec3

TOL = 1e-9
R12 = False
problems = []


def same(a, b):
    if isinstance(a, (Vec3, Vec2, tuple, list)) and isinstance(b, (Vec3, Vec2, tuple, list)):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, float) or isinstance(b, float):
        try:
            return math.isclose(float(a), float(b), rel_tol=TOL, abs_tol=TOL)
        except (TypeError, ValueError):
            return False
    return a == b


def check(where, a, b):
    if not same(a, b):
        problems.append("%s: %r != %r" % (where, a, b))


SKIP = {"owner", "handle"}
# Record names are compared without regard to case, as the file's readers look them up.
NAMES = {"layer", "linetype"}


def attribs(where, ea, eb, handles):
    for name, value in ea.dxf.all_existing_dxf_attribs().items():
        if name in SKIP:
            continue
        other = eb.dxf.get(name)
        if name in NAMES and isinstance(value, str) and isinstance(other, str):
            value, other = value.lower(), other.lower()
        check("%s.%s" % (where, name), value, other)
    if ea.dxf.is_supported("color"):
        check(where + ".color", ea.dxf.get("color", 256), eb.dxf.get("color", 256))
    if handles:
        check(where + ".handle", ea.dxf.handle, eb.dxf.handle)


def xdata(where, ea, eb):
    da = {app: list(tags) for app, tags in (ea.xdata.data.items() if ea.xdata else [])}
    db = {app: list(tags) for app, tags in (eb.xdata.data.items() if eb.xdata else [])}
    check(where + ".xdata apps", sorted(da), sorted(db))
    for app in da:
        ta, tb = da[app], db.get(app, [])
        check(where + ".xdata[%s] length" % app, len(ta), len(tb))
        for i, (x, y) in enumerate(zip(ta, tb)):
            check(where + ".xdata[%s][%d]" % (app, i), (x.code, x.value), (y.code, y.value))


def entity(where, ea, eb, handles):
    check(where + ".type", ea.dxftype(), eb.dxftype())
    if ea.dxftype() != eb.dxftype():
        return
    attribs(where, ea, eb, handles)
    xdata(where, ea, eb)
    kind = ea.dxftype()
    if kind == "LWPOLYLINE":
        check(where + ".points", list(ea.get_points("xyseb")), list(eb.get_points("xyseb")))
        check(where + ".closed", ea.closed, eb.closed)
    elif kind == "POLYLINE":
        va, vb = list(ea.vertices), list(eb.vertices)
        check(where + ".vertex count", len(va), len(vb))
        for i, (x, y) in enumerate(zip(va, vb)):
            entity("%s.vertex[%d]" % (where, i), x, y, handles)
    elif kind == "SPLINE":
        check(where + ".control points", list(ea.control_points), list(eb.control_points))
        check(where + ".fit points", list(ea.fit_points), list(eb.fit_points))
        check(where + ".knots", list(ea.knots), list(eb.knots))
        check(where + ".weights", list(ea.weights), list(eb.weights))
    elif kind == "MTEXT":
        check(where + ".text", ea.text, eb.text)
    elif kind == "HATCH":
        hatch(where, ea, eb)
    elif kind == "INSERT":
        aa, ab = list(ea.attribs), list(eb.attribs)
        check(where + ".attrib count", len(aa), len(ab))
        for i, (x, y) in enumerate(zip(aa, ab)):
            entity("%s.attrib[%d]" % (where, i), x, y, handles)


EDGE_ATTRIBS = ("start", "end", "center", "radius", "start_angle", "end_angle", "ccw", "major_axis",
                "ratio", "degree", "rational", "periodic", "knot_values", "control_points", "weights",
                "fit_points")


def hatch(where, ea, eb):
    pa, pb = list(ea.paths), list(eb.paths)
    check(where + ".path count", len(pa), len(pb))
    for i, (x, y) in enumerate(zip(pa, pb)):
        w = "%s.path[%d]" % (where, i)
        check(w + ".type", x.type, y.type)
        check(w + ".flags", x.path_type_flags, y.path_type_flags)
        if x.type != y.type:
            continue
        if hasattr(x, "vertices"):
            check(w + ".vertices", [tuple(v) for v in x.vertices], [tuple(v) for v in y.vertices])
            check(w + ".closed", x.is_closed, y.is_closed)
            continue
        check(w + ".edge count", len(x.edges), len(y.edges))
        for k, (p, q) in enumerate(zip(x.edges, y.edges)):
            check("%s.edge[%d].type" % (w, k), p.type, q.type)
            for name in EDGE_ATTRIBS:
                if hasattr(p, name):
                    a, b = getattr(p, name), getattr(q, name, None)
                    if isinstance(a, (list, tuple)) or hasattr(a, "__len__") and not isinstance(a, str):
                        a, b = [tuple(v) if hasattr(v, "__len__") else v for v in a], \
                            [tuple(v) if hasattr(v, "__len__") else v for v in (b or [])]
                    check("%s.edge[%d].%s" % (w, k, name), a, b)
    la = ea.pattern.lines if ea.pattern else []
    lb = eb.pattern.lines if eb.pattern else []
    check(where + ".pattern line count", len(la), len(lb))
    for i, (x, y) in enumerate(zip(la, lb)):
        check("%s.pattern[%d]" % (where, i), x.as_list(), y.as_list())
    check(where + ".seeds", [tuple(s) for s in ea.seeds], [tuple(s) for s in eb.seeds])
    ga, gb = ea.gradient, eb.gradient
    check(where + ".gradient", ga is None, gb is None)
    if ga is not None and gb is not None:
        for name in ("kind", "number_of_colors", "color1", "color2", "aci1", "aci2", "rotation",
                     "centered", "one_color", "tint", "name"):
            check("%s.gradient.%s" % (where, name), getattr(ga, name), getattr(gb, name))


def layout(where, la, lb, handles):
    ea, eb = list(la), list(lb)
    check(where + " entity count", len(ea), len(eb))
    for i, (x, y) in enumerate(zip(ea, eb)):
        entity("%s[%d]" % (where, i), x, y, handles)


def table(where, ta, tb, handles, extra):
    for rec in ta:
        name = rec.dxf.name
        if name not in tb:
            problems.append("%s: %s missing" % (where, name))
            continue
        other = tb.get(name)
        attribs("%s[%s]" % (where, name), rec, other, handles)
        extra("%s[%s]" % (where, name), rec, other)


PATTERN_CODES = {72, 73, 40, 49, 74, 75, 340, 46, 50, 44, 45, 9}


def linetype_extra(where, a, b):
    # R12 linetypes carry no element flags (74): those of a newer file are left out then.
    codes = PATTERN_CODES - ({74} if R12 else set())
    pa = [(t.code, t.value) for t in (a.pattern_tags.tags if a.pattern_tags else []) if t.code in codes]
    pb = [(t.code, t.value) for t in (b.pattern_tags.tags if b.pattern_tags else []) if t.code in codes]
    check(where + ".pattern", pa, pb)


def style_extra(where, a, b):
    check(where + ".font data", a.get_extended_font_data(), b.get_extended_font_data())


def layer_extra(where, a, b):
    check(where + ".description", a.description, b.description)


def main():
    original, written = sys.argv[1], sys.argv[2]
    handles = "--no-handles" not in sys.argv
    doc_b = ezdxf.readfile(written)
    auditor = doc_b.audit()
    for e in auditor.errors:
        problems.append("audit error: %s" % e.message)
    doc_a = ezdxf.readfile(original)
    global R12
    R12 = doc_a.dxfversion == "AC1009"
    if R12:
        # ezdxf makes these objects itself when it loads an R12 drawing, anew each time.
        SKIP.update({"material_handle", "plotstyle_handle"})
    if handles:
        table("layer", doc_a.layers, doc_b.layers, handles, layer_extra)
        table("linetype", doc_a.linetypes, doc_b.linetypes, handles, linetype_extra)
        table("style", doc_a.styles, doc_b.styles, handles, style_extra)
        if not R12:
            table("dimstyle", doc_a.dimstyles, doc_b.dimstyles, handles, lambda *a: None)
    layout("modelspace", doc_a.modelspace(), doc_b.modelspace(), handles)
    layout("paperspace", doc_a.layout(), doc_b.layout(), handles)
    for blk in doc_a.blocks:
        if blk.name.lower() in ("*model_space", "*paper_space", "$model_space", "$paper_space"):
            continue
        other = doc_b.blocks.get(blk.name)
        if other is None:
            problems.append("block %s missing" % blk.name)
            continue
        layout("block[%s]" % blk.name, blk, other, handles)
    for p in problems[:60]:
        print(p)
    print("%d problems, audit fixes %d" % (len(problems), len(auditor.fixes)))
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
