#!/usr/bin/python3
"""Writes the seed corpus of every fuzz target into fuzz/corpus/<target>/.

Each seed is a small, well-formed input made here, laid out as its target reads it: a few
choice bytes first where the target takes them, then the file or record. Run it again after a
target changes how it reads its input; the files it writes are kept in the repository, beside
the inputs that once made a target fail (named regress-*), which it leaves alone. The DXF
reader's seeds include whole drawings python3-ezdxf writes, in the text and the binary form.
"""
import os
import struct
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")

# The code pages of CodePageFuzz.cpp, in its order.
CODE_PAGES = [0, 1, 2, 3, 437, 737, 775, 850, 852, 855, 857, 860, 861, 862, 863, 864, 865, 866,
              869, 874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258,
              1361, 10000, 10001, 20127, 20866, 20932, 20936, 21866, 28591, 28592, 28593, 28594,
              28595, 28596, 28597, 28598, 28599, 28603, 28605, 50220, 51932, 51936, 51949, 54936,
              65000, 65001, 12345]
# The code pages of the row table and text list targets, in their order.
ROW_CODE_PAGES = [0, 936, 1252, 932, 949, 950, 65001]
LIST_CODE_PAGES = [936, 1252, 932, 949, 950, 65001]


def piece(data):
    """A run of bytes preceded by its length (one byte)."""
    assert len(data) < 256
    return bytes([len(data)]) + data


def u8(v):
    return struct.pack("<B", v & 0xFF)


def i8(v):
    return struct.pack("<b", v)


def u16(v):
    return struct.pack("<H", v)


def u32(v):
    return struct.pack("<I", v)


def i32(v):
    return struct.pack("<i", v)


def u64(v):
    return struct.pack("<Q", v)


def f64(*values):
    return b"".join(struct.pack("<d", v) for v in values)


def f32(*values):
    return b"".join(struct.pack("<f", v) for v in values)


# --- SHX fonts, laid out as the reader reads them ---------------------------------------------

def shx_definition(name, commands):
    return name + b"\0" + bytes(commands) + b"\0"


def shx_description(name=b"seed font", above=10, below=2, modes=0):
    return name + b"\0" + bytes([above, below, modes, 0])


def shx_shape_file(shapes, version=b"0"):
    out = b"AutoCAD-86 shapes 1." + version + b"\r\n\x1a" + u16(0) + u16(0)
    desc = shx_description()
    defs = [shx_definition(name, cmds) for _, name, cmds in shapes]
    out += u16(len(shapes) + 1) + u16(0) + u16(len(desc))
    for (code, _, _), d in zip(shapes, defs):
        out += u16(code) + u16(len(d))
    return out + desc + b"".join(defs) + b"EOF"


def shx_unifont(shapes):
    out = b"seed unifont\r\n\x1a".ljust(25, b"\0")
    desc = b"seed unifont\0" + bytes([10, 2, 0, 0, 0, 0])
    out += u16(len(shapes) + 1) + u16(0) + u16(len(desc)) + desc
    for code, name, cmds in shapes:
        d = shx_definition(name, cmds)
        out += u16(code) + u16(len(d)) + d
    return out


def shx_bigfont(shapes):
    out = b"seed big font\r\n\x1a".ljust(27, b"\0")
    count = len(shapes) + 1
    out += u16(count) + u16(1) + u16(0x81) + u16(0xFE)
    desc = shx_description()
    defs = [shx_definition(name, cmds) for _, name, cmds in shapes]
    offset = len(out) + 8 * count
    out += u16(0) + u16(len(desc)) + u32(offset)
    offset += len(desc)
    for (code, _, _), d in zip(shapes, defs):
        out += u16(code) + u16(len(d)) + u32(offset)
        offset += len(d)
    return out + desc + b"".join(defs)


# Every command byte at least once: pen, scale, position stack, subshape, vectors, arcs, bulges.
def every_command(sub_high, sub_low):
    return [0x01, 0x14, 0x02, 0x10, 0x01, 0x03, 2, 0x04, 3, 0x05, 0x10, 0x06, 0x07, sub_low,
            0x07, 0, sub_high, sub_low, 0x08, 3, 0xFE, 0x09, 1, 1, 0, 0, 0x0A, 2, 0x14, 0x0B, 10,
            20, 0, 5, 0x93, 0x0C, 5, 5, 60, 0x0D, 5, 0, 127, 0, 5, 0x81, 0, 0, 0x0E, 0x10, 0x0F,
            0x21, 0x0E, 0x0F, 0x0A, 1, 2]


def shx_seeds():
    # First byte: the file name (font, linetype file, two names with tables); then the symbol
    # name looked up; then a text walked through the font; then the file.
    shapes = [(65, b"FIRST", every_command(0, 66)), (66, b"SECOND", [0x10, 0x07, 65, 0x10]),
              (32, b"", [0x02, 0x30])]
    text = piece(b"AB A%%c%%1\\U+0041\\M+1B0A1 %%%")
    yield "shape_file", u8(0) + piece(b"FIRST") + text + shx_shape_file(shapes)
    yield "shape_file_11", u8(2) + piece(b"SECOND") + text + shx_shape_file(shapes, b"1")
    yield "ltypeshp", u8(1) + piece(b"TRACK1") + piece(b"\x01\x02") + shx_shape_file(
        [(1, b"TRACK1", [0x01, 0x24, 0x02, 0x2C]), (2, b"ZIG", [0x01, 0x1E, 0x12, 0x1A])])
    yield "unifont", u8(0) + piece(b"") + piece(b"A\\U+4E2D\\u+00b0A") + shx_unifont(
        [(0x4E2D, b"", every_command(0, 0x41)), (0x41, b"", [0x07, 0, 0x41, 0x10])])
    yield "bigfont", u8(3) + piece(b"") + piece(b"\xb0\xa1\xb0\xa2A\xb0") + shx_bigfont(
        [(0xB0A1, b"", every_command(0xB0, 0xA2)), (0xB0A2, b"", [0x07, 0, 0xB0, 0xA1])])


# --- Kernel records ----------------------------------------------------------------------------
# Operation bytes of KernelRecordFuzz.cpp: 0 new entity, 1 graph-unit record, 2 block reference,
# 3 view record; a record read is followed by the unit's colour, box, flags and draw order.

