"""A drawing whose objects refer to entities and objects, and a dump of those references.

Usage: references.py make PATH
       references.py dump PATH
The drawing keeps an application dictionary MYAPP holding an extension record REFS whose 330,
340, 350 and 360 groups name entities of model space and of a block and objects (a dictionary, a
layer), and two entries naming model-space entities; a line's extension dictionary holds a
record NEXT naming a circle and the block's line. The dump prints the audit's error count, then
every reference with its group code, the handle it names and the type found under that handle
(a layer by its name instead of its handle), and the entities with their handles and geometry,
so that two drawings dump alike exactly when the same handles name the same things.
"""
import sys

import ezdxf


def make(path):
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    line = msp.add_line((0, 0), (10, 0))
    circle = msp.add_circle((3, 3), 1.5)
    poly = msp.add_lwpolyline([(0, 0), (1, 1), (2, 0)])
    block = doc.blocks.new("MARK")
    inner = block.add_line((0, 0), (1, 1))
    msp.add_blockref("MARK", (7, 7))
    app = doc.rootdict.add_new_dict("MYAPP")
    other = app.add_new_dict("OTHER")
    rec = app.add_xrecord("REFS")
    rec.extend([(1, "refs"), (330, line.dxf.handle), (340, circle.dxf.handle),
                (350, poly.dxf.handle), (360, inner.dxf.handle),
                (330, other.dxf.handle), (340, doc.layers.get("0").dxf.handle),
                (350, app.dxf.handle), (360, other.dxf.handle), (1, "end")])
    app.add("LINE", line.dxf.handle)
    app.add("CIRCLE", circle.dxf.handle)
    x = line.new_extension_dict().add_xrecord("NEXT")
    x.extend([(330, circle.dxf.handle), (340, inner.dxf.handle)])
    doc.saveas(path)


def named(doc, handle):
    entity = doc.entitydb.get(handle)
    if entity is None:
        return "%s -" % handle
    if entity.dxftype() == "LAYER":
        # The tables' own records are made anew by a save: a layer is named by its name.
        return "LAYER %s" % entity.dxf.name
    return "%s %s" % (handle, entity.dxftype())


def dump(path):
    doc = ezdxf.readfile(path)
    print("audit", len(doc.audit().errors))
    app = doc.rootdict["MYAPP"]
    for code, value in app["REFS"].tags:
        print("REFS", code, named(doc, value) if code >= 330 else value)
    for key in ("LINE", "CIRCLE", "OTHER"):
        entry = app.get(key)
        print("entry", key, named(doc, entry.dxf.handle) if entry is not None else "-")
    for entity in list(doc.modelspace()) + list(doc.blocks.get("MARK")):
        t = entity.dxftype()
        if t == "LINE":
            where = "%g,%g %g,%g" % (entity.dxf.start.x, entity.dxf.start.y, entity.dxf.end.x,
                                     entity.dxf.end.y)
        elif t == "CIRCLE":
            where = "%g,%g r%g" % (entity.dxf.center.x, entity.dxf.center.y, entity.dxf.radius)
        elif t == "LWPOLYLINE":
            where = " ".join("%g,%g" % (p[0], p[1]) for p in entity.get_points())
        else:
            where = entity.dxf.get("name", "")
        print("entity", entity.dxf.handle, t, where)
        if entity.has_extension_dict:
            for code, value in entity.get_extension_dict()["NEXT"].tags:
                print("NEXT", code, named(doc, value))


{"make": make, "dump": dump}[sys.argv[1]](sys.argv[2])
