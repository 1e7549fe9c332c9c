#!/usr/bin/python3
"""Checks the picture reader against Pillow, which decodes the same files on its own.

Usage: pillow_images_check.py PROBE. Pictures of several kinds are written with Pillow into a
private temporary folder; PROBE prints, per file, the load status, the size and the pixels.
Sizes must equal Pillow's for every file; pixels must equal Pillow's for the lossless kinds and
come within a small distance for JPEG.
"""
import random
import subprocess
import sys
import tempfile

from PIL import Image


def pattern(mode, width, height, seed):
    rnd = random.Random(seed)
    image = Image.new(mode, (width, height))
    bands = len(mode) if mode not in ("P", "L", "1") else 1
    data = []
    for y in range(height):
        for x in range(width):
            if bands == 1:
                data.append(rnd.randrange(2 if mode == "1" else 256))
            else:
                data.append(tuple(rnd.randrange(256) for _ in range(bands)))
    image.putdata(data)
    return image


def smooth(width, height):
    """A gradient that JPEG keeps closely."""
    image = Image.new("RGB", (width, height))
    image.putdata([((x * 255) // max(1, width - 1), (y * 255) // max(1, height - 1), 128)
                   for y in range(height) for x in range(width)])
    return image


def palette_image(width, height):
    image = pattern("P", width, height, 7)
    image.putpalette([(i * 37) % 256 for i in range(768)])
    return image


# (file name, image, save options, lossless: True, False (JPEG) or None (sizes only))
CASES = [
    ("rgb.png", lambda: pattern("RGB", 37, 23, 1), {}, True),
    ("rgba.png", lambda: pattern("RGBA", 16, 9, 2), {}, True),
    ("gray.png", lambda: pattern("L", 5, 31, 3), {}, True),
    ("gray_alpha.png", lambda: pattern("LA", 12, 4, 4), {}, True),
    ("palette.png", lambda: palette_image(19, 11), {}, True),
    ("bilevel.png", lambda: pattern("1", 33, 3, 5), {}, True),
    ("interlaced.png", lambda: pattern("RGB", 17, 13, 6), {"interlace": 1}, True),
    ("gray16.png", lambda: pattern("L", 9, 9, 8).convert("I;16"), {}, None),
    ("baseline.jpg", lambda: smooth(40, 30), {"quality": 95}, False),
    ("progressive.jpg", lambda: smooth(33, 17), {"quality": 95, "progressive": True}, False),
    ("gray.jpg", lambda: smooth(21, 8).convert("L"), {"quality": 95}, False),
    ("subsampled.jpg", lambda: smooth(31, 7), {"quality": 90, "subsampling": 2}, False),
    ("rgb.bmp", lambda: pattern("RGB", 13, 7, 9), {}, True),
    ("palette.bmp", lambda: palette_image(10, 6), {}, True),
    ("gray.bmp", lambda: pattern("L", 6, 5, 10), {}, True),
    ("bilevel.bmp", lambda: pattern("1", 29, 4, 11), {}, True),
]


def argb_of(image, x, y):
    r, g, b, a = image.convert("RGBA").getpixel((x, y))
    return (a << 24) | (r << 16) | (g << 8) | b


def main():
    probe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory(prefix="kvpillow") as folder:
        paths = []
        for name, make, options, _ in CASES:
            path = f"{folder}/{name}"
            make().save(path, **options)
            paths.append(path)
        lines = subprocess.run([probe] + paths, check=True, capture_output=True,
                               text=True).stdout.splitlines()
        if len(lines) != len(CASES):
            print(f"probe printed {len(lines)} lines for {len(CASES)} files")
            return 1
        for (name, _, _, lossless), path, line in zip(CASES, paths, lines):
            fields = line.split()
            status, width, height = int(fields[0]), int(fields[1]), int(fields[2])
            with Image.open(path) as reference:
                reference.load()
                if status != 0:
                    failures.append(f"{name}: status {status}")
                    continue
                if (width, height) != reference.size:
                    failures.append(f"{name}: size {width} x {height}, Pillow {reference.size}")
                    continue
                pixels = [int(p, 16) for p in fields[3:]]
                if len(pixels) != width * height:
                    failures.append(f"{name}: {len(pixels)} pixels for {width} x {height}")
                    continue
                if lossless is None:
                    continue
                worst = 0
                for y in range(height):
                    for x in range(width):
                        ours = pixels[y * width + x]
                        theirs = argb_of(reference, x, y)
                        if lossless and ours != theirs:
                            failures.append(f"{name}: pixel ({x}, {y}) {ours:08X}, Pillow {theirs:08X}")
                            break
                        for shift in (0, 8, 16, 24):
                            worst = max(worst, abs(((ours >> shift) & 255) - ((theirs >> shift) & 255)))
                    else:
                        continue
                    break
                if not lossless and worst > 3:
                    failures.append(f"{name}: a channel differs from Pillow's by {worst}")
    for failure in failures:
        print(failure)
    print(f"{len(CASES) - len(failures)} of {len(CASES)} pictures agree with Pillow")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