def unit_fields(x=1 << 20, y=1 << 20):
    return u32(0xFF336699) + u32(x) + u32(y) + u32(x + 100) + u32(y + 50) + u32(0) + i8(0)


def chunk(data):
    return u32(len(data)) + data


def v2f(n, start=1.0):
    return b"".join(f32(start + i, start - i) + u32(0xAABBCCDD) for i in range(n))


def v3f(n, start=1.0):
    return b"".join(f32(start + i, start - i, 0.5) + u32(0x11223344) for i in range(n))


def kind_record(code, layer, buffers):
    return u8(1) + i8(1) + i8(code) + u64(layer) + u32(len(buffers)) + b"".join(buffers)


def lines_buffer(n):
    return i8(1) + u32(n) + chunk(v2f(n))


def lines3d_buffer(n):
    return i8(2) + u32(n) + chunk(v3f(n))


def triangles_buffer(n, indices):
    return i8(4) + u32(n) + chunk(v2f(n)) + chunk(b"".join(u16(i) for i in indices))


def textured_buffer(n, indices):
    vertices = b"".join(f32(i, -i) + u32(0xFFFFFFFF) + f32(i / 4.0, 1.0 - i / 4.0)
                        for i in range(n))
    return (i8(7) + i8(1) + u32(n) + chunk(vertices) + chunk(b"brick.png") + f64(2.5) +
            f64(1.0, 2.0) + u32(len(indices)) + b"".join(u32(i) for i in indices))


def block_reference(version=4, clip=2):
    identity = f64(*[1.0 if r == c else 0.0 for r in range(4) for c in range(4)])
    out = u8(2) + i8(version) + identity + u64(0x55) + u64(0x66) + u32(0x77)
    if version >= 2:
        out += i8(1)
    if version >= 3:
        out += u64(0x88)
    if version >= 4:
        out += u32(clip) + b"".join(f64(i, i + 1.0, 0.0) for i in range(clip))
    return out


def view_record():
    identity = f64(*[1.0 if r == c else 0.0 for r in range(4) for c in range(4)])
    scaled = f64(*[(2.0 if r < 3 else 1.0) if r == c else 0.0 for r in range(4) for c in range(4)])
    return u8(3) + i8(1) + identity + scaled


def kernel_seeds():
    yield "line", u8(0) + u64(1) + kind_record(1, 7, [lines_buffer(4), lines_buffer(2)]) + \
        unit_fields()
    yield "material", u8(0) + u64(2) + kind_record(
        6, 9, [lines_buffer(6), lines3d_buffer(2), triangles_buffer(4, [0, 1, 2, 2, 3, 0]),
               textured_buffer(3, [0, 1, 2])]) + unit_fields()
    yield "solid", u8(0) + u64(3) + kind_record(2, 1, [triangles_buffer(3, [0, 1, 2])]) + \
        unit_fields(1 << 21, 1 << 21)
    yield "dashed", u8(0) + u64(4) + kind_record(7, 3, [lines_buffer(2)]) + \
        u32(1) + triangles_buffer(3, [0, 1, 2]) + u32(0) + unit_fields()
    yield "block_reference", block_reference() + unit_fields() + block_reference(2) + \
        unit_fields()
    yield "view", view_record()
    # A kind whose textured buffer reads before a buffer of an unknown format: the kind is
    # rejected and nothing of it may be left for the texture loader.
    yield "textured_then_unknown", u8(0) + u64(6) + kind_record(
        6, 9, [textured_buffer(3, [0, 1, 2]), i8(12)]) + unit_fields() + kind_record(
        6, 9, [textured_buffer(3, [0, 1, 2])]) + unit_fields()
    yield "mixed", u8(0) + u64(5) + kind_record(5, 2, [i8(5) + u32(1) + chunk(v2f(1))]) + \
        unit_fields() + block_reference(3) + unit_fields() + view_record()


# --- Curve records ------------------------------------------------------------------------------

def nurbs_record(degree, knots, span, points, weights=(), start=None, end=None, period=0.0):
    start = knots[0] if start is None else start
    end = knots[0] + span if end is None else end
    out = i32(5) + f64(start, end, period)
    out += i32(len(knots)) + i32(degree) + f64(span) + f64(*knots)
    out += i32(len(points)) + b"".join(f64(*p) for p in points)
    out += i32(len(weights)) + f64(*weights)
    return out


def nurbs_seeds():
    # n knots for n control points; the knot after them is the first plus the span.
    yield "cubic", nurbs_record(3, [0, 0, 0, 0, 1, 2], 3.0,
                                [(0, 0, 0), (1, 2, 0), (2, 2, 0), (3, 0, 0), (4, -1, 0), (5, 0, 0)])
    yield "rational", nurbs_record(2, [0, 0, 0], 1.0, [(1, 0, 0), (1, 1, 0), (0, 1, 0)],
                                   [1.0, 0.7071067811865476, 1.0])
    yield "periodic", nurbs_record(2, [0, 1, 2, 3, 4], 5.0,
                                   [(1, 0, 0), (0.309, 0.951, 0), (-0.809, 0.588, 0),
                                    (-0.809, -0.588, 0), (0.309, -0.951, 0)], period=5.0)
    yield "line", nurbs_record(1, [0, 1], 2.0, [(0, 0, 0), (3, 4, 5)])


# --- Text readers -------------------------------------------------------------------------------

def des_text_seeds():
    """A choice byte (0 a text read back, 1 the bytes of a record read back, 2 ANSI bytes
    written, 3 the conversion service's parameters), then the input; the enciphered texts are
    the Python reference's, under the control's default key."""
    import sys
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "drawcore",
                                    "network", "tests"))
    import des_reference as reference
    address = "http://127.0.0.1/图纸.dwg".encode("gbk")
    framed = reference.answer("text", b"Kv", address).encode("ascii")
    record = bytes.fromhex(framed[2:-2].decode("ascii"))
    return {
        "framed": u8(0) + framed,
        "framed-lower": u8(0) + framed.lower(),
        "plain-path": u8(0) + "C:\\图纸\\a.dwg".encode("utf-8"),
        "marks-only": u8(0) + b"{<>}",
        "record": u8(1) + record,
        "record-scanned": u8(1) + bytes.fromhex(
            reference.answer("scan", b"Kv", b"http://a/b")[2:-2]),
        "record-short": u8(1) + record[:1] + bytes([8]) + record[2:],
        "ansi": u8(2) + address,
        "parameters": u8(3) + b'{"srcpath":"C:\\a.dwg","outpath":"/tmp","newname":"g.dwg",'
                             b'"kvw":false,"statusKey":"g","outlayout":false}',
    }


