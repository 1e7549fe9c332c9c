// Compiled into the test programs of both families (the kit-based classes are one source).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/api/QyOdNames.h"
#include "geometry/api/MyGeCurve2d.h"
#include "geometry/api/QyGeCircArc2d.h"
#include "geometry/api/QyGeEllipArc2d.h"
#include "geometry/api/QyGeEntity2dImp.h"
#include "geometry/api/QyGeLinearEnt2d.h"
#include "geometry/api/QyGeNurbCurve2d.h"
#include "geometry/api/QyGePolyline2d.h"
#include "geometry/curves/Curve.h"
#include "geometry/kit/OdGeCircArc2d.h"
#include "geometry/kit/OdGePolyline2d.h"

// The server family compiles the kit-based classes, and these tests, under the QyOd names.
KV_KIT2D_BEGIN

namespace {

QyGePoint2d P(double x, double y) { return QyGePoint2d(x, y); }

void ExpectBox(const QyGeCurve2d& c, QyGePoint2d lo, QyGePoint2d hi, double tol = 1e-12) {
  QyGePoint2d a, b;
  c.orthoBoundBlock().getMinMaxPoints(a, b);
  EXPECT_NEAR(a.x, lo.x, tol);
  EXPECT_NEAR(a.y, lo.y, tol);
  EXPECT_NEAR(b.x, hi.x, tol);
  EXPECT_NEAR(b.y, hi.y, tol);
}

QyGeNurbCurve2d Cubic() {
  QyGeNurbCurve2d c;
  QyArray<QyGePoint2d> points;
  for (const auto& p : {P(0, 0), P(1, 2), P(3, 3), P(4, 0), P(6, 1)}) points.append(p);
  EXPECT_TRUE(c.set(points));
  return c;
}

QyGePolyline2d Polyline(std::initializer_list<QyGePoint2d> vertices,
                        std::initializer_list<double> bulges = {}) {
  QyArray<QyGePoint2d> v;
  for (const auto& p : vertices) v.append(p);
  QyGeKnotVector b;
  for (double x : bulges) b.append(x);
  return QyGePolyline2d(b, v);
}

}  // namespace

TEST(QyGeCurve2d, RoadsAndFailureValues) {
  bool ok = false;
  // The unbounded line evaluates through the kit.
  const QyGeLine2d line(P(1, 1), P(2, 1));
  EXPECT_EQ(line.evalPoint(-3, &ok), P(-2, 1));
  EXPECT_TRUE(ok);
  // Lengths to a parameter exist only on the library road.
  for (const QyGeCurve2d* c : std::initializer_list<const QyGeCurve2d*>{&line}) {
    ok = true;
    EXPECT_EQ(c->paramOfDis(1, &ok), 0);
    EXPECT_FALSE(ok);
  }
  const QyGeRay2d ray(P(0, 0), P(0, 2));
  ok = true;
  EXPECT_EQ(ray.paramOfDis(1, &ok), 0);
  EXPECT_FALSE(ok);
  const QyGeNurbCurve2d cubic = Cubic();
  ok = true;
  EXPECT_EQ(cubic.paramOfDis(1, &ok), 0);
  EXPECT_FALSE(ok);
  // The ray has a start point but no end point; the line neither.
  QyGePoint2d p(-1, -1);
  EXPECT_TRUE(ray.hasStartPoint(p));
  EXPECT_EQ(p, P(0, 0));
  EXPECT_FALSE(ray.hasEndPoint(p));
  EXPECT_FALSE(line.hasStartPoint(p));
  // A NURBS curve without a definition answers the failure values.
  const QyGeNurbCurve2d empty;
  ok = true;
  EXPECT_EQ(empty.evalPoint(0.5, &ok), P(0, 0));
  EXPECT_FALSE(ok);
  ok = true;
  EXPECT_EQ(empty.closestPointTo(P(1, 1), QyGeContext::gTol, &ok), P(0, 0));
  EXPECT_FALSE(ok);
  QyGeInterval interval;
  interval.set(4, 5);
  empty.getInterval(interval);
  EXPECT_EQ(interval.lowerBound(), 0);
  EXPECT_EQ(interval.upperBound(), 0);
  QyArray<QyGePoint2d> points;
  QyArray<double> params;
  empty.InnerGetSamplePoints(0.1, points, params);
  EXPECT_EQ(points.length(), 0);
}

