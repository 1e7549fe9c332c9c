# Counts the coloured pixels of a picture (PNG, BMP, JPEG) or of a PDF's first page rendered by
# pdftoppm: prints "red=N blue=N grey=N size=WxH ink=N", grey being dark-to-mid pixels with no hue,
# ink those far from the colour of the top left pixel (the background).
# With "X Y R" after the path only the box of that radius around the pixel (from the top left)
# counts.
import os
import subprocess
import sys
import tempfile

import numpy
from PIL import Image

path = sys.argv[1]
if path.lower().endswith('.pdf'):
    out = tempfile.mkdtemp()
    # Lines thinner than a pixel are drawn a pixel wide, wherever they fall between the pixels.
    subprocess.run(['pdftoppm', '-r', '20', '-aa', 'no', '-aaVector', 'no', '-thinlinemode', 'solid',
                    '-png', '-singlefile', path, out + '/p'], check=True)
    image = Image.open(out + '/p.png').convert('RGB')
    os.remove(out + '/p.png')
    os.rmdir(out)
else:
    image = Image.open(path).convert('RGB')
pixels = numpy.asarray(image).astype(int)
if len(sys.argv) >= 5:
    x, y, r = map(int, sys.argv[2:5])
    pixels = pixels[max(0, y - r):y + r + 1, max(0, x - r):x + r + 1]
r, g, b = pixels[..., 0], pixels[..., 1], pixels[..., 2]
red = int(((r > 150) & (g < 110) & (b < 110)).sum())
blue = int(((b > 150) & (r < 110) & (g < 110)).sum())
spread = pixels.max(axis=-1) - pixels.min(axis=-1)
grey = int(((spread < 24) & (r > 20) & (r < 200)).sum())
ink = int((numpy.abs(pixels - pixels[0, 0]).sum(axis=-1) > 60).sum())
print('red=%d blue=%d grey=%d size=%dx%d ink=%d' % (red, blue, grey, image.width, image.height, ink))
