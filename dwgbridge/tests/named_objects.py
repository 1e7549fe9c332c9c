"""Drawings with layouts, groups, multiline styles and image definitions, and a dump of them.

Usage: named_objects.py make VERSION CASE PATH   (CASE: chinese or both)
       named_objects.py dump PATH
The chinese case names the layouts 模型, 布局1 and 布局2; the both case has 布局1 beside Layout1.
The dump prints the audit's error count, then one line per layout, group, multiline style and
image definition, each line starting with its kind. It applies the rules of the conversion,
so that a drawing and the one the bridge writes from it dump alike: layout names are
translated unless both kinds are there; margins kept in the bridge's extended data are the
margins; groups without members are left out (they are not written); image keys are
compared without case.
"""
import os
import re
import struct
import sys
import zlib

import ezdxf

MARGIN_APP = "Kv5A347595-AE13-47C0-A5CD-458388691E2F"


def png(path, width, height):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + b"\0\0\0" * width for _ in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def make(version, case, path):
    doc = ezdxf.new(version, setup=True)
    msp = doc.modelspace()
    lines = [msp.add_line((i, 0), (i, 1)) for i in range(3)]
    layouts = doc.rootdict["ACAD_LAYOUT"]
    if case == "chinese":
        model = layouts["Model"]
        layouts.discard("Model")
        model.dxf.name = "模型"
        layouts["模型"] = model
        doc.layouts.rename("Layout1", "布局1")
        second = doc.layouts.new("布局2")
    else:
        doc.layouts.rename("Layout1", "布局1")
        second = doc.layouts.new("Layout1")
    second.page_setup(size=(420, 297), margins=(10, 15, 20, 25), units="mm", offset=(1, 2),
                      rotation=1, scale=(1, 50), name="A3", device="DWG to PDF.pc3")
    first = doc.layouts.get("布局1")
    first.page_setup(size=(297, 210), margins=(5, 6, 7, 8), units="mm", rotation=0,
                     scale=(1, 1), name="A4", device="none_device")
    first.dxf_layout.dxf.limmax = (297, 210)

    doc.groups.new("DOORS", description="the doors").extend(lines[:2])
    doc.groups.new().extend(lines[2:])
    doc.groups.new("LOCKED", description="fixed", selectable=False).extend(lines[1:])
    doc.groups.new("EMPTY")

    wall = doc.mline_styles.new("WALL")
    wall.dxf.description = "two walls"
    wall.dxf.flags = 1 | 2 | 1024
    wall.dxf.fill_color = 3
    wall.dxf.start_angle = 45
    wall.elements.append(0.5, 1, "DASHED")
    wall.elements.append(0, 5, "CENTER")
    wall.elements.append(-0.5, 256, "BYLAYER")

    folder = os.path.dirname(os.path.abspath(path))
    png(os.path.join(folder, "beside.png"), 4, 3)
    doc.add_image_def(os.path.join(folder, "beside.png"), size_in_pixel=(4, 3), name="beside")
    doc.add_image_def("C:\\missing\\pics\\gone.png", size_in_pixel=(8, 8), name="gone")
    doc.saveas(path)


def decoded(text):
    # Drawings of the versions before R2007 carry characters outside their code page as \U+XXXX.
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), text)


def translate(names):
    chinese = any(n.startswith("布局") for n in names)
    english = any(n.lower().startswith("layout") for n in names)
    return not (chinese and english)


def layout_name(name, on):
    if not on:
        return name
    if name == "模型":
        return "Model"
    if name.startswith("布局"):
        return "Layout" + name[len("布局"):]
    return name


def dump(path):
    doc = ezdxf.readfile(path)
    print("audit", len(doc.audit().errors))
    layouts = doc.rootdict["ACAD_LAYOUT"]
    entries = [(decoded(k), v) for k, v in layouts.items()]
    on = translate([k for k, _ in entries])
    lines = []
    for key, layout in entries:
        d = layout.dxf
        margins = [d.left_margin, d.bottom_margin, d.right_margin, d.top_margin]
        if layout.has_xdata(MARGIN_APP):
            margins = [v for _, v in layout.get_xdata(MARGIN_APP)][:4]
        block = doc.entitydb.get(d.block_record_handle)
        space = "model" if block is not None and block.dxf.name.lower() == "*model_space" else "paper"
        flags = d.plot_layout_flags & ~4  # centring is the validator's
        lines.append("layout %s %s cfg=%s media=%s size=%g,%g margins=%s origin=%g,%g "
                     "window=%g,%g,%g,%g scale=%g/%g units=%d rotation=%d type=%d flags=%d "
                     "tab=%d limmax=%g,%g" % (
                         layout_name(key, on), space, d.plot_configuration_file, d.paper_size,
                         d.paper_width, d.paper_height, ",".join("%g" % m for m in margins),
                         d.plot_origin_x_offset, d.plot_origin_y_offset,
                         d.plot_window_x1, d.plot_window_y1, d.plot_window_x2, d.plot_window_y2,
                         d.scale_numerator, d.scale_denominator, d.plot_paper_units,
                         d.plot_rotation, d.plot_type, flags, d.taborder,
                         d.limmax[0], d.limmax[1]))
    for name, group in doc.groups:
        members = len(group)
        if members == 0:
            continue
        d = group.dxf
        lines.append("group %s anonymous=%d selectable=%d description=%s members=%d" % (
            "*" if d.unnamed else name, d.unnamed, d.selectable, d.description, members))
    for _, style in doc.mline_styles:
        d = style.dxf
        elements = ["%g/%d/%s" % (e.offset, e.color, e.linetype.upper())
                    for e in style.elements]
        lines.append("mline %s description=%s flags=%d fill=%d angles=%g,%g elements=%s" % (
            d.name, d.description, d.flags, d.fill_color, d.start_angle, d.end_angle,
            " ".join(elements)))
    if "ACAD_IMAGE_DICT" in doc.rootdict:
        for key, definition in doc.rootdict["ACAD_IMAGE_DICT"].items():
            lines.append("image %s %s" % (key.upper(), definition.dxf.filename))
    for line in sorted(lines):
        print(line)


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        dump(sys.argv[2])