TEST(QyGeCurve2d, MeasuresOnTheLibraryRoad) {
  const QyGeLineSeg2d seg(P(0, 0), P(10, 0));
  bool ok = false;
  // The length along the curve to the nearest point, not the straight distance.
  EXPECT_DOUBLE_EQ(seg.distanceTo(P(3, 4), QyGeContext::gTol, &ok), 3);
  EXPECT_TRUE(ok);
  QyGeInterval interval;
  seg.getInterval(interval);
  EXPECT_EQ(interval.lowerBound(), 0);
  EXPECT_EQ(interval.upperBound(), 1);
  EXPECT_DOUBLE_EQ(seg.paramOfDis(2.5, &ok), 0.25);
  EXPECT_DOUBLE_EQ(seg.distanceOfParam(0.5, &ok), 5);
  EXPECT_EQ(seg.getFirstDeriv(0.3, &ok), QyGeVector2d(10, 0));
  EXPECT_EQ(seg.closestPointTo(P(12, 3)), P(10, 0));
  // isOn is strict in the tolerance.
  EXPECT_TRUE(seg.isOn(P(4, 0)));
  EXPECT_FALSE(seg.isOn(P(4, 1e-3), QyGeTol(1e-3)));
  EXPECT_TRUE(seg.isOn(P(4, 0.9e-3), QyGeTol(1e-3)));

  // A clockwise arc from 0 to pi/2 about the x axis becomes the library arc from 3 pi/2 over
  // pi/2; a full circle whose reference vector is (0, 1) starts at pi/2.
  const QyGeCircArc2d cw(P(0, 0), 1, 0, std::numbers::pi / 2, QyGeVector2d(1, 0), true);
  cw.getInterval(interval);
  EXPECT_NEAR(interval.lowerBound(), 3 * std::numbers::pi / 2, 1e-15);
  EXPECT_NEAR(interval.upperBound(), 2 * std::numbers::pi, 1e-15);
  const QyGeCircArc2d circle(P(0, 0), 1, 0, 2 * std::numbers::pi, QyGeVector2d(0, 1), false);
  circle.getInterval(interval);
  EXPECT_NEAR(interval.lowerBound(), std::numbers::pi / 2, 1e-15);
  EXPECT_NEAR(interval.upperBound() - interval.lowerBound(), 2 * std::numbers::pi, 1e-15);
  EXPECT_TRUE(circle.evalPoint(std::numbers::pi, &ok).isEqualTo(P(-1, 0)));

  // NURBS curves measure through the library's NURBS curve.
  const QyGeNurbCurve2d cubic = Cubic();
  QyGePoint2d at;
  EXPECT_TRUE(cubic.getPointAtDist_NurbCurve2d(0.0, at));
  EXPECT_TRUE(at.isEqualTo(P(0, 0)));
  const double total = cubic.distanceTo(P(6, 1), QyGeContext::gTol, &ok);
  EXPECT_TRUE(ok);
  EXPECT_GT(total, std::hypot(6, 1));
  EXPECT_TRUE(cubic.getPointAtDist_NurbCurve2d(total, at));
  EXPECT_TRUE(at.isEqualTo(P(6, 1), QyGeTol(1e-6)));
  at = P(7, 7);
  EXPECT_FALSE(cubic.getPointAtDist_NurbCurve2d(total * 2, at));
  EXPECT_EQ(at, P(7, 7));
  EXPECT_FALSE(QyGeLineSeg2d().getPointAtDist_NurbCurve2d(0.1, at));
}

