"""The farthest a set of points lies from a spline of a DXF drawing, the spline evaluated by
scipy's BSpline from the drawing's own control points, knots and degree.

usage: spline_check.py drawing.dxf layer points.txt   (points: one "x y" a line)
Prints the largest distance.
"""
import sys

import ezdxf
import numpy as np
from scipy.interpolate import BSpline
from scipy.spatial import cKDTree


def main():
    drawing = ezdxf.readfile(sys.argv[1])
    spline = next(e for e in drawing.modelspace().query('SPLINE')
                  if e.dxf.layer == sys.argv[2])
    degree = spline.dxf.degree
    knots = np.array(list(spline.knots), dtype=float)
    control = np.array([(p[0], p[1]) for p in spline.control_points], dtype=float)
    curve = BSpline(knots, control, degree)
    params = np.linspace(knots[degree], knots[len(knots) - degree - 1], 400001)
    tree = cKDTree(curve(params))
    points = np.loadtxt(sys.argv[3], ndmin=2)
    distances, _ = tree.query(points)
    print('%.9f' % distances.max())


main()
