// The stretch of a curve between two of its points, on a line, an arc and a polyline of an
// ezdxf drawing: each pair of places (an end, inside) and both orders of two inner points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbLine.h"
#include "plugins/sampleapp/KvCurveStretch.h"
#include "plugins/sampleapp/tests/PathTestSupport.h"

namespace {

// Asks CurveStretchBetween for the piece of a drawn curve between two points and measures the
// entity it returns: its ends, its length and whether it is a line. A point close to an end counts
// as that end, so 0.5 and 99.2 on the line of length 100 give the whole line. Two points close to
// the same end give a straight line between the points themselves, on an arc too. The ends are
// compared either way round, so the direction of the stretch is left open.
struct StretchCase {
  const char* what;
  const char* curve;
  QyGePoint3d a, b;
  bool straight;         // the stretch is a line
  QyGePoint3d from, to;  // the stretch's ends, either way round
  double length;
};

class CurveStretch : public PathDrawingTest {};

TEST_F(CurveStretch, TheStretchRunsBetweenThePointsAlongTheCurve) {
  // Each curve gets a name here, by which the cases find it again through Id.
  Draw(R"PY(
    line('line', (0, 0), (100, 0))
    names['arc'] = msp.add_arc((0, 0), 50, 0, 90).dxf.handle
    names['poly'] = msp.add_lwpolyline([(0, 0), (50, 0), (50, 50)]).dxf.handle
  )PY");
  const double r = 50, pi = std::numbers::pi;
  // The point of the arc at an angle in degrees, counted from (50, 0) about the centre (0, 0).
  auto onArc = [&](double degrees) {
    return QyGePoint3d(r * std::cos(degrees * pi / 180), r * std::sin(degrees * pi / 180), 0);
  };
  // The lengths tell the right piece from a short cut: round the corner from (40, 0) to (50, 10)
  // is 10 + 10 = 20, while the straight way is about 14.14. Between 30 and 60 degrees the arc
  // measures 50 * pi / 6, about 26.18.
  const StretchCase cases[] = {
      {"start and end: the whole line",
       "line",
       {0.5, 0, 0},
       {99.2, 0, 0},
       true,
       {0, 0, 0},
       {100, 0, 0},
       100},
      {"end and start: the whole line",
       "line",
       {100, 0, 0},
       {0, 0, 0},
       true,
       {0, 0, 0},
       {100, 0, 0},
       100},
      {"both at the start: a short line",
       "line",
       {0.2, 0, 0},
       {0.9, 0, 0},
       true,
       {0.2, 0, 0},
       {0.9, 0, 0},
       0.7},
      {"the start and a point inside",
       "line",
       {0, 0, 0},
       {30, 0, 0},
       true,
       {0, 0, 0},
       {30, 0, 0},
       30},
      {"the end and a point inside",
       "line",
       {100, 0, 0},
       {30, 0, 0},
       true,
       {30, 0, 0},
       {100, 0, 0},
       70},
      {"inside and the end", "line", {30, 0, 0}, {100, 0, 0}, true, {30, 0, 0}, {100, 0, 0}, 70},
      {"two inner points", "line", {20, 0, 0}, {70, 0, 0}, true, {20, 0, 0}, {70, 0, 0}, 50},
      {"two inner points the other way",
       "line",
       {70, 0, 0},
       {20, 0, 0},
       true,
       {20, 0, 0},
       {70, 0, 0},
       50},
      {"both at an arc's start: a short line", "arc", onArc(0), onArc(1), true, onArc(0), onArc(1),
       onArc(0).distanceTo(onArc(1))},
      {"an arc between two inner points the other way", "arc", onArc(60), onArc(30), false,
       onArc(30), onArc(60), r * pi / 6},
      {"an arc from its start", "arc", onArc(0), onArc(45), false, onArc(0), onArc(45), r * pi / 4},
      {"a polyline round its corner",
       "poly",
       {40, 0, 0},
       {50, 10, 0},
       false,
       {40, 0, 0},
       {50, 10, 0},
       20},
  };
  // Wide enough for the rounding of the sines and cosines in onArc.
  const QyGeTol tol(1e-6);
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<QyDbEntity> stretch = sampleapp::CurveStretchBetween(c.a, c.b, Id(c.curve));
    auto* curve = QyDbCurve::cast(stretch.get());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(QyDbLine::cast(curve) != nullptr, c.straight);
    QyGePoint3d s, e;
    double end = 0, length = 0;
    ASSERT_EQ(curve->getStartPoint(s), Qycore::eOk);
    ASSERT_EQ(curve->getEndPoint(e), Qycore::eOk);
    ASSERT_EQ(curve->getEndParam(end), Qycore::eOk);
    // The distance along the curve at its end parameter is its full length, which works alike for
    // lines, arcs and polylines.
    ASSERT_EQ(curve->getDistAtParam(end, length), Qycore::eOk);
    EXPECT_TRUE((s.isEqualTo(c.from, tol) && e.isEqualTo(c.to, tol)) ||
                (s.isEqualTo(c.to, tol) && e.isEqualTo(c.from, tol)))
        << s.x << "," << s.y << " - " << e.x << "," << e.y;
    EXPECT_NEAR(length, c.length, 1e-6);
    // The stretch is not added to the drawing, so the unique_ptr is its only owner.
    EXPECT_EQ(curve->database(), nullptr);
  }
  // An id that is no curve gives none.
  EXPECT_EQ(sampleapp::CurveStretchBetween({0, 0, 0}, {1, 0, 0}, database->modelSpace()), nullptr);
}

}  // namespace
