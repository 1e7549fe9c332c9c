#!/usr/bin/python3
"""Writes the review symbol library mark.dxf beside this script: the three symbol blocks, a
red query sign, a red cross and a green tick, each ten units across around its insertion
point. Run it again after changing a symbol; the DXF is kept in the tree."""
import os
import ezdxf

doc = ezdxf.new('R2000')
query = doc.blocks.new('SmartMarkQRed')
query.add_circle((0, 0), 5, dxfattribs={'color': 1})
query.add_lwpolyline([(-2, 1.5, 0), (2, 1.5, -1), (0, -0.5, 0), (0, -1.5, 0)],
                     format='xyb', dxfattribs={'color': 1})
query.add_circle((0, -3), 0.4, dxfattribs={'color': 1})
cross = doc.blocks.new('SmartMarkErrRed')
cross.add_line((-5, -5), (5, 5), dxfattribs={'color': 1})
cross.add_line((-5, 5), (5, -5), dxfattribs={'color': 1})
tick = doc.blocks.new('SmartMarkYesGreen')
tick.add_lwpolyline([(-5, 0), (-1.5, -4), (5, 5)], dxfattribs={'color': 3})
doc.saveas(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'mark.dxf'))
