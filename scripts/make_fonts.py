#!/usr/bin/python3
"""Makes the two SHX fonts the viewer's texts need, with glyphs of this project's own design.

    make_fonts.py FOLDER     writes FOLDER/txt.shx and FOLDER/hztxt.shx

txt.shx is a shape file with a stroke glyph for every printable ASCII character (32 to 126).
hztxt.shx is a big font for the double-byte codes of code page 936 (lead bytes 0x81 to 0xFE):
every code shares one glyph, a framed square the size of a full-width character, so that
Chinese texts keep their place and extent on the page even without real shapes.

Glyphs are drawn on a grid: capitals and digits are 6 units high, lower case 4, descenders go
to -2, and every character advances 6 units (4 of glyph, 2 of space).
"""
import os
import struct
import sys

ABOVE = 6
BELOW = 2
ADVANCE = 6

# Each glyph: strokes separated by "|", a stroke a run of points "x,y" separated by blanks.
GLYPHS = {
    " ": "",
    "!": "2,6 2,2|2,0 2,0.5",
    '"': "1,6 1,4.5|3,6 3,4.5",
    "#": "1,0 1,6|3,0 3,6|0,2 4,2|0,4 4,4",
    "$": "4,5 3,6 1,6 0,5 0,4 1,3 3,3 4,2 4,1 3,0 1,0 0,1|2,7 2,-1",
    "%": "0,0 4,6|0,6 1,6 1,5 0,5 0,6|3,1 4,1 4,0 3,0 3,1",
    "&": "4,0 1,4 1,5 2,6 3,5 3,4 0,2 0,1 1,0 2,0 4,2",
    "'": "2,6 2,4.5",
    "(": "3,7 2,6 1,4 1,2 2,0 3,-1",
    ")": "1,7 2,6 3,4 3,2 2,0 1,-1",
    "*": "2,5 2,1|0,4 4,2|0,2 4,4",
    "+": "2,5 2,1|0,3 4,3",
    ",": "2,0.5 2,0 1,-1",
    "-": "0,3 4,3",
    ".": "2,0 2,0.5",
    "/": "0,0 4,6",
    "0": "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|0,1 4,5",
    "1": "1,5 2,6 2,0|1,0 3,0",
    "2": "0,5 1,6 3,6 4,5 4,4 0,0 4,0",
    "3": "0,5 1,6 3,6 4,5 4,4 3,3 1,3|3,3 4,2 4,1 3,0 1,0 0,1",
    "4": "3,0 3,6 0,2 4,2",
    "5": "4,6 0,6 0,3 3,3 4,2 4,1 3,0 0,0",
    "6": "3,6 1,6 0,5 0,1 1,0 3,0 4,1 4,2 3,3 0,3",
    "7": "0,6 4,6 1,0",
    "8": "1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3 1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3",
    "9": "4,3 1,3 0,4 0,5 1,6 3,6 4,5 4,1 3,0 1,0",
    ":": "2,4 2,3.5|2,0 2,0.5",
    ";": "2,4 2,3.5|2,0.5 2,0 1,-1",
    "<": "4,5 0,3 4,1",
    "=": "0,4 4,4|0,2 4,2",
    ">": "0,5 4,3 0,1",
    "?": "0,5 1,6 3,6 4,5 4,4 2,3 2,2|2,0 2,0.5",
    "@": "3,2 1,2 1,4 3,4 3,1 4,1 4,5 3,6 1,6 0,5 0,1 1,0 4,0",
    "A": "0,0 0,4 2,6 4,4 4,0|0,3 4,3",
    "B": "0,0 0,6 3,6 4,5 4,4 3,3 0,3|3,3 4,2 4,1 3,0 0,0",
    "C": "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1",
    "D": "0,0 0,6 3,6 4,5 4,1 3,0 0,0",
    "E": "4,6 0,6 0,0 4,0|0,3 3,3",
    "F": "4,6 0,6 0,0|0,3 3,3",
    "G": "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1 4,3 2,3",
    "H": "0,0 0,6|4,0 4,6|0,3 4,3",
    "I": "1,6 3,6|2,6 2,0|1,0 3,0",
    "J": "2,6 4,6|3,6 3,1 2,0 1,0 0,1",
    "K": "0,0 0,6|4,6 0,2|1,3 4,0",
    "L": "0,6 0,0 4,0",
    "M": "0,0 0,6 2,3 4,6 4,0",
    "N": "0,0 0,6 4,0 4,6",
    "O": "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0",
    "P": "0,0 0,6 3,6 4,5 4,4 3,3 0,3",
    "Q": "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2,2 4,0",
    "R": "0,0 0,6 3,6 4,5 4,4 3,3 0,3|2,3 4,0",
    "S": "4,5 3,6 1,6 0,5 0,4 1,3 3,3 4,2 4,1 3,0 1,0 0,1",
    "T": "0,6 4,6|2,6 2,0",
    "U": "0,6 0,1 1,0 3,0 4,1 4,6",
    "V": "0,6 2,0 4,6",
    "W": "0,6 1,0 2,4 3,0 4,6",
    "X": "0,0 4,6|0,6 4,0",
    "Y": "0,6 2,3 4,6|2,3 2,0",
    "Z": "0,6 4,6 0,0 4,0",
    "[": "3,7 1,7 1,-1 3,-1",
    "\\": "0,6 4,0",
    "]": "1,7 3,7 3,-1 1,-1",
    "^": "0,4 2,6 4,4",
    "_": "0,-1 4,-1",
    "`": "1,6 2,5",
    "a": "0,4 3,4 4,3 4,0|4,1 3,0 1,0 0,1 1,2 4,2",
    "b": "0,6 0,0 3,0 4,1 4,3 3,4 0,4",
    "c": "4,4 1,4 0,3 0,1 1,0 4,0",
    "d": "4,6 4,0 1,0 0,1 0,3 1,4 4,4",
    "e": "0,2 4,2 4,3 3,4 1,4 0,3 0,1 1,0 4,0",
    "f": "4,6 3,6 2,5 2,0|1,4 3,4",
    "g": "4,4 4,-1 3,-2 1,-2|4,0 1,0 0,1 0,3 1,4 4,4",
    "h": "0,6 0,0|0,4 3,4 4,3 4,0",
    "i": "2,4 2,0|2,5.5 2,6",
    "j": "3,4 3,-1 2,-2 1,-2|3,5.5 3,6",
    "k": "0,6 0,0|4,4 0,1|1,2 4,0",
    "l": "1,6 2,6 2,0|1,0 3,0",
    "m": "0,0 0,4 1,4 2,3 2,0|2,3 3,4 4,3 4,0",
    "n": "0,0 0,4|0,3 1,4 3,4 4,3 4,0",
    "o": "1,0 3,0 4,1 4,3 3,4 1,4 0,3 0,1 1,0",
    "p": "0,-2 0,4 3,4 4,3 4,1 3,0 0,0",
    "q": "4,-2 4,4 1,4 0,3 0,1 1,0 4,0",
    "r": "0,0 0,4|0,3 1,4 4,4",
    "s": "4,4 1,4 0,3 1,2 3,2 4,1 3,0 0,0",
    "t": "2,6 2,1 3,0 4,0|1,4 3,4",
    "u": "0,4 0,1 1,0 3,0 4,1|4,4 4,0",
    "v": "0,4 2,0 4,4",
    "w": "0,4 1,0 2,3 3,0 4,4",
    "x": "0,0 4,4|0,4 4,0",
    "y": "0,4 2,0|4,4 1,-2",
    "z": "0,4 4,4 0,0 4,0",
    "{": "3,7 2,6 2,4 1,3 2,2 2,0 3,-1",
    "|": "2,7 2,-1",
    "}": "1,7 2,6 2,4 3,3 2,2 2,0 1,-1",
    "~": "0,3 1,4 3,3 4,4",
}

