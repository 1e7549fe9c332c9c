#!/usr/bin/python3
"""Reads an undo batch file by its documented layout alone and checks what the writer put in.

Usage: undo_batch_reader.py WRITER. The writer program is run with a private temporary folder
and writes one batch file of three units (a boundary, a full-state unit, an added unit).
"""
import os
import struct
import subprocess
import sys
import tempfile

END_OF_CHAIN = 0x7FFFFFFF


def value_type(code):
    """The result type of a group code."""
    def within(lo, hi):
        return lo <= code <= hi
    if code >= 5000 or within(310, 319) or code == -4 or within(-8004, -8000):
        return code
    if (within(0, 9) or within(100, 102) or code == 105 or within(110, 112) or within(300, 309)
            or within(410, 419) or within(999, 1003) or within(1005, 1009) or code == -9001):
        return 5005
    if within(10, 17) or within(210, 219) or within(1010, 1013):
        return 5009
    if within(38, 59) or within(140, 149) or within(1038, 1059):
        return 5001
    if (within(60, 79) or within(170, 179) or within(270, 299) or within(370, 389)
            or within(400, 409) or within(1060, 1070)):
        return 5003
    if within(90, 99) or code == 1071:
        return 5010
    if code == -1 or within(320, 369) or within(390, 399):
        return 5006
    return 5000


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def at_end(self):
        return self.pos >= len(self.data)

    def take(self, fmt):
        size = struct.calcsize(fmt)
        if self.pos + size > len(self.data):
            raise ValueError("truncated at %d" % self.pos)
        values = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += size
        return values if len(values) > 1 else values[0]

    def text(self):
        count = self.take("<i")
        if count <= 0:
            return ""
        units = self.data[self.pos:self.pos + 2 * count]
        self.pos += 2 * count
        if self.take("<H") != 0:
            raise ValueError("text without its zero")
        return units.decode("utf-16-le")

    def value(self, code):
        kind = value_type(code)
        if within_chunk(code):
            length = self.take("<i")
            chunk = self.data[self.pos:self.pos + length]
            self.pos += length
            return chunk
        if kind == 5001:
            return self.take("<d")
        if kind in (5002, 5009):
            return self.take("<3d")
        if kind == 5003:
            return self.take("<i") & 0xFFFF
        if kind in (5005, 5020, -4):
            return self.text()
        if kind in (5006, 5007) or code in (-1, -2):
            low, high = self.take("<2I")
            return (high << 32) | low
        if kind == 5010:
            return self.take("<i")
        if -8004 <= kind <= -8000:
            return self.take("<Q")
        return None


def within_chunk(code):
    return 310 <= code <= 319 or code == 1004


def decode(data):
    reader = Reader(data)
    units = []
    for _ in range(reader.take("<i")):
        unit = {
            "kind": reader.take("<B"),
            "object": reader.take("<Q"),
            "name": reader.text(),
            "flags": reader.take("<I"),
            "state": [],
        }
        while not reader.at_end():
            code = reader.take("<i")
            if code == END_OF_CHAIN:
                break
            unit["state"].append((code, reader.value(code)))
        units.append(unit)
    if not reader.at_end():
        raise ValueError("bytes after the last unit")
    return units


def main():
    writer = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "batch.bin")
        env = dict(os.environ, TMPDIR=folder)
        subprocess.run([writer, out], check=True, env=env)
        with open(out, "rb") as handle:
            units = decode(handle.read())

    assert len(units) == 3, units
    boundary, edit, added = units
    assert boundary == {"kind": 4, "object": 0, "name": "MOVE 移动", "flags": 1, "state": []}, boundary
    assert edit["kind"] == 0 and edit["object"] == 0x123456789A and edit["name"] == ""
    assert edit["flags"] == 0
    half = (-2) & 0xFFFF
    expected = [
        (1040, 1.5),
        (1010, (1.0, -2.0, 3.25)),
        (1070, half),
        (1000, "层 layer"),
        (-1, 0x0000000500000007),
        (1071, 70000),
        (-8003, 0x7FAABBCCDD),
        (310, b"\x00\x01\x02"),
        (5004, None),
    ]
    assert edit["state"] == expected, edit["state"]
    assert added == {"kind": 3, "object": 0x42, "name": "", "flags": 0, "state": []}, added
    print("decoded %d units" % len(units))


if __name__ == "__main__":
    main()
