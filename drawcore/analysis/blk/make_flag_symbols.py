#!/usr/bin/python3
# Makes the flag symbols that the difference marks insert into a compared drawing: a pole with a
# pennant, 30 units high with its foot at the origin; red for a changed entity, green and yellow
# for the two choices of the symbol of an entity absent from the other drawing.
# Run with Debian's python3-ezdxf from this folder; the files are checked in.
import ezdxf

SYMBOLS = (("ErrorFlag.dxf", 1), ("ErrorFlagAdd.dxf", 3), ("ErrorFlagErase.dxf", 2))

for name, colour in SYMBOLS:
    drawing = ezdxf.new("R2010")
    space = drawing.modelspace()
    attributes = {"color": colour}
    space.add_line((0, 0), (0, 30), dxfattribs=attributes)
    space.add_lwpolyline([(0, 30), (20, 25), (0, 20)], close=True, dxfattribs=attributes)
    space.add_solid([(0, 30), (0, 20), (20, 25)], dxfattribs=attributes)
    drawing.saveas(name)