# The square of the big font: a full-width frame with a bar across its middle.
HANZI = "0.5,-1 5.5,-1 5.5,5.5 0.5,5.5 0.5,-1|0.5,2.25 5.5,2.25"
HANZI_ADVANCE = 6

# Grid units per font unit: half units (0.5) are allowed, so the shapes are drawn at scale 2 and
# the scale-down command (0x04, 2) brings them back to the grid.
SUBSTEPS = 2


def strokes(text):
    result = []
    for stroke in filter(None, text.split("|")):
        result.append([tuple(float(v) for v in point.split(",")) for point in stroke.split()])
    return result


def commands(glyph, advance):
    """Shape commands that draw the strokes and leave the pen at the next character."""
    out = [0x02, 0x03, SUBSTEPS]  # pen up, divide the lengths that follow
    x = y = 0
    for stroke in strokes(glyph):
        for index, (px, py) in enumerate(stroke):
            tx, ty = round(px * SUBSTEPS), round(py * SUBSTEPS)
            if index == 1:
                out.append(0x01)  # pen down after the move to the stroke's start
            if (tx, ty) != (x, y) or index > 0:
                out += [0x08, (tx - x) & 0xFF, (ty - y) & 0xFF]
            x, y = tx, ty
        if len(stroke) == 1:
            out += [0x01, 0x08, 0, 0]
        out.append(0x02)
    out += [0x08, (advance * SUBSTEPS - x) & 0xFF, (-y) & 0xFF]
    out += [0x04, SUBSTEPS]  # restore the scale for the text that follows
    return out


def definition(name, cmds):
    return name + b"\0" + bytes(cmds) + b"\0"


def shape_file(name):
    desc = name + b"\0" + bytes([ABOVE, BELOW, 0, 0])
    codes = sorted(ord(c) for c in GLYPHS)
    defs = [definition(b"", commands(GLYPHS[chr(code)], ADVANCE)) for code in codes]
    head = b"AutoCAD-86 shapes 1.0\r\n\x1a" + struct.pack("<HH", 0, 0)
    head += struct.pack("<HHH", len(codes) + 1, 0, len(desc))
    for code, d in zip(codes, defs):
        head += struct.pack("<HH", code, len(d))
    return head + desc + b"".join(defs) + b"EOF"


def big_font(name):
    head = (name + b"\r\n\x1a").ljust(27, b"\0")
    codes = [(lead << 8) | trail for lead in range(0x81, 0xFF) for trail in range(0x40, 0xFF)
             if trail != 0x7F]
    count = len(codes) + 1
    head += struct.pack("<HHHH", count, 1, 0x81, 0xFE)
    desc = name + b"\0" + bytes([ABOVE, BELOW, 0, 0])
    glyph = definition(b"", commands(HANZI, HANZI_ADVANCE))
    desc_offset = len(head) + 8 * count
    glyph_offset = desc_offset + len(desc)
    index = struct.pack("<HHI", 0, len(desc), desc_offset)
    # Every code names the one shared square.
    index += b"".join(struct.pack("<HHI", code, len(glyph), glyph_offset) for code in codes)
    return head + index + desc + glyph


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_fonts.py FOLDER")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for file_name, data in (("txt.shx", shape_file(b"kvcad txt")),
                            ("hztxt.shx", big_font(b"kvcad hztxt"))):
        target = os.path.join(folder, file_name)
        temporary = target + ".part"
        with open(temporary, "wb") as out:
            out.write(data)
        os.replace(temporary, target)


if __name__ == "__main__":
    main()
