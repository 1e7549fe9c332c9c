/*
 * Clips segments and closed regions to a rectangle and answers point and bounds questions. The
 * segment clipper classifies both ends by outcode and moves one outside end at a time onto a side
 * line until the rest is inside or plainly invisible. The region clipper instead passes the whole
 * polygon through four half-planes, each pass feeding the next through a pair of buffers. The two
 * treat the border differently: it is inside for segments and outside for region vertices.
 */
#include "kernel/space/KvClip.h"

#include <algorithm>

namespace {

// Outcode bits: below is tested before above and left before right.
constexpr int kAbove = 1;
constexpr int kBelow = 2;
constexpr int kLeft = 4;
constexpr int kRight = 8;

// The comparisons are strict, so a point on the border gets 0 and counts as inside. Two bits are
// set in a corner zone: for a rectangle from 0 to 10 in x and y, (-1, 12) gives kLeft | kAbove =
// 5.
int OutCode(double x, double y, double minX, double minY, double maxX, double maxY) {
  int code = 0;
  if (y < minY)
    code |= kBelow;
  else if (y > maxY)
    code |= kAbove;
  if (x < minX)
    code |= kLeft;
  else if (x > maxX)
    code |= kRight;
  return code;
}

// One directed clip edge; the inside is where a x + b y + c > 0.
struct ClipEdge {
  double a;
  double b;
  double c;

  // The inside lies to the right of the direction from-to, with y upwards, so swapping the ends
  // flips the side kept. From (10, 0) to (0, 0) gives a = 0, b = 10, c = 0: the point (3, 2)
  // yields 20 and is inside, (3, 0) yields 0 and is not.
  ClipEdge(const QyGePoint2d& from, const QyGePoint2d& to)
      : a(to.y - from.y),
        b(from.x - to.x),
        c(-((to.y - from.y) * from.x + (from.x - to.x) * from.y)) {}
  bool Inside(const QyGePoint2d& p) const { return a * p.x + b * p.y + c > 0.0; }

  // Where the line through p and q meets the edge's line (Cramer's rule).
  QyGePoint2d Meet(const QyGePoint2d& p, const QyGePoint2d& q) const {
    const double a2 = q.y - p.y;
    const double b2 = p.x - q.x;
    const double c2 = -(a2 * p.x + b2 * p.y);
    // The determinant is zero for parallel lines. The clipper calls this only when one of p and q
    // is inside the edge and the other is not, so their line does cross it.
    const double inverse = 1.0 / (a * b2 - a2 * b);
    return QyGePoint2d((b * c2 - b2 * c) * inverse, (a2 * c - a * c2) * inverse);
  }
};

// One step of the region clipper: keeps the part of `input` inside the edge in `output` and
// empties `input`.
void ClipPolygonByHalfPlane(const ClipEdge& edge, std::vector<QyGePoint2d>& input,
                            std::vector<QyGePoint2d>& output) {
  output.clear();
  if (input.size() < 2) {
    input.clear();
    return;
  }
  // Starting from the last vertex makes the closing side of the polygon the first one examined.
  QyGePoint2d previous = input.back();
  bool previousInside = edge.Inside(previous);
  for (const QyGePoint2d& current : input) {
    const bool currentInside = edge.Inside(current);
    if (currentInside) {
      // The entry point has to go in before the current vertex to keep the outline in order. Input
      // and output must be different vectors, since output grows while input is being walked.
      if (!previousInside) output.push_back(edge.Meet(previous, current));
      output.push_back(current);
    } else if (previousInside) {
      output.push_back(edge.Meet(previous, current));
    }
    previous = current;
    previousInside = currentInside;
  }
  input.clear();
}

}  // namespace