TEST(QyGeCurve2d, BoundingBoxes) {
  ExpectBox(QyGeCircArc2d(P(0, 0), 1), P(-1, -1), P(1, 1));
  ExpectBox(QyGeCircArc2d(P(0, 0), 1, 0, std::numbers::pi / 2, QyGeVector2d(1, 0), false), P(0, 0),
            P(1, 1));
  ExpectBox(QyGeCircArc2d(P(0, 0), 1, 0, std::numbers::pi / 2, QyGeVector2d(1, 0), true), P(0, -1),
            P(1, 0));
  ExpectBox(QyGeCircArc2d(P(1, 1), 2, 0, 2 * std::numbers::pi, QyGeVector2d(0, 1), false),
            P(-1, -1), P(3, 3));
  ExpectBox(QyGeCircArc2d(P(0, 0), 1, std::numbers::pi / 4, 3 * std::numbers::pi / 4,
                          QyGeVector2d(1, 0), false),
            P(-std::sqrt(0.5), std::sqrt(0.5)), P(std::sqrt(0.5), 1));
  // A segment's corners come sorted.
  ExpectBox(QyGeLineSeg2d(P(5, 5), P(0, 0)), P(0, 0), P(5, 5));
  ExpectBox(QyGeLineSeg2d(P(5, -1), P(0, 3)), P(0, -1), P(5, 3));
  // The ellipse's own extents.
  ExpectBox(QyGeEllipArc2d(P(1, 2), QyGeVector2d(0, 1), QyGeVector2d(-1, 0), 3, 1, 0,
                           2 * std::numbers::pi),
            P(0, -1), P(2, 5), 1e-9);
  // A polyline: its vertices and the arcs' bulging sides.
  ExpectBox(Polyline({P(0, 0), P(2, 0), P(2, 3)}, {1, 0}), P(0, -1), P(2, 3), 1e-12);
  ExpectBox(Polyline({P(4, 4)}), P(4, 4), P(4, 4));
  // A ray or line reaches the library's far points on its open sides only.
  QyGePoint2d lo, hi;
  QyGeRay2d(P(1, 2), P(3, 2)).orthoBoundBlock().getMinMaxPoints(lo, hi);
  EXPECT_EQ(lo, P(1, 2));
  EXPECT_EQ(hi.y, 2);
  EXPECT_GE(hi.x, 1e29);
  QyGeLine2d(P(0, 0), P(-1, -1)).orthoBoundBlock().getMinMaxPoints(lo, hi);
  EXPECT_LE(lo.x, -1e29);
  EXPECT_LE(lo.y, -1e29);
  EXPECT_GE(hi.x, 1e29);
  EXPECT_GE(hi.y, 1e29);
  // A NURBS curve: its samples.
  const QyGeNurbCurve2d cubic = Cubic();
  cubic.orthoBoundBlock().getMinMaxPoints(lo, hi);
  EXPECT_NEAR(lo.x, 0, 1e-12);
  EXPECT_NEAR(hi.x, 6, 1e-12);
  EXPECT_GT(hi.y, 1.5);
  EXPECT_LT(hi.y, 3);
  EXPECT_LT(lo.y, 1e-12);
}

TEST(QyGeCurve2d, SamplingAppends) {
  const QyGeCircArc2d arc(P(0, 0), 2, 0, std::numbers::pi, QyGeVector2d(1, 0), false);
  QyArray<QyGePoint2d> points;
  QyArray<double> params;
  arc.InnerGetSamplePoints(1e-3, points, params);
  const int n = points.length();
  ASSERT_GT(n, 10);
  EXPECT_EQ(params.length(), n);
  for (int i = 0; i < n; ++i) {
    EXPECT_TRUE(arc.isOn(points[i], QyGeTol(1e-12)));
    EXPECT_TRUE(points[i].isEqualTo(arc.InnerEvalPoint(params[i]), QyGeTol(1e-12)));
  }
  EXPECT_TRUE(points[0].isEqualTo(P(2, 0)));
  EXPECT_TRUE(points[n - 1].isEqualTo(P(-2, 0)));
  // Chords stay within the tolerance.
  for (int i = 0; i + 1 < n; ++i) {
    const double half = 0.5 * points[i].distanceTo(points[i + 1]);
    EXPECT_LE(2 - std::sqrt(4 - half * half), 1e-3 + 1e-12);
  }
  arc.InnerGetSamplePoints(1e-3, points, params);
  EXPECT_EQ(points.length(), 2 * n);
  // Between two parameters; an unbounded line cannot be sampled whole.
  QyArray<QyGePoint2d> few;
  QyArray<double> fewParams;
  QyGeLine2d(P(0, 0), P(1, 1)).InnerGetSamplePoints(0.1, few, fewParams);
  EXPECT_EQ(few.length(), 0);
  QyGeLine2d(P(0, 0), P(1, 1)).InnerGetSamplePoints(-1, 2, 0.1, few, fewParams);
  ASSERT_EQ(few.length(), 2);
  EXPECT_EQ(few[0], P(-1, -1));
  EXPECT_EQ(few[1], P(2, 2));
  // A polyline samples its own data, every joint once.
  const QyGePolyline2d pl = Polyline({P(0, 0), P(2, 0), P(2, 3)}, {-1, 0});
  QyArray<QyGePoint2d> plPoints;
  QyArray<double> plParams;
  pl.InnerGetSamplePoints(1e-4, plPoints, plParams);
  ASSERT_GT(plPoints.length(), 4);
  EXPECT_EQ(plPoints[0], P(0, 0));
  EXPECT_EQ(plPoints[plPoints.length() - 1], P(2, 3));
  for (int i = 0; i < plPoints.length(); ++i) {
    EXPECT_TRUE(pl.isOn(plPoints[i], QyGeTol(1e-9)));
    EXPECT_TRUE(pl.evalPoint(plParams[i]).isEqualTo(plPoints[i], QyGeTol(1e-9)));
    if (i > 0) {
      EXPECT_GT(plParams[i], plParams[i - 1]);
    }
  }
}

