#!/usr/bin/python3
"""Writes the stamp drawing Stamp.dxf beside this script: a red seal of two rings, 40 units
across around the origin, with a star and the text "审核" inside. The stamp command inserts it as
the block "Stamp". Run it again after changing the seal; the DXF is kept in the tree."""
import math
import os
import ezdxf

doc = ezdxf.new('R2010')
msp = doc.modelspace()
red = {'color': 1}
msp.add_circle((0, 0), 20, dxfattribs=red)
msp.add_circle((0, 0), 18, dxfattribs=red)
star = []
for i in range(10):
    radius = 6 if i % 2 == 0 else 2.4
    angle = math.pi / 2 + i * math.pi / 5
    star.append((radius * math.cos(angle), 4 + radius * math.sin(angle)))
msp.add_lwpolyline(star, close=True, dxfattribs=red)
msp.add_text('审核', dxfattribs={'color': 1, 'height': 5}).set_placement(
    (0, -8), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
doc.header['$INSBASE'] = (0, 0, 0)
doc.saveas(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'Stamp.dxf'))
