// The polyline as planar geometry: collected points and bulges, area, transformation, explode.
#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbPolylineImp.h"
#include "cadapi/entities/tests/CurveTestSupport.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {

using PolylineGeometry = CurveTest;

// The bulge shapes the segment that starts at this vertex: it is the tangent of a quarter of the
// sweep, positive for counter-clockwise. So 0 is straight and 1 is a half circle.
struct V {
  double x, y, bulge;
};

void Fill(QyDbPolyline& pl, std::initializer_list<V> vertices, bool closed) {
  for (const V& v : vertices) pl.addVertexAt(QyGePoint2d(v.x, v.y), v.bulge);
  pl.setClosed(closed);
}

TEST_F(PolylineGeometry, CollectsMergedPointsAndStraightensOnlySmallSweeps) {
  QyDbPolyline pl;
  // The first two vertices coincide and are expected to merge into one point. That point takes the
  // bulge of the later vertex, 0.5, because the later one starts the segment that has a length.
  Fill(pl, {{0, 0, 0}, {0, 0, 0.5}, {10, 0, 0}}, false);
  QyArray<QyGePoint2d> points;
  QyArray<double> bulges;
  ASSERT_TRUE(pl.imp()->CollectVertices(points, bulges, 0, 0));
  ASSERT_EQ(points.length(), 2);
  EXPECT_EQ(bulges[0], 0.5);
  EXPECT_EQ(bulges[1], 0);

  // The limit is a sweep in radians, about 0.052. A bulge of 0.01 sweeps 4 * atan(0.01), about
  // 0.04, and is flattened to 0; 0.05 sweeps about 0.2 and stays.
  const double threeDegrees = 3 * KvBase::kPI / 180;
  struct Case {
    double bulge;
    bool straight;
  };
  // Sweeps of about 2.3, 11.4 and 359.9 degrees: the last used to compare as a tiny one.
  const Case cases[] = {{0.01, true}, {0.05, false}, {-0.01, true}, {std::tan(6.282 / 4), false}};
  for (const Case& c : cases) {
    QyDbPolyline arc;
    Fill(arc, {{0, 0, c.bulge}, {10, 0, 0}}, false);
    ASSERT_TRUE(arc.imp()->CollectVertices(points, bulges, threeDegrees, 0));
    EXPECT_EQ(bulges[0] == 0, c.straight) << c.bulge;
  }
  // A closed polyline ends with its first point again, the closing bulge on the last segment.
  QyDbPolyline closed;
  Fill(closed, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0.25}}, true);
  // The arrays still hold the results of the loop above. The count of 4 below holds because each
  // call refills them instead of appending.
  ASSERT_TRUE(closed.imp()->CollectVertices(points, bulges, 0, 0));
  ASSERT_EQ(points.length(), 4);
  EXPECT_TRUE(points[3].isEqualTo(QyGePoint2d(0, 0)));
  EXPECT_EQ(bulges[2], 0.25);
  EXPECT_EQ(bulges[3], 0);
}

