# Draws pen.png, the picture the signature shows under the pen while a stroke is written: a pen
# leaning to the upper right whose tip is the picture's middle, where the stroke runs, on a
# transparent ground. Run with Debian's python3 and Pillow: python3 make_pen.py pen.png
import sys

from PIL import Image, ImageDraw

SIZE = 40
image = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
draw = ImageDraw.Draw(image)
tip = (SIZE // 2, SIZE // 2)
# The nib: a short grey cone from the tip.
draw.polygon([tip, (tip[0] + 2, tip[1] - 6), (tip[0] + 6, tip[1] - 2)], fill=(150, 150, 150, 255))
# The body: a dark blue bar on to the upper right corner, with a lighter cap.
draw.line([(tip[0] + 4, tip[1] - 4), (SIZE - 4, 3)], fill=(20, 40, 140, 255), width=5)
draw.line([(SIZE - 7, 6), (SIZE - 3, 2)], fill=(90, 140, 230, 255), width=5)
image.save(sys.argv[1], optimize=True)
