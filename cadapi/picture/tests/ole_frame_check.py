#!/usr/bin/python3
"""Carries a compound file made here through OLE frames and checks it with olefile.

Usage: ole_frame_check.py PROBE. A compound file (version 3, 512-byte sectors) with one
stream of 5,000 bytes is written into a private temporary folder; PROBE stores it in a frame,
files it and passes it on (see OleFrameProbe.cpp). What comes back must be byte for byte the
file, accepted by olefile, with the stream intact.
"""
import filecmp
import os
import struct
import subprocess
import sys
import tempfile

import olefile

FREE, END, FAT = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD


def directory_entry(name, kind, child, start, size):
    """One 128-byte entry: name, its length, type, colour (black), siblings, child, class,
    state, two times, first sector and size."""
    encoded = (name + "\0").encode("utf-16-le") if name else b""
    entry = encoded.ljust(64, b"\0")
    entry += struct.pack("<HBB", len(encoded), kind, 1 if name else 0)
    entry += struct.pack("<III", FREE, FREE, child)
    entry += b"\0" * 16 + struct.pack("<I", 0) + b"\0" * 16
    entry += struct.pack("<IQ", start, size)
    assert len(entry) == 128
    return entry


def compound_file(stream):
    sectors = (len(stream) + 511) // 512
    header = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16
    header += struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6
    header += struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, END, 0, END, 0)
    header += struct.pack("<I", 0) + struct.pack("<I", FREE) * 108
    assert len(header) == 512
    fat = [FAT, END] + [i + 1 for i in range(2, 2 + sectors - 1)] + [END]
    fat += [FREE] * (128 - len(fat))
    fat_sector = struct.pack("<128I", *fat)
    directory = directory_entry("Root Entry", 5, 1, END, 0)
    directory += directory_entry("Contents", 2, FREE, 2, len(stream))
    directory += directory_entry("", 0, FREE, 0, 0) * 2
    assert len(directory) == 512
    return header + fat_sector + directory + stream.ljust(sectors * 512, b"\0")


def main():
    probe = sys.argv[1]
    stream = bytes((i * 37 + 11) % 251 for i in range(5000))
    with tempfile.TemporaryDirectory(prefix="kvole") as folder:
        source = os.path.join(folder, "object.ole")
        back = os.path.join(folder, "back.ole")
        with open(source, "wb") as f:
            f.write(compound_file(stream))
        if not olefile.isOleFile(source):
            print("the fixture is not a compound file")
            return 1
        subprocess.run([probe, source, back], check=True)
        if not filecmp.cmp(source, back, shallow=False):
            print("the document came back changed")
            return 1
        if not olefile.isOleFile(back):
            print("olefile refuses the document that came back")
            return 1
        with olefile.OleFileIO(back) as ole:
            if ole.openstream("Contents").read() != stream:
                print("the stream inside changed")
                return 1
    print("the compound file came back byte for byte")
    return 0


if __name__ == "__main__":
    sys.exit(main())
