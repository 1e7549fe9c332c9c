#pragma once
// The small numeric helpers of the web back end: float comparison and the arcs of bulged
// segments, which the draw buffers turn into line segments.
#include <vector>

#include "web/geom/RqGeTypes.h"

class RqMathsFuctions {
 public:
  // True when a and b differ by at most tol (a not-a-number is equal to nothing).
  static bool IsEqual(float a, float b, float tol);

  // The arc of the segment from `start` to `end` with `bulge` (tan of a quarter of the included
  // angle; positive runs counter-clockwise) in the XY plane at the start's z: its centre, its
  // radius, the angle of the start point seen from the centre and the signed included angle
  // (radians, positive counter-clockwise). Hand the three numbers to GetXYPointsSet_Arc as they
  // are. A bulge of 0 or one that is not finite gives no arc: false, with the centre at the
  // chord's midpoint and the three numbers 0.
  static bool CalcuArcParams(const RqGePoint& start, const RqGePoint& end, float bulge,
                             RqGePoint& center, float& radius, float& startAngle,
                             float& sweepAngle);

  // Samples an arc: appends count + 1 points, evenly spaced in angle from the start angle to
  // the start angle plus the included angle (both ends included), so that count 32 gives 33
  // points and 32 segments whatever the angle. Each point gets, in `tangents`, the unit
  // direction in which the arc runs there. A count below 1 appends nothing and gives false.
  static bool GetXYPointsSet_Arc(const RqGePoint& center, float radius, float startAngle,
                                 float sweepAngle, int count, std::vector<RqGePoint>& points,
                                 std::vector<RqGeVector>& tangents);
};
