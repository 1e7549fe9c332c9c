#!/usr/bin/python3
"""Checks that raster images hand the kernel pictures of the sizes Pillow reads.

Usage: raster_image_pillow_check.py PROBE. PNG, JPEG and BMP pictures are written with Pillow
into a private temporary folder (removed afterwards); PROBE draws a raster image of each and
prints the size of the picture it handed over. Every size must equal Pillow's, and a picture
whose name ends in .tif (any case) must not be handed over even when its bytes are a PNG.
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image


def picture(mode, width, height):
    image = Image.new(mode, (width, height))
    image.putdata([((x * 7 + y * 3) % 256,) * len(mode) if len(mode) > 1 else (x * 7 + y) % 256
                   for y in range(height) for x in range(width)])
    return image


CASES = [
    ("wide.png", "RGB", (61, 7), "PNG", {}),
    ("alpha.png", "RGBA", (5, 44), "PNG", {}),
    ("gray.png", "L", (1, 1), "PNG", {}),
    ("photo.jpg", "RGB", (123, 45), "JPEG", {"quality": 90}),
    ("progressive.jpeg", "RGB", (17, 80), "JPEG", {"progressive": True}),
    ("gray.JPG", "L", (33, 2), "JPEG", {}),
    ("plain.bmp", "RGB", (13, 9), "BMP", {}),
    ("palette.bmp", "P", (27, 14), "BMP", {}),
    ("scan.TIF", "RGB", (8, 8), "PNG", {}),
]


def main():
    probe = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="kvraster") as folder:
        expected = {}
        for name, mode, size, kind, options in CASES:
            path = os.path.join(folder, name)
            picture(mode, *size).save(path, kind, **options)
            with Image.open(path) as read:
                expected[path] = None if name.lower().endswith(".tif") else read.size
        out = subprocess.run([probe] + list(expected), check=True, capture_output=True,
                             text=True).stdout
        seen = {}
        for line in out.splitlines():
            path, *rest = line.rsplit(" ", 2) if not line.endswith(" none") else [line[:-5], "none"]
            seen[path] = None if rest == ["none"] else (int(rest[0]), int(rest[1]))
        failures = [f"{os.path.basename(p)}: drawn {seen.get(p)}, Pillow {e}"
                    for p, e in expected.items() if seen.get(p, "missing") != e]
        for failure in failures:
            print(failure)
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
