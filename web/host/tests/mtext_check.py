"""Multi-line texts on the page against ezdxf's layout of the same texts: static columns, dynamic
columns, a paragraph that must wrap at its spaces and a text with a background mask, each drawn
in a test font whose glyph widths are known ("kvmtextcheck.shx": every glyph a stroke of 0.8
text heights along its base line and a gap of 0.2 after it).

The glyph strokes the page draws must lie where ezdxf's layout puts the words (each word's
glyphs one text height apart from the word's start), and the other way round; the page's
triangles must cover the mask rectangle ezdxf fills, in the mask's colour, or in the page's
background colour (black) where ezdxf fills a mask in the drawing's background with a canvas
colour of its own. ezdxf's layout runs with its fixed-pitch
font measure (every glyph one text height wide, as in the test font). Where this system and
ezdxf differ on purpose the check follows this system: a font without a glyph for the space
gets a space half a text height wide from our kernel, so ezdxf's measure is given that width
too.

usage: mtext_check.py <kvwebhost> <work folder>
       mtext_check.py --expect <work folder>   (writes the drawings and prints, for the desktop
                                                family's check, where ezdxf puts the strokes)
Exit 0 when every check holds, 1 when one fails (the reason is printed), 77 when a module the
check needs is missing.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import ezdxf
    import shapely  # noqa: F401  (page_geometry.covered needs it)
    import websockets  # noqa: F401
    from ezdxf.entities.mtext import MTextColumns
    from ezdxf.tools import fonts

    import page_geometry
except ImportError as missing:
    # On the error stream: the desktop family's check reads the standard output as data.
    print("missing:", missing, file=sys.stderr)
    sys.exit(77)

FONT = "kvmtextcheck.shx"
SPACE = 0.5  # the kernel's space, in text heights, for a font without a glyph for it
STROKE = 0.8  # a glyph's stroke, in text heights


def shape_font():
    """A shape file whose glyphs (32 to 126) are a stroke of 8 units and a gap of 2, in glyphs
    10 units high; the space has no glyph of its own."""
    codes = list(range(33, 127))
    desc = b"kvmtextcheck\0" + bytes([10, 2, 0, 0])
    defs = [b"\0" + bytes([0x80, 0x02, 0x20]) + b"\0" for _ in codes]
    head = b"AutoCAD-86 shapes 1.0\r\n\x1a" + struct.pack("<HH", 0, 0)
    head += struct.pack("<HHH", len(codes) + 1, 0, len(desc))
    for code, d in zip(codes, defs):
        head += struct.pack("<HH", code, len(d))
    return head + desc + b"".join(defs) + b"EOF"


def columns(kind, count, heights=None):
    if kind == "static":
        return MTextColumns.new_static_columns(count, 5, 1, 3.5)
    if heights:
        return MTextColumns.new_dynamic_manual_height_columns(5, 1, heights)
    return MTextColumns.new_dynamic_auto_height_columns(count, 5, 1, 3.5)


def make_drawings(work):
    """name -> DXF path: one text each, text height 1, in the test font."""
    made = {}

    def new():
        doc = ezdxf.new("R2018")
        doc.styles.get("Standard").dxf.font = FONT
        return doc

    cases = {
        # Five words, one to a line of a 5-wide column 3.5 high (two lines each).
        "static": ("AAAA BBBB CCCC DDDD", columns("static", 2), 5, {}),
        "dynamic": ("AAAA BBBB CCCC DDDD EEEE", columns("dynamic", 3), 5, {}),
        "break": ("AAAA\\NBBBB CCCC", columns("static", 2), 5, {}),
        # One paragraph that wraps at its spaces (the code only makes ezdxf lay it out).
        "paragraph": ("\\W1;AAA BBB CCCCC DD EEEEEE F", None, 8, {}),
        "mask": ("\\W1;AAAA BBBB", None, 10, {"mask": 1}),
        # A mask in the drawing's background, with a frame.
        "canvas": ("\\W1;AAAA BBBB", None, 10, {"mask": "canvas"}),
    }
    for name, (contents, cols, width, extra) in cases.items():
        doc = new()
        text = doc.modelspace().add_mtext(contents, dxfattribs={
            "insert": (10, 20), "char_height": 1, "width": width, "attachment_point": 1})
        if cols is not None:
            text.setup_columns(cols, linked=False)
        if extra.get("mask"):
            text.set_bg_color(extra["mask"], scale=1.5, text_frame=extra["mask"] == "canvas")
        path = os.path.join(work, name + ".dxf")
        doc.saveas(path)
        made[name] = path
    return made


def expected_strokes(ezdxf_drawing):
    """The strokes the test font draws for ezdxf's placed words."""
    expected = page_geometry.Drawing()
    for text, rows, cap in ezdxf_drawing.texts:
        x0, y0 = rows[3][0], rows[3][1]
        ux, uy = rows[0][0], rows[0][1]  # the word's X axis, scaled by its width factor
        at = 0.0
        for c in text:
            if c != " ":
                a = (x0 + ux * at * cap, y0 + uy * at * cap)
                b = (x0 + ux * (at + STROKE) * cap, y0 + uy * (at + STROKE) * cap)
                expected.segments.append(a + b + ((255, 255, 255),))
            at += SPACE if c == " " else 1.0
    return expected


