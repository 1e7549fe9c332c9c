"""Checks every web colour of the indices 0 to 255 against a table generated from the rules of
the colour-index table: ten fixed entries, 24 hue groups of five levels, full and pale, and six
greys. Each component must be the single-precision value of byte / 255."""
import struct
import subprocess
import sys


def table():
    rows = [(0, 0, 0), (255, 0, 0), (255, 255, 0), (0, 255, 0), (0, 255, 255),
            (0, 0, 255), (255, 0, 255), (255, 255, 255), (128, 128, 128), (192, 192, 192)]
    levels = [255, 204, 153, 127, 76]
    for k in range(24):
        s, f = divmod(k, 4)
        f = f / 4
        unit = [(1, f, 0), (1 - f, 1, 0), (0, 1, f), (0, 1 - f, 1), (f, 0, 1), (1, 0, 1 - f)][s]
        for v in levels:
            full = tuple(int(v * u) for u in unit)
            rows.append(full)
            rows.append(tuple((c + v) // 2 for c in full))
    rows.extend((g, g, g) for g in (51, 91, 132, 173, 214, 255))
    assert len(rows) == 256
    return rows


def f32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def bits_to_float(text):
    return struct.unpack("<f", struct.pack("<I", int(text, 16)))[0]


def main():
    out = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
    expected = table()
    spot = {10: (255, 0, 0), 11: (255, 127, 127), 20: (255, 63, 0), 21: (255, 159, 127),
            249: (76, 38, 47)}
    for index, rgb in spot.items():
        assert expected[index] == rgb, (index, expected[index])
    lines = out.split()
    assert len(lines) == 256 * 5, len(lines)
    bad = []
    for i in range(256):
        fields = lines[i * 5:i * 5 + 5]
        assert int(fields[0]) == i
        got = [bits_to_float(t) for t in fields[1:]]
        want = [f32(c / 255) for c in expected[i]] + [1.0]
        if got != want:
            bad.append((i, got, want))
    if bad:
        for row in bad[:10]:
            print("index %d: got %s, want %s" % row)
        print("%d of 256 entries differ" % len(bad))
        return 1
    print("256 entries agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
