"""Writes the drawing the DXF reading benchmark reads, with python3-ezdxf: 100,000 entities in
model space (lines, lightweight polylines, arcs, texts, and block references with two
attributes each), R2013. Prints the seconds ezdxf.readfile takes to read it back.

Usage: make_drawing.py PATH
"""
import sys
import time

import ezdxf


def main():
    path = sys.argv[1]
    doc = ezdxf.new("R2013")
    blk = doc.blocks.new("MARK")
    blk.add_circle((0, 0), 1)
    blk.add_attdef("NAME", (0, 1.5), dxfattribs={"height": 0.5})
    blk.add_attdef("SIZE", (0, -1.5), dxfattribs={"height": 0.5})
    msp = doc.modelspace()
    for i in range(20000):
        x, y = (i % 200) * 10.0, (i // 200) * 10.0
        msp.add_line((x, y), (x + 7.5, y + 3.25), dxfattribs={"layer": "L%d" % (i % 10)})
        msp.add_lwpolyline([(x, y), (x + 2, y), (x + 2, y + 2, 0.5), (x, y + 2)], close=True)
        msp.add_arc((x, y), 2.5, i % 360, (i * 7) % 360)
        msp.add_text("text %d" % i, dxfattribs={"insert": (x, y), "height": 1.5})
        ref = msp.add_blockref("MARK", (x, y), dxfattribs={"rotation": i % 90})
        ref.add_auto_attribs({"NAME": "n%d" % i, "SIZE": str(i)})
    doc.saveas(path)
    start = time.perf_counter()
    ezdxf.readfile(path)
    print("%.3f" % (time.perf_counter() - start))


if __name__ == "__main__":
    main()