TEST_F(PolylineGeometry, AreasOfSquaresArcsAndOpenOutlines) {
  // Half a disc of radius 5, about 39.27: what a bulge of 1 or -1 adds to or takes from the square
  // over a side of length 10.
  const double half = 25 * KvBase::kPI / 2;
  struct Case {
    const char* name;
    std::initializer_list<V> vertices;
    bool closed;
    double area;
  };
  // Areas are unsigned, so the clockwise square also gives 100. An open outline is measured as if
  // a straight line closed it: the L becomes a triangle of 50. The circle has no polygon area at
  // all, just its two half discs.
  const Case cases[] = {
      {"square", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true, 100},
      {"bulged out", {{0, 0, 1}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true, 100 + half},
      {"bulged in", {{0, 0, -1}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true, 100 - half},
      {"clockwise square", {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, true, 100},
      {"open L", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false, 50},
      {"circle", {{0, 0, 1}, {10, 0, 1}}, true, 25 * KvBase::kPI},
  };
  for (const Case& c : cases) {
    QyDbPolyline pl;
    Fill(pl, c.vertices, c.closed);
    double area = -1;
    ASSERT_EQ(pl.getArea(area), Qycore::eOk) << c.name;
    EXPECT_NEAR(area, c.area, 1e-9) << c.name;
  }
  QyDbPolyline point;
  Fill(point, {{3, 3, 0}, {3, 3, 0}, {3, 3, 0}}, true);
  // Starting from -1 shows that the call writes 0 even when it fails; a variable left untouched
  // would still hold -1.
  double area = -1;
  EXPECT_EQ(point.getArea(area), Qycore::eNotApplicable);
  EXPECT_EQ(area, 0);
}

TEST_F(PolylineGeometry, TransformationsKeepBulgesUnlessTheyMirror) {
  struct Case {
    const char* name;
    QyGeMatrix3d matrix;
    double sign;
  };
  QyGeMatrix3d stretch;
  stretch(0, 0) = 2;
  const Case cases[] = {
      {"move", QyGeMatrix3d::translation(QyGeVector3d(3, -4, 9)), 1},
      {"turn", QyGeMatrix3d::rotation(0.7, QyGeVector3d::kZAxis), 1},
      {"scale", QyGeMatrix3d::scaling(2.5, QyGePoint3d(1, 1, 0)), 1},
      {"stretch", stretch, 1},
      {"mirror", QyGeMatrix3d::mirroring(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 2, 0)), -1},
  };
  for (const Case& c : cases) {
    QyDbPolyline pl;
    Fill(pl, {{0, 0, 0.3}, {10, 0, 0}, {10, 10, -0.7}}, true);
    // Gives one vertex its own height, so the loop can check that neither the move by 9 in z nor
    // the scaling by 2.5 changes it.
    pl.setPointAt(1, QyGePoint3d(10, 0, 6));
    ASSERT_EQ(pl.transformBy(c.matrix), Qycore::eOk);
    double b0 = 0, b2 = 0;
    pl.getBulgeAt(0, b0);
    pl.getBulgeAt(2, b2);
    // Without a mirror the bulges must come through bit for bit, hence the exact comparison. A
    // mirror reverses the turning direction, so the sign flips, and a tolerance is allowed.
    if (c.sign > 0) {
      EXPECT_EQ(b0, 0.3) << c.name;
      EXPECT_EQ(b2, -0.7) << c.name;
    } else {
      EXPECT_NEAR(b0, -0.3, 1e-9) << c.name;
      EXPECT_NEAR(b2, 0.7, 1e-9) << c.name;
    }
    QyGePoint3d p, expected(10, 0, 0);
    expected.transformBy(c.matrix);
    pl.getPointAt(1, p);
    ExpectPoint(p, expected.x, expected.y, 6);  // the vertex z stays
  }
}

#ifndef KV_SERVER_FAMILY
TEST_F(PolylineGeometry, ExplodeAppendsLinesAndArcsToWhatTheArrayHeld) {
  QyDbPolyline pl;
  Fill(pl, {{0, 0, 1}, {10, 0, 0}, {10, 10, -0.5}}, true);
  OwnedCurves out;
  QyDbLine* kept = new QyDbLine();
  out.items.append(kept);
  ASSERT_EQ(pl.explode(out.items), Qycore::eOk);
  ASSERT_EQ(out.items.length(), 4);
  EXPECT_EQ(out.items[0], kept);
  // A bulge of 1 from (0, 0) to (10, 0) runs counter-clockwise through (5, -5). The centre is
  // therefore (5, 0), and the angles go from pi to 0.
  auto* half = QyDbArc::cast(static_cast<QyDbEntity*>(out.items[1]));
  ASSERT_NE(half, nullptr);
  ExpectPoint(half->center(), 5, 0, 0);
  EXPECT_NEAR(half->radius(), 5, 1e-12);
  EXPECT_NEAR(half->startAngle(), KvBase::kPI, 1e-12);
  EXPECT_NEAR(half->endAngle(), 0, 1e-12);
  auto* side = QyDbLine::cast(static_cast<QyDbEntity*>(out.items[2]));
  ASSERT_NE(side, nullptr);
  ExpectPoint(side->startPoint(), 10, 0, 0);
  ExpectPoint(side->endPoint(), 10, 10, 0);
  // The clockwise closing arc, turned counter-clockwise: from (0, 0) round to (10, 10).
  auto* closing = QyDbArc::cast(static_cast<QyDbEntity*>(out.items[3]));
  ASSERT_NE(closing, nullptr);
  QyGePoint3d s, e;
  closing->getStartPoint(s);
  closing->getEndPoint(e);
  ExpectPoint(s, 0, 0, 0, 1e-9);
  ExpectPoint(e, 10, 10, 0, 1e-9);

  // One vertex makes no segment, so the call fails and must leave the four entities already in the
  // array as they are.
  QyDbPolyline lone;
  Fill(lone, {{1, 1, 0}}, false);
  EXPECT_EQ(lone.explode(out.items), Qycore::eInvalidInput);
  EXPECT_EQ(out.items.length(), 4);
}
#endif

}  // namespace