def bar_definition_seeds():
    """A choice byte (even: a definition file; odd: the resource table a fixed tool bar names),
    then the file, GBK like the control's definition files."""
    tool_bar = ('"KvDrawToolBarFile","res.dll",(255, 0, 255),"left","绘图","Y","",3\r\n'
                '"直线","画线","_Line",1,"","","","Y"\r\n; note\r\n"SEPARATOR"\r\n'
                '"图层","","","","ID_LAYER_COMBOX"\r\n"撤销","","_Undo","","ID_UNDO_BUTTOM"\r\n'
                '"B","tip \\"q\\"","","P","","local:p.bmp",12\r\n'
                '"C","","_C","","","web:a.bmp"\r\n"D","","_D",5,"","items.dll"\r\n'
                '未加引号,"x"\r\n')
    menu = ('"KvDrawMenuBarFile","","0,0,255","","主菜单"\r\n"POPMENUS","文件"\r\n'
            '"打开","_Open",1,"","打开图纸","","","y"\r\n"SEPARATOR"\r\n"POPMENUS","最近"\r\n'
            '"确定","","","","","","ID_OK_BUTTON"\r\n"POPMENUE"\r\n"POPMENUE"\r\n')
    table = '"KvDrawResourceModule"\r\n(1, "p.bmp")\r\n("P", "p.bmp")\r\n(2, "../p.bmp")\r\n'
    deep = ('"KvDrawMenuBarFile"\r\n' + '"POPMENUS","层"\r\n' * 40 + '"项","_A",1,"","","","ID_REDO_BUTTOM"\r\n'
            + '"POPMENUE"\r\n' * 40 + '"POPMENUS","隐","_B"\r\n"POPMENUS","内"\r\n"POPMENUE"\r\n')
    return {
        "deep_menu": u8(0) + deep.encode("gbk"),
        "tool_bar": u8(0) + tool_bar.encode("gbk"),
        "menu": u8(0) + menu.encode("gbk"),
        "table": u8(1) + table.encode("gbk"),
    }


def text_seeds():
    lst = b'(12, "two words", Nil, (3 4), +.5 -5)'
    yield "row_table", {
        "plain": u8(0) + b'// rows\r\n(1, "two", Nil, (3 4))\r\n; note\r\n\r\n  12 3.5 abc  \n"x"',
        "gbk": u8(1) + '("图层", 5, "线型")\r\n(2 "中文")\r\n'.encode("gbk"),
        "latin": u8(2) + '("café" 1)\r\n'.encode("cp1252") + b"\x81\x8d\r\n",
        "sjis": u8(3) + '("日本" 3)\r\n'.encode("cp932"),
        "utf8": u8(6) + '("中文" "ä")\n(bad \xff\xfe)\n'.encode("utf-8", "surrogateescape"),
    }
    yield "text_list", {
        "plain": u8(0) + lst,
        "escaped": u8(0) + b'"say \\"hi\\"" "end\\"" ((1 2) ("a(b" 3))',
        "utf8": u8(5) + '("中文" 1, "é")'.encode("utf-8"),
        "big5": u8(4) + '("中文" 2)'.encode("big5"),
    }
    yield "server_text", {
        "list": u8(0) + lst,
        "tokens": u8(1) + piece(b",; ") + b",,a,,b;c d\0e",
        "ansi": u8(2) + u8(0) + "中文".encode("gbk"),
        "wide": u8(2) + u8(5) + "中é".encode("utf-32-le") + struct.pack("<I", 0xD800),
    }
    yield "profile", {
        "read": piece(b"Main") + piece(b"Path") + piece(b" /usr/lib ") + u8(3) +
        b'[Main]\r\nPath=/usr\r\nCount=12\r\n; note\r\n\r\n[Other]\nKey = "quoted"\nA=-5\n',
        "new_section": piece(b"New") + piece(b"Key") + piece(b"'v'") + u8(1) + b"top=1\n[Main]\n",
        "bom": piece(b"main") + piece(b"count") + piece(b"7") + u8(0) +
        b"\xef\xbb\xbf[MAIN]\nCOUNT=3\n[main]\nx=1\n",
    }
    english = ('{"zh": {"Ok_Button": "确定"}, "en": {"Ok_Button": "OK", "ID_PATH": "C:\\\\图纸\\\\a", '
               '"ID_QUOTE": "say \\"hi\\"", "ID_NUMBER": 5, "Ok_Button": "again"}}')
    yield "language_file", {
        "english": piece(b"en") + piece(b"Ok_Button") + english.encode("utf-8"),
        "escaped": piece(b"en") + piece(b"ID_QUOTE") + english.encode("utf-8"),
        "built_in": piece(b"zh") + piece(b"Ok_Button") + english.encode("utf-8"),
        "missing_code": piece(b"fr") + piece(b"Ok_Button") + english.encode("utf-8"),
        "bom": piece(b"en") + piece(b"Cancle_Button") +
        b'\xef\xbb\xbf{"en": {"Cancle_Button": "\\u53d6\\u6d88 \\ud834\\udd1e"}}',
        "not_an_object": piece(b"en") + piece(b"x") + b'{"en": "text", "de": [1, {"a": null}]}',
        "gbk": piece(b"en") + piece(b"Ok_Button") + '{"en": {"Ok_Button": "确定"}}'.encode("gbk"),
        "nested": piece(b"en") + piece(b"k") + b"[" * 200 + b"]" * 200,
    }
    yield "mtext_edit", {
        "codes": u8(0) + "{\\C1;red}\\H2x;big\\fArial|b1|i0|c134|p34;X\\PA\\~B\\U+4E2D".encode("utf-8"),
        "kept": u8(1) + b"\\S1^2;a\\\\b\\Q15;\\M+1815C{\\fArial|c134;\\M+1815C}end\\",
        "paragraphs": u8(0x12) + b"\\pi-0.5,l1,t2,3.5;A\\PB\nC\\pt1;D\\pxi1;",
        "shx": u8(0x46) + b"{\\Ftxt.shx;a}{\\FHZTXT.SHX|i1;b}\\Lc\\ld",
        "colours": u8(0x3b) + b"\\c2113664;a\\C0;b\\C;c\\C3;d\\C70000;e\\c4294967295;f",
        "heights": u8(0x27) + b"\\H0;\\H-1;\\H1e308;\\H1e308x;x\\H;y{{{\\H3;a}}}b",
        "unicode": u8(0) + "中文\\U+D83D\\U+DE00\\U+0000\\U+00E9é".encode("utf-8"),
        "cut_short": u8(0) + b"\\U+4E2\\M+181\\C1\\f",
    }
    yield "base64", {
        "text": b"SGVsbG8gd29ybGQ=",
        "short": b"YQ==",
        "bytes": b"AAECAwQFBgcICQ+/",
        "stops": b"TWFu!TWFu",
    }
    yield "hex_file", {
        "text": u8(0) + u8(4) + b"0a1BfF00",
        "refused": u8(0) + u8(4) + b"0g",
        "file": u8(1) + u8(7) + bytes(range(48)),
    }
    yield "code_page", {
        "gbk": u8(CODE_PAGES.index(936)) + u8(0) + "中文字".encode("gbk") + b"\x81",
        "sjis": u8(CODE_PAGES.index(932)) + u8(1) + "日本語".encode("cp932") + b"\x80\xa0\xfd",
        "latin": u8(CODE_PAGES.index(1252)) + u8(4) + bytes(range(0x80, 0x100)),
        "utf8": u8(CODE_PAGES.index(65001)) + u8(3) + "中é".encode("utf-8") + b"\xc0\xaf\xed\xa0\x80",
        "utf7": u8(CODE_PAGES.index(65000)) + u8(0) + b"A+ImIDkQ.",
        "iso2022": u8(CODE_PAGES.index(50220)) + u8(0) + "日本".encode("iso2022_jp"),
        "gb18030": u8(CODE_PAGES.index(54936)) + u8(4) + "中\U0001F600".encode("gb18030"),
        "korean": u8(CODE_PAGES.index(949)) + u8(2) + "한국".encode("cp949"),
    }


