#!/usr/bin/python3
"""Reads the memory write filer's bytes by their layout alone and checks every value.

Usage: memory_filer_check.py WRITER. The writer program writes 1000 records, each an 8-, 16-,
32- and 64-bit integer, a double, a vector of three doubles and a colour word, little-endian
with no tags or padding, into a file in a private temporary folder.
"""
import os
import struct
import subprocess
import sys
import tempfile

RECORD = struct.Struct("<bhiqd3dI")
RECORDS = 1000


def expected(i):
    """The values the writer files for record i, from the writer's documented formulas."""
    return (i % 256 - 128, i * 37 - 20000, i * 100003 - 50000000,
            i * 0x100000001 - (1 << 62), i / 7.0, float(i), float(-i), i * 0.25,
            (3 << 24) | (i * 4099 % 0x1000000))


def main():
    writer = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "values.bin")
        subprocess.run([writer, path], check=True)
        with open(path, "rb") as stream:
            data = stream.read()
    if len(data) != RECORD.size * RECORDS:
        print(f"length {len(data)}, expected {RECORD.size * RECORDS}")
        return 1
    for i in range(RECORDS):
        got = RECORD.unpack_from(data, i * RECORD.size)
        if got != expected(i):
            print(f"record {i}: {got} != {expected(i)}")
            return 1
    print(f"{RECORDS} records of {RECORD.size} bytes read back")
    return 0


if __name__ == "__main__":
    sys.exit(main())
