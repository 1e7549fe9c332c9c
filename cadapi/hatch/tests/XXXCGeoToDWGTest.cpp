// Curve-library loops written into a hatch: polyline loops for straight and circular curves,
// edge loops otherwise, and the edges' geometry against the curves they came from.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "cadapi/hatch/tests/HatchTestStart.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/hatch/XXXCGeoToDWG.h"
#include "geometry/api/QyGeInterval.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/Line.h"
#include "geometry/curves/NURBS.h"
#include "geometry/curves/Path.h"
#include "geometry/curves/PointArray.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/UnboundedLine.h"

namespace {

class GeoToDWG : public ::testing::Test {
 protected:
  void SetUp() override { KvTestStart::Hatch(); }
};

// The base of the hatch's edge curves in this family.
#ifdef KV_SERVER_FAMILY
using EdgeCurve = QyOd::QyGeCurve2d;
#else
using EdgeCurve = QyGeCurve2d;
#endif

// The edge's points at the ends of its interval.
void EdgeEnds(const EdgeCurve& edge, QyGePoint2d& a, QyGePoint2d& b) {
  QyGeInterval interval;
  edge.getInterval(interval);
  a = edge.evalPoint(interval.lowerBound());
  b = edge.evalPoint(interval.upperBound());
}

TEST_F(GeoToDWG, StraightAndCircularLoopsBecomePolylineLoops) {
  // Four sides, one of them a trimmed straight curve that does not start at its origin.
  CPath loop;
  loop.AddCurve(new CLine(C3Point(0, 0), C3Point(4, 0)), 1);
  loop.AddCurve(new CUnboundedLine(C3Point(4, -2), C3Point(0, 1), 2.0, 5.0), 1);
  loop.AddCurve(new CLine(C3Point(4, 3), C3Point(0, 3)), 1);
  GeoStatus st = kGeoOk;
  loop.AddCurve(new CEllipArc(C3Point(0, 3), C3Point(0, 0), 1.0, &st), 1);
  ASSERT_EQ(st, kGeoOk);
  loop.UpdateDomain();
  QyDbHatch hatch;
  ASSERT_EQ(XXXCGeoToDWG::AppendHatchLoop(loop, 5, &hatch), 0);
  ASSERT_EQ(hatch.numLoops(), 1);
  int32_t type = 0;
  QyArray<QyGePoint2d> vertices;
  QyArray<double> bulges;
  ASSERT_EQ(hatch.getLoopAt(0, type, vertices, bulges), Qycore::eOk);
  EXPECT_EQ(type, 7);
  ASSERT_EQ(vertices.length(), 4);
  const double expected[4][3] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(vertices[i].x, expected[i][0], 1e-12) << i;
    EXPECT_NEAR(vertices[i].y, expected[i][1], 1e-12) << i;
    EXPECT_NEAR(bulges[i], expected[i][2], 1e-12) << i;
  }
}

TEST_F(GeoToDWG, OtherLoopsBecomeEdgeLoopsThatFollowTheCurves) {
  // An elliptical arc closed by a line, a clockwise circular arc, and a spline.
  CPath loop;
  loop.AddCurve(new CEllipArc(C3Point(0, 0), C3Point(6, 0), C3Point(0, 3), 0, std::numbers::pi), 1);
  GeoStatus st = kGeoOk;
  loop.AddCurve(new CEllipArc(C3Point(-6, 0), C3Point(-2, 0), -0.5, &st), 1);
  ASSERT_EQ(st, kGeoOk);
  CRealArray knots;
  for (double k : {0, 0, 0, 1, 1, 1}) knots.Append(k);
  CPointArray points;
  points.Append(C3Point(-2, 0));
  points.Append(C3Point(2, -3));
  points.Append(C3Point(6, 0));
  CNURBS* spline = nullptr;
  ASSERT_EQ(CNURBS::FromDefinition(2, knots, points, nullptr, &spline), kGeoOk);
  loop.AddCurve(spline, 1);
  loop.UpdateDomain();

  QyDbHatch hatch;
  ASSERT_EQ(XXXCGeoToDWG::AppendHatchLoop(loop, 1, &hatch), 0);
  int32_t type = 0;
  QyArray<void*> edges;
  QyArray<int> edgeTypes;
  ASSERT_EQ(hatch.getLoopAt(0, type, edges, edgeTypes), Qycore::eOk);
  EXPECT_EQ(type, 1);
  ASSERT_EQ(edges.length(), 3);
  EXPECT_EQ(edgeTypes[0], 3);
  EXPECT_EQ(edgeTypes[1], 2);
  EXPECT_EQ(edgeTypes[2], 4);
  for (int i = 0; i < 3; ++i) {
    const CCurve* curve = loop.GetAt(i);
    C3Point from, to, mid;
    curve->StartPoint(from);
    curve->EndPoint(to);
    const auto* edge = static_cast<const EdgeCurve*>(edges[i]);
    QyGePoint2d a, b;
    EdgeEnds(*edge, a, b);
    // A clockwise arc is kept counter-clockwise in absolute angles: its ends swap.
    if (edgeTypes[i] == 2 && std::hypot(a.x - from.x, a.y - from.y) > 1e-6) std::swap(a, b);
    EXPECT_NEAR(a.x, from.x, 1e-9) << i;
    EXPECT_NEAR(a.y, from.y, 1e-9) << i;
    EXPECT_NEAR(b.x, to.x, 1e-9) << i;
    EXPECT_NEAR(b.y, to.y, 1e-9) << i;
  }
  // The clockwise arc of bulge -0.5 from (-6, 0) to (-2, 0) rises above the axis, as the curve
  // it came from does.
  const auto* arc = static_cast<const KvHatchEdge::CircArc*>(edges[1]);
  QyGeInterval interval;
  arc->getInterval(interval);
  const QyGePoint2d middle = arc->evalPoint(0.5 * (interval.lowerBound() + interval.upperBound()));
  C3Point curveMiddle;
  loop.GetAt(1)->EvalPoint(0.5 * (loop.GetAt(1)->StartParam() + loop.GetAt(1)->EndParam()),
                           curveMiddle);
  EXPECT_NEAR(curveMiddle.y, 1, 1e-9);
  EXPECT_NEAR(middle.x, -4, 1e-9);
  EXPECT_NEAR(middle.y, 1, 1e-9);
}

TEST_F(GeoToDWG, ANonCircularArcWithNoRadiusIsRefused) {
  CPath loop;
  loop.AddCurve(new CEllipArc(C3Point(0, 0), C3Point(6, 0), C3Point(0, 1e-7), 0, 1), 1);
  QyDbHatch hatch;
  EXPECT_EQ(XXXCGeoToDWG::AppendHatchLoop(loop, 1, &hatch), -1);
  EXPECT_EQ(hatch.numLoops(), 0);
}

}  // namespace