def undo_text(text):
    """A text of an undo batch: its UTF-16 unit count, the units and a zero when there are any."""
    units = text.encode("utf-16-le")
    return i32(len(units) // 2) + (units + u16(0) if units else b"")


def undo_unit(kind, obj, name, flags, nodes, end=True):
    out = u8(kind) + u64(obj) + undo_text(name) + u32(flags)
    for code, value in nodes:
        out += i32(code) + value
    return out + (i32(0x7FFFFFFF) if end else b"")


def undo_seeds():
    rich = [
        (1040, f64(1.5)),
        (1010, f64(1.0, -2.0, 3.25)),
        (1070, i32(-2)),
        (1000, undo_text("层 layer")),
        (-1, u32(7) + u32(5)),
        (1071, i32(70000)),
        (-8003, u64(0x7FAABBCCDD)),
        (310, i32(3) + b"\x00\x01\x02"),
        (5004, b""),
    ]
    return {
        "empty": i32(0),
        "boundary": i32(1) + undo_unit(4, 0, "MOVE 移动", 1, []),
        "command": i32(3) + undo_unit(4, 0, "LINE", 0, []) + undo_unit(0, 0x1234, "", 0, rich)
        + undo_unit(3, 0x42, "", 0, []),
        "open_end": i32(1) + undo_unit(1, 0x10, "", 0, [(1070, i32(9))], end=False),
    }


def polyline_vertex(kind, x, y, z, *values):
    return u8(kind) + f64(x, y, z) + (f64(*values) if values else b"")


def polyline_seeds():
    """The server family's polyline part: closed flag, constant width, vertices, a 0."""
    square = b"".join(polyline_vertex(1, x, y, 0) for x, y in ((0, 0), (10, 0), (10, 10), (0, 10)))
    mixed = (polyline_vertex(1, 0, 0, 1) + polyline_vertex(2, 5, 0, 2, 1.0, 3.0) +
             polyline_vertex(3, 5, 5, 3, 0.5) + polyline_vertex(4, 0, 5, 4, -0.25, 0.0, 2.0))
    return [
        ("empty", u8(0) + f64(0) + u8(0)),
        ("square", u8(1) + f64(0) + square + u8(0)),
        ("mixed", u8(0) + f64(0) + mixed + u8(0)),
        ("constant", u8(1) + f64(3) + polyline_vertex(1, 1, 2, 3) + polyline_vertex(3, 4, 5, 6, 1.0) + u8(0)),
        ("unknown_kind", u8(0) + f64(0) + polyline_vertex(7, 1, 1, 1) + polyline_vertex(1, 2, 2, 2) + u8(0)),
        ("cut", u8(0) + f64(0) + mixed[:40]),
    ]


def hatch_part(definitions=b"", loops=b"", colours=b"", end=True):
    """The server family's hatch part after the entity part, as the archive holds it."""
    head = (f64(0) + i32(1) + wide_text("ANSI31") + f64(0, 1) + i32(0) + f64(1) + i32(1) + i32(0) +
            i32(0) + wide_text("") + f64(0) + i32(1) + f64(0, 0))
    tail = (i32(3) + f64(2) + colours + i32(0) + u32(0)) if end else b""
    return head + definitions + loops + tail


def hatch_seeds():
    square = b"".join(f64(x, y) + f64(b) for x, y, b in ((0, 0, 0), (10, 0, 0.5), (10, 10, 0), (0, 10, 0)))
    polyline = i32(1) + i32(1) + i32(4) + square
    edges = (i32(2) + i32(0) + i32(4) +
             i32(1) + f64(0, 0, 4, 0) +
             i32(2) + f64(4, 1, 1, 0, 1.5) + i32(1) +
             i32(3) + f64(2, 3, 1, 0, 0, 1, 2, 1, 0, 2) +
             i32(4) + i32(1) + i32(0) + i32(0) + f64(1e-5) + i32(4) + f64(0, 0, 1, 1) + i32(2) +
             f64(0, 3, 0, 0) + i32(0) + i32(0) + f64(1e-6, 1e-6) + i32(0) + f64(0, 0, 0, 0))
    definitions = i32(2) + f64(0.785, 0, 0, -0.0884, 0.0884) + i32(0) + f64(0, 1, 0, 0, 1) + i32(2) + f64(0.5, -0.25)
    return [
        ("empty", hatch_part(i32(0))),
        ("square", hatch_part(definitions, polyline)),
        ("edges", hatch_part(i32(0), edges, i32(2) + u32(0xC2FF0000) + u32(0xC20000FF))),
        ("unknown_kind", hatch_part(i32(0), polyline + i32(7) + i32(0) + polyline)),
        ("big_count", hatch_part(i32(0), i32(1) + i32(0) + i32(0x7FFFFFFF) + square)),
        ("cut", hatch_part(definitions, polyline, end=False)[:-20]),
    ]


def wide_text(text):
    """An archive text: its UTF-16 unit count, the units and a terminating 0 (none when empty)."""
    units = text.encode("utf-16-le")
    return i32(len(units) // 2) + (units + u16(0) if units else b"")


def entity_seeds():
    """The server family's proxy (0), multiline (1) and spline (2) parts, after a class byte."""
    mline_vertex = f64(1, 2, 0) + i32(2) + i32(2) + f64(0.5, 1.0) + i32(0) + i32(1) + f64(-0.5) + i32(0)
    mline = i32(0) + i32(2) + f64(1.0) + i32(1) + i32(0) + i32(1)
    knots = f64(0, 0, 0, 0, 1, 1, 1, 1)
    points = f64(0, 0, 1, 2, 3, 2, 4, 0)
    spline = (i32(3) + i32(0) + i32(0) + f64(1e-5) + i32(8) + knots + i32(4) + points + i32(0) +
              i32(0) + f64(1e-6, 1e-6) + i32(0) + f64(0, 0, 0, 0))
    return [
        ("proxy_dwg", u8(0) + u16(2) + wide_text("AcDbRegion")),
        ("proxy_custom", u8(0) + u16(1)),
        ("proxy_system", u8(0) + u16(3)),
        ("mline_empty", u8(1) + mline + u16(0)),
        ("mline_two", u8(1) + mline + u16(2) + mline_vertex + mline_vertex),
        ("mline_cut", u8(1) + mline + u16(3) + mline_vertex),
        ("spline_cubic", u8(2) + spline),
        ("spline_cut", u8(2) + spline[:60]),
    ]


def xrecord_node(code, kind, value=b""):
    return struct.pack("<h", code) + u8(kind) + value


def xrecord_seeds():
    """The server family's extension record map: entries, then each name, node count, nodes."""
    nodes = [xrecord_node(1, 11, wide_text("name")), xrecord_node(10, 12, f64(1, 2, 3)),
             xrecord_node(40, 13, f64(2.5)), xrecord_node(70, 14, struct.pack("<h", 7)),
             xrecord_node(90, 15, i32(123456)), xrecord_node(310, 17, i32(3) + b"\x01\x02\xfe"),
             xrecord_node(5016, 0), xrecord_node(5017, 0), xrecord_node(-8000, 16)]
    whole = i32(1) + wide_text("QyDbXrecordData") + i32(len(nodes)) + b"".join(nodes)
    return [
        ("empty", i32(0)),
        ("whole", whole),
        ("two_entries", i32(2) + wide_text("A") + i32(1) + nodes[0] + wide_text("B") +
         i32(1) + nodes[2]),
        ("mismatched", i32(1) + wide_text("X") + i32(2) +
         xrecord_node(1, 17, i32(2) + b"ab") + xrecord_node(310, 11, wide_text("t"))),
        ("cut", whole[:60]),
    ]


def image_seeds():
    """Small pictures of each kind the picture reader decodes, made with Pillow."""
    import io
    from PIL import Image
    image = Image.new("RGB", (6, 4))
    image.putdata([(x * 40, y * 60, 90) for y in range(4) for x in range(6)])
    kinds = [("rgb.png", image, "PNG", {}), ("rgba.png", image.convert("RGBA"), "PNG", {}),
             ("palette.png", image.convert("P"), "PNG", {}),
             ("interlaced.png", image, "PNG", {"interlace": 1}),
             ("baseline.jpg", image, "JPEG", {"quality": 90}),
             ("progressive.jpg", image, "JPEG", {"progressive": True}),
             ("cmyk.jpg", image.convert("CMYK"), "JPEG", {}),
             ("rgb.bmp", image, "BMP", {}), ("palette.bmp", image.convert("P"), "BMP", {}),
             ("bilevel.bmp", image.convert("1"), "BMP", {})]
    for name, picture, kind, options in kinds:
        out = io.BytesIO()
        picture.save(out, kind, **options)
        yield name, out.getvalue()


def pattern_seeds():
    """PatternFileFuzz.cpp: a mode byte (0 pattern file, 1 linetype file, 2 definition text),
    then the bytes."""
    pat = (b";c\r\n*ANGLE, at 45\r\n45, 0,0, 0,.125\n*B,b\n 90,0,0,0,.5,.25,-.25\n0,0,0,0\n"
           b"*NOCOMMA\n0,0,0,0,1\n*LAST,x\n30,1,1,0,2")
    lin = (b'*GAS_LINE,Gas ----GAS----\nA,.5,-.2,["GAS",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25\n'
           b"*D,dash\nA,.5,-.25\nA,1,1\n*E\nA,\n")
    definition = (b'.5,-.2,["GAS",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25,'
                  b'[CIRC1,ltypeshp.shx,s=2],["],S,[')
    return [("pat", u8(0) + pat), ("lin", u8(1) + lin), ("def", u8(2) + definition)]


def image_mark_seeds():
    """The desktop image mark's own part, version 4 and older, with embedded pieces."""
    def head(version):
        return (i32(version) + wide_text("mark.png") + f64(1, 2, 0) + f64(8, 4) + i32(1) +
                i32(0) + f64(0.5) + wide_text("a.png,b.png") + wide_text("Pump 3") + f64(1.5))
    pieces = i32(2) + wide_text("89504E470D0A1A0A" * 16) + wide_text("0000000D")
    twinkles = i32(2) + i32(1) + wide_text("FFD8FFE0") + i32(0)
    return [
        ("version4", head(4) + f64(0.3) + pieces + twinkles + f64(0.5, -1, 0) + i32(40)),
        ("version3", head(3) + f64(0) + i32(0) + i32(0) + f64(0, 0, 0)),
        ("version1", head(1)),
        ("bad_hex_digits", head(4) + f64(0) + i32(1) + wide_text("XYZ") + i32(0) + f64(0, 0, 0) +
         i32(100)),
    ]


def class_archive_seeds():
    """A class (index into ClassArchiveFuzz.cpp's list) and a road (0 archive; 1, 2, 3 the
    copy, undo and deep-clone chains), then the archive's bytes or the chain's typed items
    (kind byte: 0 short, 1 long, 2 double, 3 text piece, 4 point, 5 chunk piece, 6 and 7 ids)."""
    return [
        ("line_archive", bytes([18, 0]) + bytes(40) + f64(1, 2, 0) + f64(3, 4, 0)),
        ("mlinestyle_copy", bytes([22, 1, 3, 5]) + struct.pack("<h", 2) + bytes([2]) + f64(0.5)),
        ("group_undo", bytes([14, 2, 3, 4]) + b"ABCD" + bytes([0]) + i32(7)),
        ("polyline_clone", bytes([27, 3, 0]) + struct.pack("<h", 1) + bytes([2]) + f64(2.0)),
        ("xrecord_archive", bytes([48, 0]) + i32(1)),
        ("empty", b""),
    ]


def xdata_seeds():
    """The application name's piece, then items: a code (int16) and a value by its kind."""
    code = lambda c: struct.pack("<h", c)
    return [
        ("texts", piece(b"A") + code(1000) + piece(b"value") + code(1070) + code(5)),
        ("numbers", piece(b"B") + code(1040) + f64(2.5) + code(1071) + i32(70000) + code(1010) +
         f64(1, 2, 3)),
        ("chunk", piece(b"C") + code(1004) + piece(b"\x01\x02\x03") + code(1002) + piece(b"}")),
        ("two_apps", piece(b"D") + code(1000) + piece(b"x") + code(1001) + piece(b"APPE") +
         code(1000) + piece(b"y")),
        ("marker", piece(b"E") + code(-9001) + piece(b"OTHER")),
    ]


def dimension_text_seeds():
    """The measurement, a letter choice, the linear bit, the tolerance height, then rows: a row
    index, a kind (0 int32, 1 small int, 2 real, 3 text piece) and the value."""
    return [
        ("plain", f64(2.5) + bytes([0, 1]) + f64(0.18)),
        ("diameter_tolerance", f64(12.75) + bytes([1, 1]) + f64(0.18) + bytes([0, 1, 4])),
        ("angular", f64(0.7853981633974483) + bytes([0, 0]) + f64(0.18)),
        ("separator", f64(3.5) + bytes([0, 1]) + f64(0.18) + bytes([80, 0]) + i32(256)),
    ]


# Messages and files the web-socket host really sent and read, kept beside its tests.
WIRE_GOLDEN = os.path.join(os.path.dirname(ROOT), "..", "web", "host", "tests", "wire-golden")


def web_host_text_seeds():
    """A choice byte (even: a text; odd: a frame file, replayed to a viewer with the column form
    when the second byte is odd), then the text or the file: the texts a viewer sends, and
    recordings of what viewers were sent."""
    seeds = {}
    for name, text in (("replay", "1,c.kvrec"), ("open", "20,plan.dwg"), ("display", "21,"),
                       ("add", "22,1,1,9,9"), ("delete", "23,5"), ("select", "24,5"),
                       ("save", "25,"), ("undo", "26,Kv_Undo"), ("no-type", "hello")):
        seeds["text-" + name] = b"\x00" + text.encode()
    for name in ("small.plain", "plan.plain"):
        with open(os.path.join(WIRE_GOLDEN, name + ".kvrec"), "rb") as f:
            recording = f.read()
        seeds["frames-%s-columns" % name] = b"\x01\x01" + recording
        seeds["frames-%s" % name] = b"\x01\x00" + recording
    return seeds


def web_gl_file_seeds():
    """A choice byte (odd: the body alone, behind a head made to match it; its upper bits the
    database index of the renumbering), then WebGL files the host wrote before the column form
    was stored. The files the current host writes are kept beside them (converted-*)."""
    seeds = {}
    for name in ("small", "plan"):
        with open(os.path.join(WIRE_GOLDEN, name + ".wg"), "rb") as f:
            data = f.read()
        seeds["older-" + name] = b"\x04" + data
        seeds["older-body-" + name] = b"\x05" + data[20:]
    return seeds


def write(target, name, data):
    folder = os.path.join(ROOT, "fuzz_" + target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def proxy_primitive(kind, body):
    return u32(8 + len(body)) + u32(kind) + body


def proxy_stream(primitives):
    data = b"".join(primitives)
    return u32(8 + len(data)) + u32(len(primitives)) + data


def proxy_graphics_seeds():
    square = [(0, 0, 0), (4, 0, 0), (4, 4, 0), (0, 4, 0)]
    points = b"".join(f64(*p) for p in square)
    every = [
        proxy_primitive(14, u32(3)),
        proxy_primitive(24, f64(2.0)),
        proxy_primitive(2, f64(1, 2, 0, 5, 0, 0, 1)),
        proxy_primitive(3, f64(0, 0, 0, 2, 0, 0, 1, 1, 0)),
        proxy_primitive(4, f64(0, 0, 0, 3, 0, 0, 1, 1, 0, 0, 1.5) + u32(0)),
        proxy_primitive(5, f64(3, 0, 0, 0, 3, 0, -3, 0, 0) + u32(0)),
        proxy_primitive(29, f64(1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)),
        proxy_primitive(6, u32(4) + points),
        proxy_primitive(31, b""),
        proxy_primitive(7, u32(4) + points),
        proxy_primitive(32, u32(2) + f64(0, 0, 0, 1, 1, 0) + f64(0, 0, 1)),
        proxy_primitive(9, u32(4) + points + u32(5) + i32(4) + u32(0) + u32(1) + u32(2) + u32(3)),
        proxy_primitive(16, u32(0)),
        proxy_primitive(18, u32(0)),
        proxy_primitive(22, u32(0xC2FF0000)),
        proxy_primitive(11, b"unknown to the kit"),
    ]
    yield "every_primitive", proxy_stream(every)
    yield "count_beyond_data", proxy_stream([proxy_primitive(6, u32(0x7FFFFFFF) + points)])
    yield "size_beyond_data", proxy_stream([every[2]])[:-8]
    yield "face_beyond_list", proxy_stream(
        [proxy_primitive(9, u32(4) + points + u32(2) + i32(-7) + u32(0))])
    yield "index_beyond_vertices", proxy_stream(
        [proxy_primitive(9, u32(4) + points + u32(2) + i32(1) + u32(9))])
    yield "empty", b""


# --- DXF drawings, written by python3-ezdxf ----------------------------------------------------

DXF_VERSIONS = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]


def dxf_curves_and_texts(doc, msp, r12):
    """The entities R12 has too: curves, fills, texts, polylines and a reference with
    attributes."""
    blk = doc.blocks.new("TAGGED")
    blk.add_line((0, 0), (1, 1))
    blk.add_attdef("TAG", (0, -1), dxfattribs={"height": 0.5, "prompt": "tag"})
    line = msp.add_line((0, 0), (4, 2), dxfattribs={"layer": "KV"})
    msp.add_arc((1, 1), 2, 10, 200)
    circle = msp.add_circle((5, 5), 1.5)
    msp.add_point((7, 8))
    msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)])
    msp.add_trace([(2, 0), (3, 0), (2, 1), (3, 1)])
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 1)])
    msp.add_text("text", dxfattribs={"height": 1, "insert": (0, 5)})
    msp.add_polyline2d([(0, 0, 0, 0, 0.5), (2, 0, 0, 0, 0), (2, 2, 0, 0, 0)], format="xyseb",
                       close=True)
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, 6)])
    face = msp.add_polyface()
    face.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 1)])
    mesh = msp.add_polymesh(size=(2, 2))
    for m in range(2):
        for n in range(2):
            mesh.set_mesh_vertex((m, n), (m, n, m * n))
    msp.add_blockref("TAGGED", (10, 10)).add_auto_attribs({"TAG": "value"})
    return line, circle


