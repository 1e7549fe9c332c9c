#include "web/geom/RqMathsFuctions.h"

#include <cmath>

bool RqMathsFuctions::IsEqual(float a, float b, float tol) { return std::fabs(a - b) <= tol; }

bool RqMathsFuctions::CalcuArcParams(const RqGePoint& start, const RqGePoint& end, float bulge,
                                     RqGePoint& center, float& radius, float& startAngle,
                                     float& sweepAngle) {
  // Worked in double and narrowed at the end, so that short chords keep their digits.
  const double ax = start.x, ay = start.y;
  const double dx = double(end.x) - ax, dy = double(end.y) - ay;
  const double b = bulge;
  if (b == 0.0 || !std::isfinite(b)) {
    center = RqGePoint(float(ax + dx / 2), float(ay + dy / 2), start.z);
    radius = startAngle = sweepAngle = 0.0f;
    return false;
  }
  // The centre lies on the chord's perpendicular bisector, (1 - b^2) / (4 b) chord lengths to
  // the left of the chord's direction; the radius is chord (1 + b^2) / (4 |b|).
  const double offset = (1.0 - b * b) / (4.0 * b);
  const double cx = ax + dx / 2 - dy * offset;
  const double cy = ay + dy / 2 + dx * offset;
  const double chord = std::hypot(dx, dy);
  center = RqGePoint(float(cx), float(cy), start.z);
  radius = float(chord * (1.0 + b * b) / (4.0 * std::fabs(b)));
  startAngle = float(std::atan2(ay - cy, ax - cx));
  sweepAngle = float(4.0 * std::atan(b));
  return true;
}

bool RqMathsFuctions::GetXYPointsSet_Arc(const RqGePoint& center, float radius, float startAngle,
                                         float sweepAngle, int count,
                                         std::vector<RqGePoint>& points,
                                         std::vector<RqGeVector>& tangents) {
  if (count < 1) return false;
  const double step = double(sweepAngle) / count;
  // The direction of travel: counter-clockwise for a positive included angle.
  const double turn = sweepAngle < 0 ? -1.0 : 1.0;
  points.reserve(points.size() + size_t(count) + 1);
  tangents.reserve(tangents.size() + size_t(count) + 1);
  for (int i = 0; i <= count; ++i) {
    const double angle = double(startAngle) + step * i;
    const double c = std::cos(angle), s = std::sin(angle);
    points.emplace_back(float(center.x + radius * c), float(center.y + radius * s), center.z);
    tangents.emplace_back(float(-s * turn), float(c * turn), 0.0f);
  }
  return true;
}
