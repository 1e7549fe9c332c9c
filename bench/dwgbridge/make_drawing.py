"""Writes the drawing the bridge benchmarks read, with python3-ezdxf: 100,000 entities in model
space (lines, lightweight polylines and texts in turn) on 100 layers, R2013. Prints the seconds
ezdxf.readfile takes to read it back.

Usage: make_drawing.py PATH
"""
import sys
import time

import ezdxf


def main():
    path = sys.argv[1]
    doc = ezdxf.new("R2013")
    for k in range(100):
        doc.layers.add("LAYER%d" % k, color=1 + k % 255)
    msp = doc.modelspace()
    for i in range(100000):
        x, y = (i % 300) * 10.0, (i // 300) * 10.0
        attribs = {"layer": "LAYER%d" % (i % 100)}
        kind = i % 3
        if kind == 0:
            msp.add_line((x, y), (x + 7.5, y + 3.25), dxfattribs=attribs)
        elif kind == 1:
            msp.add_lwpolyline([(x, y), (x + 2, y), (x + 2, y + 2, 0.5), (x, y + 2)], close=True,
                               dxfattribs=attribs)
        else:
            attribs.update({"insert": (x, y), "height": 1.5})
            msp.add_text("text %d" % i, dxfattribs=attribs)
    doc.saveas(path)
    start = time.perf_counter()
    ezdxf.readfile(path)
    print("%.3f" % (time.perf_counter() - start))


if __name__ == "__main__":
    main()
