#!/usr/bin/python3
"""Checks QR symbols against tools that know nothing of how they were made.

Usage: qr_symbols_check.py PROBE. For each text of a table the probe's symbol is written as a
PBM picture with a quiet zone of 4 modules (4 pixels a module) into a private temporary folder
and read back with `zbarimg --raw -q`, which must give the text. For text of one mode the side
must equal that of `qrencode -l L`, and where both symbols name the same mask in their format
bits every module must be equal. Texts marked "entity" are set on a QR-code entity, whose
symbol is read back the same way.
"""
import subprocess
import sys
import tempfile

SCALE = 4
QUIET = 4

# (name, text, qrencode options or None when the text mixes modes)
CASES = [
    ("hello world", "HELLO WORLD", []),
    ("20 digits", "01234567890123456789", []),
    ("letters and digits", "ABC123DEF", None),
    ("17 lower-case letters", "abcdefghijklmnopq", ["-8"]),
    ("18 lower-case letters", "abcdefghijklmnopqr", ["-8"]),
    ("2,900 letters", "".join(chr(ord("a") + i % 26) for i in range(2900)), ["-8"]),
    ("1,000 capitals", "".join(chr(ord("A") + i * 7 % 26) for i in range(1000)), []),
    ("300 digits", "".join(str(i * 3 % 10) for i in range(300)), []),
    ("chinese utf-8", "二维码测试：图像与文字 ABC 123", None),
    ("chinese through the entity", "二维码测试：图像与文字 ABC 123", "entity"),
    ("address", "https://example.com/a?b=12345678901234&c=XYZ", None),
    ("digits inside letters", "Order 4711-0815: 123456789012 pcs of ITEM/77", None),
]

# Sides fixed beforehand, whatever qrencode makes.
SIDES = {"hello world": 21, "17 lower-case letters": 21, "18 lower-case letters": 25,
         "2,900 letters": 177}


def probe_symbol(probe, text, entity=False):
    command = [probe, text] + (["entity"] if entity else [])
    out = subprocess.run(command, check=True, capture_output=True).stdout.decode()
    lines = out.splitlines()
    side, version, mask = (int(v) for v in lines[0].split())
    rows = [[c == "1" for c in line] for line in lines[1:1 + side]]
    return side, version, mask, rows


def qrencode_symbol(text, options):
    out = subprocess.run(["qrencode", "-l", "L", "-m", "0", "-t", "ASCII"] + options + [text],
                         check=True, capture_output=True).stdout.decode()
    rows = []
    for line in out.splitlines():
        if line.strip() == "" and not rows:
            continue
        rows.append([line[i:i + 2] == "##" for i in range(0, len(line), 2)])
    side = len(rows)
    return [row + [False] * (side - len(row)) for row in rows]


def mask_of(rows):
    """The mask named by the first copy of the format bits."""
    def dark(x, y):
        return rows[y][x]
    spots = [(8, i) for i in range(6)] + [(8, 7), (8, 8), (7, 8)] + [(14 - i, 8) for i in range(9, 15)]
    bits = sum(1 << i for i, (x, y) in enumerate(spots) if dark(x, y))
    return ((bits ^ 0x5412) >> 10) & 7


def write_pbm(path, rows):
    side = len(rows)
    width = (side + 2 * QUIET) * SCALE
    with open(path, "w") as f:
        f.write(f"P1\n{width} {width}\n")
        for y in range(-QUIET, side + QUIET):
            line = []
            for x in range(-QUIET, side + QUIET):
                bit = "1" if 0 <= x < side and 0 <= y < side and rows[y][x] else "0"
                line.extend([bit] * SCALE)
            for _ in range(SCALE):
                f.write(" ".join(line) + "\n")


def main():
    probe = sys.argv[1]
    failures = []
    compared = 0
    with tempfile.TemporaryDirectory(prefix="kvqr") as folder:
        for index, (name, text, options) in enumerate(CASES):
            entity = options == "entity"
            side, version, mask, rows = probe_symbol(probe, text, entity)
            if side == 0:
                failures.append(f"{name}: no symbol")
                continue
            if name in SIDES and side != SIDES[name]:
                failures.append(f"{name}: side {side}, not {SIDES[name]}")
            if entity and side != 4 * version + 17:
                failures.append(f"{name}: side {side} is no version's")
            if not entity and mask_of(rows) != mask:
                failures.append(f"{name}: format bits name mask {mask_of(rows)}, chose {mask}")
            path = f"{folder}/{index}.pbm"
            write_pbm(path, rows)
            read = subprocess.run(["zbarimg", "--raw", "-q", path], capture_output=True)
            got = read.stdout.decode("utf-8", "replace")
            if got.endswith("\n"):
                got = got[:-1]
            if got != text:
                failures.append(f"{name}: zbarimg read {got[:60]!r}")
            if options is None or entity:
                continue
            theirs = qrencode_symbol(text, options)
            if len(theirs) != side:
                failures.append(f"{name}: side {side}, qrencode {len(theirs)}")
                continue
            if mask_of(theirs) == mask:
                compared += 1
                if theirs != rows:
                    failures.append(f"{name}: same mask {mask} as qrencode, different modules")
    for failure in failures:
        print(failure)
    print(f"{len(CASES)} texts, {compared} compared module by module with qrencode")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