def box(triangles):
    xs = [p[0] for t in triangles for p in t[0]]
    ys = [p[1] for t in triangles for p in t[0]]
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def measure_as_our_kernel():
    """ezdxf measures with its fixed-pitch font, whatever fonts are installed, and gives a space
    the width our kernel gives it."""
    ezdxf.options.use_matplotlib = False
    fonts.MonospaceFont.space_width = lambda self: SPACE * self.measurements.cap_height


# The colour the page fills each drawing's mask with: the mask's own, or the page's background
# (black) for a mask in the drawing's background, where ezdxf fills with its own canvas colour.
PAGE_FILL = {"mask": (255, 0, 0), "canvas": (0, 0, 0)}


def print_expectations(work):
    """For the desktop family's check: each drawing, then the strokes of its glyphs and the
    rectangle of its fill as ezdxf lays them out."""
    for name, dxf in make_drawings(work).items():
        theirs = page_geometry.ezdxf_drawing(dxf)
        print("drawing", name, dxf)
        for s in expected_strokes(theirs).segments:
            print("stroke %.9g %.9g %.9g %.9g" % s[:4])
        for s in theirs.segments:  # the mask's frame
            print("line %.9g %.9g %.9g %.9g" % (min(s[0], s[2]), min(s[1], s[3]),
                                                max(s[0], s[2]), max(s[1], s[3])))
        mask = box(theirs.triangles)
        if mask:
            print("mask %.9g %.9g %.9g %.9g" % mask)
    return 0


def check_page(program, work):
    # The server reads its fonts from the "fonts" folder beside its libraries.
    folder = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(program))), "lib",
                          "fonts")
    made_folder = not os.path.isdir(folder)
    os.makedirs(folder, exist_ok=True)
    font = os.path.join(folder, FONT)
    with open(font, "wb") as out:
        out.write(shape_font())
    failures = []
    try:
        for name, dxf in make_drawings(work).items():
            page = page_geometry.page_drawing(program, dxf, os.path.join(work, name))
            theirs = page_geometry.ezdxf_drawing(dxf)
            expected = expected_strokes(theirs)
            if not expected.segments:
                failures.append("%s: ezdxf placed no words" % name)
                continue
            expected.segments += theirs.segments  # the mask's frame
            there = page_geometry.covered(page, expected, 0.02)
            back = page_geometry.covered(expected, page, 0.02)
            print("%s: %.3f of the page's strokes where ezdxf puts the words, %.3f of those drawn"
                  % (name, there, back))
            if there < 0.98 or back < 0.98:
                failures.append("%s: the strokes are not where ezdxf lays the words out "
                                "(page box %s, ezdxf box %s)" % (name, page.box(),
                                                                expected.box()))
            colour = PAGE_FILL.get(name)
            ours = box([t for t in page.triangles if t[1] == colour])
            want = box(theirs.triangles)
            others = set(t[1] for t in page.triangles if t[1] != colour)
            if ours is not None or want is not None or others:
                print("%s: fill on the page %s, ezdxf's %s" % (name, ours, want))
                if ours is None or want is None or others or \
                        max(abs(a - b) for a, b in zip(ours, want)) > 0.02:
                    failures.append("%s: the page's fill %s in %s (and %s) is not ezdxf's %s"
                                    % (name, ours, colour, others, want))
    finally:
        os.remove(font)
        if made_folder and not os.listdir(folder):
            os.rmdir(folder)
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: mtext_check.py <kvwebhost> <work folder> | --expect <work folder>")
    measure_as_our_kernel()
    if sys.argv[1] == "--expect":
        return print_expectations(sys.argv[2])
    return check_page(sys.argv[1], sys.argv[2])


if __name__ == "__main__":
    sys.exit(main())