// Every query answers alike on the kit road and on the curve-library road: the kit object of
// each curve is asked directly, with the kit's parameters, and compared with what the API
// answers.
TEST(QyGeCurve2d, KitAndLibraryRoadsAgree) {
  struct Case {
    std::string name;
    std::function<std::unique_ptr<QyGeCurve2d>()> make;
    // The API's parameter of a kit parameter.
    std::function<double(const QyGeCurve2d&, double)> param;
  };
  const auto same = [](const QyGeCurve2d&, double t) { return t; };
  // Kit angle to absolute angle, in the range of the library's arc.
  const auto arcParam = [](const QyGeCurve2d& c, double k) {
    const auto& arc = static_cast<const QyGeCircArc2d&>(c);
    QyGeInterval interval;
    arc.getInterval(interval);
    return arc.isClockWise() ? interval.lowerBound() + (arc.endAng() - k)
                             : interval.lowerBound() + (k - arc.startAng());
  };
  const std::vector<Case> cases = {
      {"ccw arc",
       [] {
         return std::make_unique<QyGeCircArc2d>(P(1, -2), 3, 0.5, 2.5, QyGeVector2d(-1, 1), false);
       },
       arcParam},
      {"cw arc",
       [] {
         return std::make_unique<QyGeCircArc2d>(P(1, -2), 3, 0.5, 4.0, QyGeVector2d(0, -1), true);
       },
       arcParam},
      {"bulge arc", [] { return std::make_unique<QyGeCircArc2d>(P(0, 0), P(4, 1), -0.7, false); },
       arcParam},
      {"segment", [] { return std::make_unique<QyGeLineSeg2d>(P(-1, 2), P(3, -4)); }, same},
      {"ellipse",
       [] {
         return std::make_unique<QyGeEllipArc2d>(P(2, 1), QyGeVector2d(1, 1), QyGeVector2d(1, -1),
                                                 4, 1.5, 0.3, 5.0);
       },
       same},
      {"ray", [] { return std::make_unique<QyGeRay2d>(P(1, 1), P(4, 5)); }, same},
      {"line", [] { return std::make_unique<QyGeLine2d>(P(1, 1), P(4, 5)); }, same},
      {"nurbs", [] { return std::make_unique<QyGeNurbCurve2d>(Cubic()); }, same},
  };
  const QyGePoint2d probes[] = {P(0, 0), P(3, 3), P(-2, 1), P(5, -5), P(1, -2.5), P(10, 10)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QyGeCurve2d> curve = c.make();
    const OdGeCurve2d& kit = curve->imp()->GetOdGeCurve2d();
    OdGeInterval range;
    kit.getInterval(range);
    const double k0 = range.isBoundedBelow() ? range.lowerBound() : -5.0;
    const double k1 = range.isBoundedAbove() ? range.upperBound() : 5.0;
    for (int i = 0; i <= 8; ++i) {
      const double k = k0 + (k1 - k0) * i / 8.0;
      bool ok = false;
      const QyGePoint2d api = curve->evalPoint(c.param(*curve, k), &ok);
      ASSERT_TRUE(ok);
      const OdGePoint2d ref = kit.evalPoint(k);
      EXPECT_NEAR(api.x, ref.x, 1e-9);
      EXPECT_NEAR(api.y, ref.y, 1e-9);
      EXPECT_TRUE(curve->isOn(api, QyGeTol(1e-9)));
      // Derivatives agree up to the direction of the parameter.
      const QyGeVector2d d = curve->getFirstDeriv(c.param(*curve, k), &ok);
      ASSERT_TRUE(ok);
      OdGeVector2dArray derivs;
      kit.evalPoint(k, 1, derivs);
      EXPECT_NEAR(std::fabs(d.x * derivs[0].y - d.y * derivs[0].x), 0, 1e-9);
      EXPECT_NEAR(d.length(), derivs[0].length(), 1e-9);
    }
    for (const QyGePoint2d& probe : probes) {
      bool ok = false;
      const QyGePoint2d api = curve->closestPointTo(probe, QyGeContext::gTol, &ok);
      ASSERT_TRUE(ok);
      const OdGePoint2d ref = kit.closestPointTo(OdGePoint2d(probe.x, probe.y));
      EXPECT_NEAR(api.distanceTo(probe), ref.distanceTo(OdGePoint2d(probe.x, probe.y)), 1e-9);
      EXPECT_EQ(curve->isOn(P(ref.x, ref.y), QyGeTol(1e-8)), true);
    }
    QyGePoint2d s, e;
    OdGePoint2d ks, ke;
    EXPECT_EQ(curve->hasStartPoint(s), kit.hasStartPoint(ks));
    EXPECT_EQ(curve->hasEndPoint(e), kit.hasEndPoint(ke));
    // The whole length, where there is one.
    if (range.isBounded()) {
      bool ok = false;
      QyGeInterval interval;
      curve->getInterval(interval);
      const double apiLength = curve->distanceOfParam(interval.upperBound(), &ok);
      ASSERT_TRUE(ok);
      EXPECT_NEAR(apiLength, kit.length(k0, k1), 1e-7 * apiLength);
      EXPECT_TRUE(s.isEqualTo(P(ks.x, ks.y)) || s.isEqualTo(P(ke.x, ke.y)));
    }
  }
}