def dxf_dimensions(msp, r12):
    """A dimension of every kind the version has, each with its block (the arc length
    dimension came with R2004)."""
    dims = [
        msp.add_linear_dim(base=(0, 3), p1=(0, 0), p2=(4, 0)),
        msp.add_aligned_dim(p1=(0, 0), p2=(3, 3), distance=1),
        msp.add_angular_dim_2l(base=(3, 3), line1=((0, 0), (3, 0)), line2=((0, 0), (0, 3))),
        msp.add_angular_dim_3p(base=(2, 2), center=(0, 0), p1=(3, 0), p2=(0, 3)),
        msp.add_diameter_dim(center=(5, 5), radius=1.5, angle=30),
        msp.add_radius_dim(center=(5, 5), radius=1.5, angle=60),
        msp.add_ordinate_x_dim(feature_location=(1, 1), offset=(1, 2)),
        msp.add_ordinate_y_dim(feature_location=(1, 1), offset=(2, 1)),
    ]
    if not r12:
        dims.append(msp.add_arc_dim_3p(base=(4, 4), center=(0, 0), p1=(3, 0), p2=(0, 3)))
    for dim in dims:
        dim.render()
    return [dim.dimension for dim in dims]


def dxf_later_entities(doc, msp):
    """The entities of R2000 and later, the associative hatches, images and underlay with the
    reactors that tie them to their boundary and their definitions. ezdxf writes no table
    entity and no OLE frame."""
    from ezdxf.math import Vec2
    from ezdxf.render import mleader
    msp.add_ellipse((1, 1), major_axis=(3, 1), ratio=0.5, start_param=0.2, end_param=5)
    msp.add_spline([(0, 0), (2, 3), (5, 1), (8, 4)])  # fit points only
    msp.add_open_spline([(0, 0, 0), (1, 2, 0), (3, 2, 1), (4, 0, 0)])
    msp.add_rational_spline([(0, 0), (1, 2), (3, 2), (4, 0)], [1, 0.5, 2, 1])
    msp.add_ray((1, 1), (1, 0))
    msp.add_xline((2, 2), (0, 1))
    msp.add_mtext("First\\Psecond", dxfattribs={"char_height": 1, "insert": (0, 20)})
    msp.add_leader([(0, 0), (1, 1), (2, 1)])
    boundary = msp.add_lwpolyline([(20, 0), (30, 0), (30, 10), (20, 10)], close=True)
    for color in (1, 2):  # two hatches of one boundary: the boundary has two reactors
        hatch = msp.add_hatch(color=color)
        hatch.dxf.associative = 1
        path = hatch.paths.add_polyline_path([(20, 0), (30, 0), (30, 10), (20, 10)],
                                             is_closed=True)
        path.source_boundary_objects = [boundary.dxf.handle]
        boundary.append_reactor_handle(hatch.dxf.handle)
    image_def = doc.add_image_def("picture.png", size_in_pixel=(64, 48))
    for x in (0, 20):  # the definition's reactors: one per image
        msp.add_image(image_def, insert=(x, 30), size_in_units=(6.4, 4.8))
    msp.add_wipeout([(0, 40), (5, 40), (5, 45)])
    msp.add_mline([(0, 50), (10, 50), (10, 60)])
    msp.new_entity("TOLERANCE", {"content": "{\\Fgdt;j}%%v0.1", "insert": (0, 70)})
    note = msp.add_multileader_mtext("Standard")
    note.set_content("note")
    note.add_leader_line(mleader.ConnectionSide.left, [Vec2(-5, 75)])
    note.build(insert=Vec2(0, 75))
    underlay_def = doc.add_underlay_def("sheet.pdf", fmt="pdf", name="1")
    msp.add_underlay(underlay_def, insert=(40, 0))
    mesh = msp.add_mesh()
    with mesh.edit_data() as data:
        data.vertices = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 1)]
        data.faces = [(0, 1, 2, 3)]
    msp.add_shape("BOX", (0, 80), size=1)
    msp.add_helix(radius=2, pitch=1, turns=3)
    for add in (msp.add_region, msp.add_3dsolid, msp.add_body):
        add()  # without modeller data
    polygon = msp.add_mpolygon(color=3)
    polygon.paths.add_polyline_path([(0, 90), (5, 90), (5, 95)], is_closed=True)
    return boundary


