"""Reads a picture file as an outside program would: the format Pillow finds, its size, the RGB
colour of two pixels, how many pixels differ clearly from the first one, and for a BMP file the
fields of its two headers read with struct."""
import struct
import sys

from PIL import Image

path = sys.argv[1]
with Image.open(path) as image:
    image.load()
    rgb = image.convert("RGB")
    width, height = image.size
    corner = "%02x%02x%02x" % rgb.getpixel((0, 0))
    last = "%02x%02x%02x" % rgb.getpixel((width - 1, height - 1))
    first = rgb.getpixel((0, 0))
    drawn = sum(1 for p in rgb.getdata() if max(abs(a - b) for a, b in zip(p, first)) > 64)
    print(image.format, width, height, corner, last, drawn)
with open(path, "rb") as f:
    data = f.read()
if data[:2] == b"BM":
    (signature, size, _, _, offset, header, bwidth, bheight, planes, bits, compression,
     image_bytes) = struct.unpack_from("<2sIHHIIiiHHII", data, 0)
    stride = (bwidth * bits + 31) // 32 * 4
    print("bmp", size == len(data) == 54 + bheight * stride, offset, header, bwidth, bheight,
          planes, bits, compression, image_bytes == bheight * stride)
