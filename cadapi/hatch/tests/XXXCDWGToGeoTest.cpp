// Boundary entities of a drawing turned into curve-library paths: each converted class, the
// polyline's segments, and what is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/hatch/tests/HatchTestStart.h"
#include "cadapi/hatch/XXXCDWGToGeo.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "geometry/curves/Curve.h"
#include "geometry/curves/GeoObjectArray.h"
#include "geometry/curves/Path.h"

namespace {

// Gives each test its own database and its own array of paths. A test builds an entity, Add stores
// it in model space and returns its id, and Convert turns that id into a path whose curves are
// then measured. Expected values are worked out by hand from the geometry, so a wrong direction or
// sweep shows up as a wrong point or length.
class DWGToGeo : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Hatch();
    db = std::make_unique<QyDbDatabase>();
  }
  void TearDown() override { db.reset(); }

  // Appends the entity to model space and closes it.
  QyDbObjectId Add(QyDbEntity* entity) {
    // The opener closes model space when it goes out of scope. The new entity belongs to the
    // database once appended, so callers keep only the id and never delete the pointer.
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    EXPECT_EQ(space.openStatus(), Qycore::eOk);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Qycore::eOk);
    entity->close();
    return id;
  }

  // Converts the entity; the path it gave, or null.
  CPath* Convert(const QyDbObjectId& id, int32_t expected = 0) {
    // The array keeps the paths of earlier conversions in the same test, so the check is on growth
    // by one, not on a fixed count.
    const int before = paths.Count();
    EXPECT_EQ(XXXCDWGToGeo().Convert(id, paths), expected);
    if (expected != 0) {
      // A refused entity must leave the array as it was, with no half-built path appended.
      EXPECT_EQ(paths.Count(), before);
      return nullptr;
    }
    EXPECT_EQ(paths.Count(), before + 1);
    // EXPECT_EQ does not stop the test, so the count is tested again before the new element is
    // read. A failed conversion then gives null, which the callers catch with ASSERT_NE.
    return paths.Count() > before ? static_cast<CPath*>(paths.GetAt(before)) : nullptr;
  }

  static C3Point Start(const CCurve* curve) {
    C3Point p;
    curve->StartPoint(p);
    return p;
  }
  static C3Point End(const CCurve* curve) {
    C3Point p;
    curve->EndPoint(p);
    return p;
  }
  static void ExpectAt(const C3Point& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    // Z is compared exactly, because a flattened point must have a plain 0 and not merely a small
    // value.
    EXPECT_EQ(p.z, 0);
  }

  std::unique_ptr<QyDbDatabase> db;
  CGeoObjectArray paths;
};

TEST_F(DWGToGeo, ALineLosesItsZ) {
  CPath* path = Convert(Add(new QyDbLine(QyGePoint3d(1, 2, 5), QyGePoint3d(4, 6, -3))));
  ASSERT_NE(path, nullptr);
  ASSERT_EQ(path->Count(), 1);
  EXPECT_EQ(path->GetAt(0)->Kind(), kCurveSegment);
  ExpectAt(Start(path->GetAt(0)), 1, 2);
  ExpectAt(End(path->GetAt(0)), 4, 6);
}

TEST_F(DWGToGeo, AnArcOverZeroDegreesRunsCounterClockwiseThroughIt) {
  // The start angle is larger than the end angle, so the sweep is 20 degrees through zero, not 340
  // degrees back. With radius 2 the length is 2 * 20 * pi / 180, about 0.698.
  CPath* path = Convert(Add(new QyDbArc(QyGePoint3d(1, 1, 2), 2, 350 * std::numbers::pi / 180,
                                        10 * std::numbers::pi / 180)));
  ASSERT_NE(path, nullptr);
  ASSERT_EQ(path->Count(), 1);
  const CCurve* arc = path->GetAt(0);
  EXPECT_EQ(arc->Kind(), kCurveEllipArc);
  double length = 0;
  arc->GetLength(&length);
  EXPECT_NEAR(length, 2 * 20 * std::numbers::pi / 180, 1e-9);
  C3Point mid;
  // Halfway through the sweep the angle is 0, which puts the point at (1 + 2, 1) = (3, 1). An arc
  // going the long way round would give (-1, 1).
  arc->EvalPoint(0.5 * (arc->StartParam() + arc->EndParam()), mid);
  ExpectAt(mid, 3, 1);
  ExpectAt(Start(arc), 1 + 2 * std::cos(-10 * std::numbers::pi / 180),
           1 + 2 * std::sin(-10 * std::numbers::pi / 180));
}