def dxf_drawing(version):
    """Every kind of entity the version has and ezdxf writes; from R2000 on, objects with
    several reactors each (entities, a layer, a text and a dimension style, a dimension,
    dictionaries and records that refer to entities), an extension dictionary and a group."""
    import ezdxf
    doc = ezdxf.new(version, setup=False)
    r12 = version == "R12"
    msp = doc.modelspace()
    layer = doc.layers.add("KV", color=3)
    line, circle = dxf_curves_and_texts(doc, msp, r12)
    dims = dxf_dimensions(msp, r12)
    psp = doc.layout("Layout1") if not r12 else doc.layout()
    psp.add_viewport(center=(100, 100), size=(50, 50), view_center_point=(5, 5), view_height=20)
    if r12:
        return doc
    boundary = dxf_later_entities(doc, msp)
    records = doc.rootdict.add_new_dict("KV_SEEDS")
    records.set_reactors([line.dxf.handle, circle.dxf.handle])
    record = records.add_xrecord("REC")
    record.reset([(1, "text"), (40, 1.5), (330, line.dxf.handle), (340, circle.dxf.handle),
                  (70, 3)])
    record.set_reactors([records.dxf.handle, line.dxf.handle])
    line.new_extension_dict().add_xrecord("ON_LINE").reset([(1, "kept")])
    line.set_reactors([circle.dxf.handle, boundary.dxf.handle])
    doc.groups.new("PAIR").extend([line, circle])  # the group is a reactor of both
    watchers = [line.dxf.handle, circle.dxf.handle]
    for watched in (layer, doc.styles.get("Standard"), doc.dimstyles.get("Standard"), dims[0]):
        watched.set_reactors(watchers + [records.dxf.handle])
    return doc