TEST(QyGeCurve2d, KitAndLibraryRoadsAgreeOnStraightPolylines) {
  // The kit keeps a polyline's points (parameter i at point i); the API's own form agrees.
  const std::vector<QyGePoint2d> vertices = {P(0, 0), P(3, 0), P(3, 4), P(-1, 6), P(-1, 6.5)};
  QyArray<QyGePoint2d> v;
  OdGePoint2dArray kitPoints;
  for (const auto& p : vertices) {
    v.append(p);
    kitPoints.emplace_back(p.x, p.y);
  }
  const QyGePolyline2d pl(v);
  const OdGePolyline2d kit(kitPoints);
  for (double t = 0; t <= 4.0; t += 0.25) {
    bool ok = false;
    const QyGePoint2d api = pl.evalPoint(t, &ok);
    ASSERT_TRUE(ok);
    const OdGePoint2d ref = kit.evalPoint(t);
    EXPECT_NEAR(api.x, ref.x, 1e-12);
    EXPECT_NEAR(api.y, ref.y, 1e-12);
    EXPECT_NEAR(pl.distanceOfParam(t, &ok), kit.length(0, t), 1e-9);
  }
  for (const QyGePoint2d& probe : {P(1, 1), P(5, 2), P(-3, 7), P(2, 5)}) {
    const QyGePoint2d api = pl.closestPointTo(probe);
    const OdGePoint2d ref = kit.closestPointTo(OdGePoint2d(probe.x, probe.y));
    EXPECT_NEAR(api.x, ref.x, 1e-12);
    EXPECT_NEAR(api.y, ref.y, 1e-12);
    EXPECT_NEAR(pl.paramOf(api), kit.paramOf(ref), 1e-9);
  }
}

KV_KIT2D_END
