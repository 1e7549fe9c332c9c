#pragma once
// The planar circular arc that the circle and the arc answer their curve queries on: centre
// and radius on the XY plane, running counter-clockwise from the start angle over the sweep.
// Parameters are angles in radians; the interval is [start, start + sweep].
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

struct KvPlanarArc {
  double cx = 0, cy = 0, radius = 0;
  double start = 0, sweep = 0;

  // Angles of magnitude beyond this are refused by the evaluations.
  static constexpr double kMaxParam = 1000;

  double end() const { return start + sweep; }
  // The counter-clockwise angle of the point about the centre, in [0, 2 pi).
  double AngleOf(double x, double y) const;
  // Centre + radius (cos t, sin t), z 0; false beyond kMaxParam.
  bool PointAt(double t, QyGePoint3d& point) const;
  // radius (-sin t, cos t).
  bool DerivAt(double t, QyGeVector3d& deriv) const;
  // The point's angle shifted by whole turns into the interval, 1e-9 of slack at the ends.
  bool ParamOf(double x, double y, double& t) const;
  // The nearest point of the arc (of its whole circle with `full`); x and y written.
  void Nearest(double x, double y, bool full, QyGePoint3d& nearest) const;
  // The orthogonal box of the arc.
  void Box(double& minX, double& minY, double& maxX, double& maxY) const;
  // Chord points of the interval whose chords stay within approxEps, with their angles.
  void Samples(double approxEps, QyArray<QyGePoint3d>& points, QyArray<double>& params) const;
};

namespace KvCurve {
// The circle through three points on the XY plane and the counter-clockwise angles of the arc
// that starts at the first point, passes the second and ends at the third, both brought into
// [0, 2 pi]. False when the points lie on one line.
bool ThreePointArc(double x1, double y1, double x2, double y2, double x3, double y3, double& cx,
                   double& cy, double& radius, double& startAngle, double& endAngle);
// Brings one angle into [0, 2 pi]: beyond 2 pi its remainder, below 0 its remainder plus 2 pi.
double NormalizeArcAngle(double angle);
}  // namespace KvCurve