def dxf_forms(doc):
    """The drawing as ezdxf writes it, in the text and in the binary form."""
    import ezdxf
    ezdxf.options.write_fixed_meta_data_for_testing = True  # the same bytes every time
    with tempfile.TemporaryDirectory() as folder:
        text, binary = os.path.join(folder, "text.dxf"), os.path.join(folder, "binary.dxf")
        # The first save takes handles after it has written the handle seed.
        doc.saveas(text)
        doc.saveas(binary, fmt="bin")
        doc.saveas(text)
        with open(text, "rb") as t, open(binary, "rb") as b:
            return t.read(), b.read()


def dxf_binary_groups(version, groups):
    """A small binary DXF of the groups, as ezdxf's binary writer encodes them."""
    import io
    from ezdxf.lldxf.tagwriter import BinaryTagWriter
    stream = io.BytesIO()
    writer = BinaryTagWriter(stream, dxfversion=version)
    writer.write_signature()
    for code, value in groups:
        writer.write_tag2(code, value)
    return stream.getvalue()


def dxf_reader_seeds():
    for version in DXF_VERSIONS:
        text, binary = dxf_forms(dxf_drawing(version))
        yield "ezdxf-" + version.lower(), text
        yield "ezdxf-" + version.lower() + "-binary", binary
    # Small ones, quick to mutate: an entity of each kind of value, with extended data.
    entities = [(0, "SECTION"), (2, "ENTITIES"), (0, "LINE"), (5, "2A"), (8, "0"), (62, 3),
                (10, 1.5), (20, 2.5), (30, 0.0), (11, 4.0), (21, 5.0), (31, 0.0), (1001, "APP"),
                (1000, "text"), (1070, 7), (1071, 70000), (1040, 0.5), (1004, b"\x01\xfe"),
                (1010, 1.0), (1020, 2.0), (1030, 3.0), (0, "ENDSEC"), (0, "EOF")]
    header = [(0, "SECTION"), (2, "HEADER"), (9, "$ACADVER")]
    yield "binary-r12-entities", dxf_binary_groups(
        "AC1009", header + [(1, "AC1009"), (0, "ENDSEC")] + entities)
    yield "binary-r2018-entities", dxf_binary_groups(
        "AC1032", header + [(1, "AC1032"), (0, "ENDSEC")] + entities)