TEST_F(DWGToGeo, PolylineSegmentsFollowTheBulgesAndSkipCoincidentVertices) {
  auto* polyline = new QyDbPolyline();
  polyline->addVertexAt(QyGePoint2d(0, 0), 0);
  // A bulge is the tangent of a quarter of the sweep, so 1 means 180 degrees. The chord to (4, 2)
  // is 2 long, giving centre (4, 1), radius 1, length pi and midpoint (5, 1).
  polyline->addVertexAt(QyGePoint2d(4, 0), 1);
  polyline->addVertexAt(QyGePoint2d(4, 2), 0);
  polyline->addVertexAt(QyGePoint2d(4, 2), 0);  // no segment to itself
  polyline->setClosed(true);
  CPath* path = Convert(Add(polyline));
  ASSERT_NE(path, nullptr);
  // Four vertices in a closed polyline make four spans. The one between the two equal vertices is
  // dropped, leaving line, arc and closing line.
  ASSERT_EQ(path->Count(), 3);
  EXPECT_EQ(path->GetAt(0)->Kind(), kCurveSegment);
  EXPECT_EQ(path->GetAt(1)->Kind(), kCurveEllipArc);
  EXPECT_EQ(path->GetAt(2)->Kind(), kCurveSegment);
  // The half circle from (4, 0) to (4, 2) bulges to the right (counter-clockwise).
  double length = 0;
  path->GetAt(1)->GetLength(&length);
  EXPECT_NEAR(length, std::numbers::pi, 1e-9);
  C3Point mid;
  const CCurve* arc = path->GetAt(1);
  arc->EvalPoint(0.5 * (arc->StartParam() + arc->EndParam()), mid);
  ExpectAt(mid, 5, 1);
  ExpectAt(Start(path->GetAt(2)), 4, 2);
  ExpectAt(End(path->GetAt(2)), 0, 0);
  EXPECT_TRUE(path->IsClosed());
}

TEST_F(DWGToGeo, CirclesEllipsesAndSplinesBecomeOneCurve) {
  CPath* circle = Convert(Add(new QyDbCircle(QyGePoint3d(1, 2, 3), QyGeVector3d(0, 0, 1), 3)));
  ASSERT_NE(circle, nullptr);
  ASSERT_EQ(circle->Count(), 1);
  double length = 0;
  circle->GetAt(0)->GetLength(&length);
  EXPECT_NEAR(length, 6 * std::numbers::pi, 1e-9);
  EXPECT_TRUE(circle->IsClosed());

  // The minor direction is the normal crossed with the major axis: (0, 0, 1) x (0, 4, 0) points
  // along -X, and the ratio 0.5 makes it 2 long.
  CPath* ellipse = Convert(Add(new QyDbEllipse(QyGePoint3d(0, 0, 0), QyGeVector3d(0, 0, 1),
                                               QyGeVector3d(0, 4, 0), 0.5, 0, std::numbers::pi)));
  ASSERT_NE(ellipse, nullptr);
  ASSERT_EQ(ellipse->Count(), 1);
  const CCurve* arc = ellipse->GetAt(0);
  EXPECT_EQ(arc->Kind(), kCurveEllipArc);
  // Major axis along +Y, minor radius 2 along -X: half of it from (0, 4) to (0, -4) via (-2, 0).
  ExpectAt(Start(arc), 0, 4);
  ExpectAt(End(arc), 0, -4);
  C3Point mid;
  arc->EvalPoint(0.5 * (arc->StartParam() + arc->EndParam()), mid);
  ExpectAt(mid, -2, 0);

  auto* spline = new QyDbSpline();
  QyArray<QyGePoint3d> points;
  points.append(QyGePoint3d(0, 0, 1));
  points.append(QyGePoint3d(1, 2, 1));
  points.append(QyGePoint3d(3, 2, 1));
  points.append(QyGePoint3d(4, 0, 1));
  QyArray<double> knots, weights;
  // Four control points of degree 3 need 4 + 3 + 1 = 8 knots. Repeating each end knot four times
  // makes the curve begin and end exactly on its first and last control points, which the end
  // checks rely on.
  for (double k : {0, 0, 0, 0, 1, 1, 1, 1}) knots.append(k);
  ASSERT_EQ(spline->setNurbsData(3, false, false, false, points, knots, weights, 0, 0),
            Qycore::eOk);
  CPath* nurbs = Convert(Add(spline));
  ASSERT_NE(nurbs, nullptr);
  ASSERT_EQ(nurbs->Count(), 1);
  EXPECT_EQ(nurbs->GetAt(0)->Kind(), kCurveNURBS);
  ExpectAt(Start(nurbs->GetAt(0)), 0, 0);
  ExpectAt(End(nurbs->GetAt(0)), 4, 0);
}

TEST_F(DWGToGeo, RefusesWhatItCannotConvert) {
  auto* single = new QyDbPolyline();
  single->addVertexAt(QyGePoint2d(0, 0), 0);
  // A polyline with a single vertex has no segment and gets its own code, 2100. The spline without
  // data, the point and the null id all give -1.
  Convert(Add(single), 2100);
  Convert(Add(new QyDbSpline()), -1);
  Convert(Add(new QyDbPoint(QyGePoint3d(1, 1, 0))), -1);
  Convert(QyDbObjectId(), -1);
}

}  // namespace
