// The nearest point of a polyline, with and without its ends extended: a table of points
// against open and closed outlines with and without arcs, random straight outlines against
// python3-shapely, and the line and arc, which extend in their own way.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/tests/CurveTestSupport.h"

namespace {

using PolylineNearest = CurveTest;

struct V {
  double x, y, bulge;
};

void Fill(QyDbPolyline& pl, const std::vector<V>& vertices, bool closed) {
  for (const V& v : vertices) pl.addVertexAt(QyGePoint2d(v.x, v.y), v.bulge);
  pl.setClosed(closed);
}

const std::vector<V> kBend = {{40, 0, 0}, {50, 0, 0}, {50, 10, 0}};
// Lower half circle about (5, 0), radius 5.
const std::vector<V> kOneArc = {{0, 0, 1}, {10, 0, 0}};
// Straight, then the lower half circle about (15, 0), radius 5.
const std::vector<V> kArcLast = {{0, 0, 0}, {10, 0, 1}, {20, 0, 0}};
// Straight, the same half circle, then straight up.
const std::vector<V> kArcInside = {{0, 0, 0}, {10, 0, 1}, {20, 0, 0}, {20, 10, 0}};
// The lower half circle about (5, 0), then straight up.
const std::vector<V> kArcFirst = {{0, 0, 1}, {10, 0, 0}, {10, 10, 0}};
// A square whose top is the upper half circle about (5, 10), radius 5.
const std::vector<V> kDome = {{0, 0, 0}, {10, 0, 0}, {10, 10, 1}, {0, 10, 0}};

struct Case {
  const char* what;
  const std::vector<V>* outline;
  bool closed;
  double px, py;
  bool extend;
  double x, y;
};

// A straight end extends 1e10 along its segment; the feet within 10 units of the end vertices
// (which the parameter tolerance of a 1e10 segment would take for the vertex) are exact. An arc
// end extends round its circle; a closed outline never extends.
TEST_F(PolylineNearest, NearestPointsWithAndWithoutExtension) {
  const double r13 = std::sqrt(13.0), r68 = std::sqrt(68.0);
  const Case cases[] = {
      {"foot on the last segment near its start", &kBend, false, 55, 5, true, 50, 5},
      {"the same unextended", &kBend, false, 55, 5, false, 50, 5},
      {"foot on the first segment near its end", &kBend, false, 45, 1, true, 45, 0},
      {"foot near the last vertex", &kBend, false, 50.5, 9.99, true, 50, 9.99},
      {"the corner", &kBend, false, 52, -3, true, 50, 0},
      {"before the start", &kBend, false, 30, 1, true, 30, 0},
      {"before the start unextended", &kBend, false, 30, 1, false, 40, 0},
      {"after the end", &kBend, false, 51, 30, true, 50, 30},
      {"after the end unextended", &kBend, false, 51, 30, false, 50, 10},
      {"far before the start", &kBend, false, -1e9, 7, true, -1e9, 0},
      {"closed: never extended", &kBend, true, 30, -1, true, 40, 0},
      {"closed: last segment", &kBend, true, 55, 5, true, 50, 5},
      {"one arc: round its circle", &kOneArc, false, 7, 3, true, 5 + 10 / r13, 15 / r13},
      {"one arc unextended", &kOneArc, false, 7, 3, false, 10, 0},
      {"one arc: on the arc", &kOneArc, false, 5, -8, true, 5, -5},
      {"arc end: round its circle", &kArcLast, false, 17, 8, true, 15 + 10 / r68, 40 / r68},
      {"arc end unextended", &kArcLast, false, 17, 8, false, 20, 0},
      {"arc end: straight start", &kArcLast, false, -5, 2, true, -5, 0},
      {"arc end: straight start unextended", &kArcLast, false, -5, 2, false, 0, 0},
      {"arc inside: last segment near its start", &kArcInside, false, 25, 5, true, 20, 5},
      {"arc inside: after the end", &kArcInside, false, 21, 40, true, 20, 40},
      {"arc inside: after the end unextended", &kArcInside, false, 21, 40, false, 20, 10},
      {"arc start: round its circle", &kArcFirst, false, 5, 3, true, 5, 5},
      {"arc start unextended", &kArcFirst, false, 5, 3, false, 10, 3},
      {"arc start: straight end near its start", &kArcFirst, false, 15, 5, true, 10, 5},
      {"closed dome: the arc", &kDome, true, 5, 20, true, 5, 15},
      {"closed dome: a corner", &kDome, true, -3, -3, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QyDbPolyline pl;
    Fill(pl, *c.outline, c.closed);
    QyGePoint3d nearest(0, 0, 4);
    ASSERT_EQ(pl.getClosestPointTo(QyGePoint3d(c.px, c.py, 0), nearest, c.extend), Qycore::eOk);
    ExpectPoint(nearest, c.x, c.y, 4);
  }

  // No outline: 3 either way, the result untouched.
  QyDbPolyline lone;
  Fill(lone, {{1, 1, 0}, {1, 1, 0}}, false);
  QyGePoint3d untouched(7, 8, 9);
  EXPECT_EQ(lone.getClosestPointTo(QyGePoint3d(0, 0, 0), untouched, true), Qycore::eInvalidInput);
  ExpectPoint(untouched, 7, 8, 9);
}

bool HaveShapely() {
  return access("/usr/bin/python3", X_OK) == 0 &&
         std::system("/usr/bin/python3 -c 'import shapely' >/dev/null 2>&1") == 0;
}

std::string Num(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// Random straight outlines, open and closed, and points all round them and close to the end
// vertices, with extension on and off. shapely measures the nearest point as
// interpolate(project(point)) on the same line string; for an extended outline its straight
// ends are lengthened by 1e4 instead of 1e10, which gives the same nearest points for points
// this close to the outline and keeps shapely's own arithmetic exact enough. A nearest point is
// checked by its distance and by lying on the line string, so that ties cannot fail the test.
TEST_F(PolylineNearest, StraightOutlinesAgreeWithShapely) {
  if (!HaveShapely()) GTEST_SKIP() << "Debian's python3 with python3-shapely is needed";
  std::mt19937_64 random(20261229);
  std::uniform_real_distribution<double> coord(-10, 10), around(-30, 30), near(-10, 10);
  std::uniform_int_distribution<int> count(2, 6), coin(0, 3);
  std::string cases;
  for (int i = 0; i < 400; ++i) {
    QyDbPolyline pl;
    const int n = count(random);
    for (int k = 0; k < n; ++k) pl.addVertexAt(QyGePoint2d(coord(random), coord(random)));
    pl.setClosed(n > 2 && coin(random) == 0);
    std::string outline = std::to_string(n) + " " + (pl.isClosed() ? "1" : "0");
    for (int k = 0; k < n; ++k) {
      QyGePoint2d p;
      pl.getPointAt(static_cast<unsigned int>(k), p);
      outline += " " + Num(p.x) + " " + Num(p.y);
    }
    for (int j = 0; j < 6; ++j) {
      QyGePoint2d base(0, 0);
      if (j >= 2) pl.getPointAt(j % 2 == 0 ? 0 : static_cast<unsigned int>(n - 1), base);
      const double range = j >= 2 ? 1 : 0;
      const QyGePoint3d p(range * base.x + (j >= 2 ? near(random) : around(random)),
                          range * base.y + (j >= 2 ? near(random) : around(random)), 0);
      for (const bool extend : {false, true}) {
        QyGePoint3d ours;
        ASSERT_EQ(pl.getClosestPointTo(p, ours, extend), Qycore::eOk);
        cases += outline + " " + (extend ? "1" : "0") + " " + Num(p.x) + " " + Num(p.y) + " " +
                 Num(ours.x) + " " + Num(ours.y) + "\n";
      }
    }
  }
  const std::string script = R"(
import math, sys
from shapely.geometry import LineString, Point
bad = 0
def lengthen(a, b, far):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    return (b[0] + far * dx / length, b[1] + far * dy / length)
for line in open(sys.argv[1]):
    f = [float(v) for v in line.split()]
    n, closed = int(f[0]), f[1] == 1
    pts = [(f[2 + 2 * k], f[3 + 2 * k]) for k in range(n)]
    extend, px, py, ox, oy = f[2 + 2 * n] == 1, *f[3 + 2 * n:]
    if closed:
        pts.append(pts[0])
    elif extend:
        pts[0] = lengthen(pts[1], pts[0], 1e4)
        pts[-1] = lengthen(pts[-2], pts[-1], 1e4)
    ls = LineString(pts)
    p = Point(px, py)
    theirs = ls.interpolate(ls.project(p))
    gap = abs(p.distance(Point(ox, oy)) - p.distance(theirs))
    off = ls.distance(Point(ox, oy))
    if gap > 1e-9 or off > 1e-9:
        bad += 1
        if bad < 5:
            print("mismatch", line.strip(), theirs.x, theirs.y, gap, off)
sys.exit(1 if bad else 0)
)";
  EXPECT_EQ(RunPythonOnCases(script, cases), 0);
}

// The line extends 1e11 along its own parameter and the arc to its full circle: their feet
// near the ends are exact as well.
TEST_F(PolylineNearest, LinesAndArcsExtendWithoutLosingPrecision) {
  const QyDbLine line(QyGePoint3d(50, 0, 0), QyGePoint3d(50, 10, 0));
  struct LineCase {
    double px, py;
    bool extend;
    double x, y;
  };
  for (const LineCase& c : std::initializer_list<LineCase>{{55, 5, true, 50, 5},
                                                           {51, 0.001, true, 50, 0.001},
                                                           {49, -3, true, 50, -3},
                                                           {49, -3, false, 50, 0},
                                                           {52, 9.99, true, 50, 9.99},
                                                           {52, 1e9, true, 50, 1e9}}) {
    SCOPED_TRACE(testing::Message() << c.px << " " << c.py << " " << c.extend);
    QyGePoint3d nearest;
    ASSERT_EQ(line.getClosestPointTo(QyGePoint3d(c.px, c.py, 0), nearest, c.extend), Qycore::eOk);
    ExpectPointXY(nearest, c.x, c.y);
  }
  // The arc from 0 to pi/2 about the origin, radius 10.
  const QyDbArc arc(QyGePoint3d(0, 0, 0), 10, 0, std::numbers::pi / 2);
  QyGePoint3d nearest;
  ASSERT_EQ(arc.getClosestPointTo(QyGePoint3d(20, -0.001, 0), nearest, true), Qycore::eOk);
  const double h = std::hypot(20, 0.001);
  ExpectPointXY(nearest, 10 * 20 / h, 10 * -0.001 / h);
  ASSERT_EQ(arc.getClosestPointTo(QyGePoint3d(20, -0.001, 0), nearest, false), Qycore::eOk);
  ExpectPointXY(nearest, 10, 0);
}

}  // namespace