def main():
    for name, data in dxf_reader_seeds():
        write("dxf_reader", name, data)
    for name, data in proxy_graphics_seeds():
        write("proxy_graphics", name, data)
    for name, data in shx_seeds():
        write("shx_font", name, data)
    for name, data in kernel_seeds():
        write("kernel_records", name, data)
    for name, data in nurbs_seeds():
        write("nurbs_record", name, data)
    for name, data in undo_seeds().items():
        write("undo_batch", name, data)
    for name, data in polyline_seeds():
        write("polyline_archive", name, data)
    for name, data in hatch_seeds():
        write("hatch_archive", name, data)
    for name, data in entity_seeds():
        write("entity_archive", name, data)
    for name, data in xrecord_seeds():
        write("xrecord_archive", name, data)
    for name, data in image_seeds():
        write("image", name, data)
    for name, data in image_mark_seeds():
        write("image_mark_archive", name, data)
    for name, data in pattern_seeds():
        write("pattern_files", name, data)
    for name, data in class_archive_seeds():
        write("class_archive", name, data)
    for name, data in xdata_seeds():
        write("xdata", name, data)
    for name, data in dimension_text_seeds():
        write("dimension_text", name, data)
    for name, data in web_host_text_seeds().items():
        write("web_host_text", name, data)
    for name, data in web_gl_file_seeds().items():
        write("web_gl_file", name, data)
    for name, data in des_text_seeds().items():
        write("des_text", name, data)
    for name, data in bar_definition_seeds().items():
        write("bar_definition", name, data)
    for target, seeds in text_seeds():
        for name, data in seeds.items():
            write(target, name, data)


if __name__ == "__main__":
    main()