namespace KvT {

bool Clip(double minX, double minY, double maxX, double maxY, double x1, double y1, double x2,
          double y2, double& outX1, double& outY1, double& outX2, double& outY2) {
  int code1 = OutCode(x1, y1, minX, minY, maxX, maxY);
  int code2 = OutCode(x2, y2, minX, minY, maxX, maxY);
  // Every step puts one end onto a side line; a few steps settle any finite segment. The cap
  // only ends the walk for coordinates that rounding keeps pushing off a side.
  for (int step = 0; (code1 | code2) != 0; ++step) {
    // A shared bit means both ends lie beyond the same side. This may show only after a move: in a
    // rectangle from 0 to 10, (-4, 8) to (8, 20) starts with codes 4 and 1, the first end moves to
    // (0, 12) with code 1, and the segment is rejected.
    if ((code1 & code2) != 0 || step == 16) return false;
    const int code = code1 != 0 ? code1 : code2;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double x = 0.0;
    double y = 0.0;
    // No divisor below is zero: the chosen end is beyond this side and the other end is not, or
    // the shared-bit test would have returned, so the two differ in that coordinate.
    if ((code & kBelow) != 0) {
      y = minY;
      x = x1 + (minY - y1) * dx / dy;
    } else if ((code & kAbove) != 0) {
      y = maxY;
      x = x1 + (maxY - y1) * dx / dy;
    } else if ((code & kRight) != 0) {
      x = maxX;
      y = y1 + (maxX - x1) * dy / dx;
    } else {
      x = minX;
      y = y1 + (minX - x1) * dy / dx;
    }
    if (code == code1) {
      x1 = x;
      y1 = y;
      code1 = OutCode(x1, y1, minX, minY, maxX, maxY);
    } else {
      x2 = x;
      y2 = y;
      code2 = OutCode(x2, y2, minX, minY, maxX, maxY);
    }
  }
  outX1 = x1;
  outY1 = y1;
  outX2 = x2;
  outY2 = y2;
  return true;
}

void ClipPolygonToRect(double minX, double minY, double maxX, double maxY,
                       const std::vector<QyGePoint2d>& input, std::vector<QyGePoint2d>& output) {
  if (input.size() < 3) return;
  const ClipEdge edges[4] = {
      ClipEdge(QyGePoint2d(maxX, minY), QyGePoint2d(minX, minY)),  // bottom: keeps y > minY
      ClipEdge(QyGePoint2d(maxX, maxY), QyGePoint2d(maxX, minY)),  // right: keeps x < maxX
      ClipEdge(QyGePoint2d(minX, maxY), QyGePoint2d(maxX, maxY)),  // top: keeps y < maxY
      ClipEdge(QyGePoint2d(minX, minY), QyGePoint2d(minX, maxY)),  // left: keeps x > minX
  };
  // The copy is taken before output is cleared, which is what lets input and output be the same
  // vector.
  std::vector<QyGePoint2d> first(input);
  std::vector<QyGePoint2d> second;
  output.clear();
  // The buffers swap roles on each pass; after an even number of passes the result is back in
  // first.
  ClipPolygonByHalfPlane(edges[0], first, second);
  ClipPolygonByHalfPlane(edges[1], second, first);
  ClipPolygonByHalfPlane(edges[2], first, second);
  ClipPolygonByHalfPlane(edges[3], second, first);
  output.insert(output.end(), first.begin(), first.end());
}

bool RegionClip(std::vector<QyGePoint2d>& points, double minX, double minY, double maxX,
                double maxY) {
  if (points.size() < 3) return false;
  std::vector<QyGePoint2d> clipped;
  ClipPolygonToRect(minX, minY, maxX, maxY, points, clipped);
  if (clipped.size() < 3) return false;
  points = std::move(clipped);
  return true;
}

bool PointOnLine(double x1, double y1, double x2, double y2, double px, double py, double tol) {
  // Either order of the ends is accepted. This box, widened by tol, limits the match to the
  // segment's extent, which the height test below doesn't do by itself.
  const bool inX = (px >= x1 - tol && px <= x2 + tol) || (px >= x2 - tol && px <= x1 + tol);
  const bool inY = (py >= y1 - tol && py <= y2 + tol) || (py >= y2 - tol && py <= y1 + tol);
  if (!inX || !inY) return false;

  const QyGePoint2d p1(x1, y1), p2(x2, y2), p(px, py);
  const auto squared = [](const QyGePoint2d& a, const QyGePoint2d& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
  };
  const double h = squared(p1, p2);
  const double l = squared(p2, p);
  const double r = squared(p, p1);

  // The height onto the longest side is the smallest height of the triangle.
  QyGePoint2d start, end, vertex;
  // For (0, 0) to (10, 10) and the point (4, 6), h = 200 and l = r = 52, so the segment is the
  // base; t = 0.5 puts the foot at (5, 5), about 1.41 away, and a tol of 1 fails.
  if (h >= l && h >= r) {
    start = p1, end = p2, vertex = p;
  } else if (l >= r) {
    start = p2, end = p, vertex = p1;
  } else {
    start = p, end = p1, vertex = p2;
  }
  const double sx = end.x - start.x, sy = end.y - start.y;
  const double length2 = sx * sx + sy * sy;
  QyGePoint2d foot = start;
  // The longest side is zero when all three points coincide; the foot then stays at start instead
  // of being divided by zero.
  if (length2 > 0.0) {
    const double t = ((vertex.x - start.x) * sx + (vertex.y - start.y) * sy) / length2;
    foot = QyGePoint2d(start.x + t * sx, start.y + t * sy);
  }
  return vertex.distanceTo(foot) <= tol;
}

bool PointInPolyline(const std::vector<QyGePoint2d>& points, double x, double y) {
  const size_t count = points.size();
  if (count < 3) return false;
  bool inside = false;
  for (size_t i = 0, j = count - 1; i < count; j = i++) {
    const QyGePoint2d& pi = points[i];
    const QyGePoint2d& pj = points[j];
    // Half-open in y, so a vertex level with the point is not counted twice and horizontal edges,
    // which would divide by zero, are skipped. Only crossings to the right of the point flip the
    // parity: in a square from 0 to 10, a point on the left side is inside and one on the right
    // side is not.
    if ((pi.y <= y && y < pj.y) || (pj.y <= y && y < pi.y)) {
      if (pi.x + (y - pi.y) * (pj.x - pi.x) / (pj.y - pi.y) > x) inside = !inside;
    }
  }
  return inside;
}

// The inputs are read again for the maximum after minPoint is written, so minPoint must not be one
// of the four points.
void GetOrthoBound(const QyGePoint2d& p1, const QyGePoint2d& p2, const QyGePoint2d& p3,
                   const QyGePoint2d& p4, QyGePoint2d& minPoint, QyGePoint2d& maxPoint) {
  minPoint.x = std::min(std::min(p1.x, p2.x), std::min(p3.x, p4.x));
  minPoint.y = std::min(std::min(p1.y, p2.y), std::min(p3.y, p4.y));
  maxPoint.x = std::max(std::max(p1.x, p2.x), std::max(p3.x, p4.x));
  maxPoint.y = std::max(std::max(p1.y, p2.y), std::max(p3.y, p4.y));
}

void GetOrthoBound(const QyGePoint3d& p1, const QyGePoint3d& p2, const QyGePoint3d& p3,
                   const QyGePoint3d& p4, QyGePoint3d& minPoint, QyGePoint3d& maxPoint) {
  minPoint.x = std::min(std::min(p1.x, p2.x), std::min(p3.x, p4.x));
  minPoint.y = std::min(std::min(p1.y, p2.y), std::min(p3.y, p4.y));
  maxPoint.x = std::max(std::max(p1.x, p2.x), std::max(p3.x, p4.x));
  maxPoint.y = std::max(std::max(p1.y, p2.y), std::max(p3.y, p4.y));
}

}  // namespace KvT
