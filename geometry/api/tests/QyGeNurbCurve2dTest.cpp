// Compiled into the test programs of both families (the kit-based classes are one source).
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "geometry/api/QyOdNames.h"
#include "geometry/api/QyGeKnotVector.h"
#include "geometry/api/QyGeNurbCurve2d.h"
#include "geometry/api/QyGeNurbCurve2dImp.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

// The server family compiles the kit-based classes, and these tests, under the QyOd names.
KV_KIT2D_BEGIN

namespace {

QyGePoint2d P(double x, double y) { return QyGePoint2d(x, y); }

QyArray<QyGePoint2d> Points(std::initializer_list<QyGePoint2d> list) {
  QyArray<QyGePoint2d> a;
  for (const auto& p : list) a.append(p);
  return a;
}

// The starting degree of -1 and the flags set to true differ from what an open, unweighted curve
// reports, so a getter that left them unwritten would fail the checks.
struct Definition {
  int degree = -1;
  bool rational = true, periodic = true;
  QyArray<double> knots;
  QyArray<QyGePoint2d> points;
  QyArray<double> weights;
  double knotTol = 0;
};

// Starts from a new Definition on each call because getDefinitionData appends to the arrays it is
// given; a reused one would hold the values of both reads.
Definition Read(const QyGeNurbCurve2d& c) {
  Definition d;
  c.getDefinitionData(d.degree, d.rational, d.periodic, d.knots, d.points, d.weights, d.knotTol);
  return d;
}

void ExpectValues(const QyArray<double>& values, std::vector<double> expected, double tol = 1e-12) {
  // A failed ASSERT leaves only this helper, not the calling test. It has to come before the loop,
  // which indexes expected by the length of values.
  ASSERT_EQ(values.length(), static_cast<int>(expected.size()));
  for (int i = 0; i < values.length(); ++i)
    EXPECT_NEAR(values[i], expected[static_cast<size_t>(i)], tol) << i;
}

void ExpectPoints(const QyArray<QyGePoint2d>& values, std::vector<QyGePoint2d> expected,
                  double tol = 1e-12) {
  ASSERT_EQ(values.length(), static_cast<int>(expected.size()));
  for (int i = 0; i < values.length(); ++i)
    EXPECT_TRUE(values[i].isEqualTo(expected[static_cast<size_t>(i)], QyGeTol(tol))) << i;
}

}  // namespace

TEST(QyGeKnotVector, AppendAndCopy) {
  QyGeKnotVector k;
  // append returns the new length, not the index of the added knot, so the first call gives 1.
  EXPECT_EQ(k.append(0.5), 1);
  EXPECT_EQ(k.append(1.5), 2);
  EXPECT_EQ(k.append(2.5), 3);
  EXPECT_EQ(k.tolerance(), 1e-9);
  const QyGeKnotVector copy(k);
  EXPECT_EQ(copy.length(), 3);
  EXPECT_EQ(copy[2], 2.5);
  EXPECT_EQ(copy.knots().growLength(), 8);
}

TEST(QyGeNurbCurve2d, SetFromPoints) {
  QyGeNurbCurve2d c;
  // Two points are too few: set returns false and the curve reads back with degree 0.
  EXPECT_FALSE(c.set(Points({P(0, 0), P(1, 1)})));
  EXPECT_EQ(Read(c).degree, 0);

  ASSERT_TRUE(c.set(Points({P(0, 0), P(1, 1), P(2, 0)})));
  Definition d = Read(c);
  EXPECT_EQ(d.degree, 2);
  EXPECT_FALSE(d.rational);
  EXPECT_FALSE(d.periodic);
  // Seven knots are expected for three points of degree 2. The curve ends at parameter 1, where
  // the evaluation below gives the last point, and the closing 2 lies beyond that end.
  ExpectValues(d.knots, {0, 0, 0, 1, 1, 1, 2});
  EXPECT_EQ(d.knotTol, 1e-9);
  EXPECT_TRUE(c.evalPoint(1.0).isEqualTo(P(2, 0)));

  ASSERT_TRUE(c.set(Points({P(0, 0), P(1, 1), P(2, 0), P(3, 1)})));
  d = Read(c);
  EXPECT_EQ(d.degree, 3);
  ExpectPoints(d.points, {P(0, 0), P(1, 1), P(2, 0), P(3, 1)});
  // Four points of degree 3 take 4 + 3 + 1 = 8 knots, four at each end, so the points serve
  // unchanged as the control points of a single cubic span.
  ExpectValues(d.knots, {0, 0, 0, 0, 1, 1, 1, 1});

  // The degree is one less than the number of points only up to 3; a fifth point leaves it there.
  ASSERT_TRUE(c.set(Points({P(0, 0), P(1, 1), P(2, 0), P(3, 1), P(4, 0)})));
  EXPECT_EQ(Read(c).degree, 3);
  EXPECT_FALSE(Read(c).periodic);
}

TEST(QyGeNurbCurve2d, FourClosingPointsMakeAValidPeriodicCurve) {
  QyGeNurbCurve2d c;
  ASSERT_TRUE(c.set(Points({P(0, 0), P(2, 0), P(1, 2), P(0, 0)})));
  const Definition d = Read(c);
  // The library keeps three control points; the kit gets the library's degree with them.
  EXPECT_EQ(d.degree, 2);
  EXPECT_TRUE(d.periodic);
  ExpectPoints(d.points, {P(0, 0), P(2, 0), P(1, 2)});
  // The knots are one apart and there are three control points, so the period checked below is 3,
  // although the knots themselves run from 0 to 6.
  ExpectValues(d.knots, {0, 1, 2, 3, 4, 5, 6});
  // The definition is usable: a closed curve over its period.
  bool ok = false;
  QyGeInterval interval;
  c.getInterval(interval);
  EXPECT_NEAR(interval.upperBound() - interval.lowerBound(), 3, 1e-12);
  const QyGePoint2d start = c.evalPoint(interval.lowerBound(), &ok);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(start.isEqualTo(c.evalPoint(interval.upperBound(), &ok), QyGeTol(1e-12)));
  // At a knot a uniform quadratic passes the midpoint of two neighbouring control points.
  EXPECT_TRUE(start.isEqualTo(P(1.5, 1), QyGeTol(1e-12))) << start.x << "," << start.y;
}

TEST(QyGeNurbCurve2d, FittingReproducesTheExamples) {
  QyArray<QyGePoint3d> ctrl;
  QyArray<double> knots;
  QyArray<QyGePoint3d> fit;
  for (double x : {0.0, 1.0, 2.0}) fit.append(QyGePoint3d(x, 0, 0));
  ASSERT_TRUE(
      QyGeNurbCurve2d::FitSpline(fit, 1e-9, QyGeVector3d(), QyGeVector3d(), false, ctrl, knots));
  // Knots are chord lengths summed along the points: 0, 1 and 2 for points one apart. The end
  // values stand four times, which clamps a cubic to the first and last point.
  ExpectValues(knots, {0, 0, 0, 0, 1, 2, 2, 2, 2});
  ASSERT_EQ(ctrl.length(), 5);
  // Points spaced evenly on a line give x equal to the parameter, and then each control x is the
  // mean of three neighbouring knots: (0 + 0 + 1) / 3 = 1/3, (0 + 1 + 2) / 3 = 1, (1 + 2 + 2) / 3
  // = 5/3.
  const double xs[] = {0, 1.0 / 3, 1, 5.0 / 3, 2};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(ctrl[i].x, xs[i], 1e-12);
    EXPECT_NEAR(ctrl[i].y, 0, 1e-12);
  }
  // Two points, with unit tangents at both ends or with none.
  QyArray<QyGePoint3d> two;
  two.append(QyGePoint3d(0, 0, 0));
  two.append(QyGePoint3d(3, 0, 0));
  for (const QyGeVector3d& t : {QyGeVector3d(1, 0, 0), QyGeVector3d()}) {
    ASSERT_TRUE(QyGeNurbCurve2d::FitSpline(two, 1e-9, t, t, false, ctrl, knots));
    ExpectValues(knots, {0, 0, 0, 0, 3, 3, 3, 3});
    ASSERT_EQ(ctrl.length(), 4);
    // The inner control points lie a third of the chord from the ends: with length 3 and unit
    // tangents that is 0 + 1 = 1 and 3 - 1 = 2. Zero vectors stand for no tangents and give the
    // same straight cubic.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(ctrl[i].x, i, 1e-12);
  }
  // Points within the tolerance of the last accepted one are skipped; nothing left fails.
  QyArray<QyGePoint3d> close;
  // 0.5e-3 lies within 1e-3 of the accepted 0 and drops out, so the knots are those of 0, 1 and 2
  // again.
  for (double x : {0.0, 0.5e-3, 1.0, 2.0}) close.append(QyGePoint3d(x, 0, 0));
  ASSERT_TRUE(
      QyGeNurbCurve2d::FitSpline(close, 1e-3, QyGeVector3d(), QyGeVector3d(), false, ctrl, knots));
  ExpectValues(knots, {0, 0, 0, 0, 1, 2, 2, 2, 2});
  QyArray<QyGePoint3d> all;
  // Both later points lie within 1e-3 of 0, which leaves one point and nothing to fit.
  for (double x : {0.0, 0.5e-3, 0.9e-3}) all.append(QyGePoint3d(x, 0, 0));
  EXPECT_FALSE(
      QyGeNurbCurve2d::FitSpline(all, 1e-3, QyGeVector3d(), QyGeVector3d(), false, ctrl, knots));
}

TEST(QyGeNurbCurve2d, FitData) {
  QyGeNurbCurve2d c;
  QyArray<QyGePoint2d> got;
  // The outputs start with values that the call must replace, since it resets the tolerance and
  // the tangent flag even when it returns false.
  QyGeTol tol(5);
  bool tangents = true;
  QyGeVector2d t0(9, 9), t1(9, 9);
  EXPECT_FALSE(c.getFitData(got, tol, tangents, t0, t1));
  EXPECT_EQ(got.length(), 0);
  EXPECT_FALSE(tangents);
  EXPECT_EQ(tol.equalPoint(), QyGeContext::gTol.equalVector());

  // Without rebuilding only the record changes.
  ASSERT_TRUE(c.set(Points({P(0, 0), P(1, 1), P(2, 0)})));
  const Definition before = Read(c);
  QyGeTol fitTol;
  fitTol.setEqualPoint(1e-4);
  fitTol.setEqualVector(7);
  c.setFitData(Points({P(0, 0), P(1, 0), P(2, 0)}), QyGeVector2d(1, 0), QyGeVector2d(0, 2), fitTol,
               false, false);
  EXPECT_TRUE(c.getFitData(got, tol, tangents, t0, t1));
  ExpectPoints(got, {P(0, 0), P(1, 0), P(2, 0)});
  EXPECT_EQ(tol.equalPoint(), 1e-4);
  // The record keeps a single tolerance, the one for points, and returns it in both fields; the 7
  // set for vectors does not come back.
  EXPECT_EQ(tol.equalVector(), 1e-4);
  EXPECT_TRUE(tangents);
  // The end tangent returns with its length of 2, so the record does not normalise it.
  EXPECT_EQ(t1, QyGeVector2d(0, 2));
  // These are still the knots made by set, although the recorded points differ from the control
  // points.
  ExpectValues(Read(c).knots, {0, 0, 0, 1, 1, 1, 2});
  EXPECT_EQ(Read(c).degree, before.degree);

  // Rebuilding fits the cubic of the example through the points.
  c.setFitData(Points({P(0, 0), P(1, 0), P(2, 0)}), QyGeVector2d(), QyGeVector2d(), QyGeTol(1e-9),
               false, true);
  Definition d = Read(c);
  EXPECT_EQ(d.degree, 3);
  ExpectValues(d.knots, {0, 0, 0, 0, 1, 2, 2, 2, 2});
  ExpectPoints(d.points, {P(0, 0), P(1.0 / 3, 0), P(1, 0), P(5.0 / 3, 0), P(2, 0)});
  c.getFitData(got, tol, tangents, t0, t1);
  // Zero vectors were passed for both tangents, so the record reports none.
  EXPECT_FALSE(tangents);

  // A fit that fails changes nothing, not even the record.
  c.setFitData(Points({P(5, 5), P(5, 5)}), QyGeVector2d(), QyGeVector2d(), QyGeTol(1e-9), false,
               true);
  // The two equal points shrink to one and the fit fails; nine knots show that the earlier cubic
  // is still in place.
  EXPECT_EQ(Read(c).knots.length(), 9);
  c.getFitData(got, tol, tangents, t0, t1);
  // got already held points before this call, so a length of 3 also shows that getFitData replaces
  // the contents, where getDefinitionData appends.
  EXPECT_EQ(got.length(), 3);

  // Copies and assignments carry the record.
  QyGeNurbCurve2d copy(c);
  copy.getFitData(got, tol, tangents, t0, t1);
  EXPECT_EQ(got.length(), 3);
  QyGeNurbCurve2d other;
  other = c;
  EXPECT_TRUE(other == c);
  other.getFitData(got, tol, tangents, t0, t1);
  EXPECT_EQ(got.length(), 3);
}

TEST(QyGeNurbCurve2d, TransformMovesFitDataWithTheCurve) {
  QyGeNurbCurve2d c;
  c.setFitData(Points({P(0, 0), P(1, 0), P(2, 1)}), QyGeVector2d(1, 0), QyGeVector2d(0, 1),
               QyGeTol(1e-9), false, true);
  c.transformBy(QyGeMatrix2d::translation(QyGeVector2d(10, 20)));
  QyArray<QyGePoint2d> got;
  QyGeTol tol;
  bool tangents = false;
  QyGeVector2d t0, t1;
  c.getFitData(got, tol, tangents, t0, t1);
  ExpectPoints(got, {P(10, 20), P(11, 20), P(12, 21)});
  // Tangents are directions, so a translation leaves them alone while the fit points move by (10,
  // 20).
  EXPECT_EQ(t0, QyGeVector2d(1, 0));
  EXPECT_EQ(t1, QyGeVector2d(0, 1));
  EXPECT_TRUE(c.startPoint().isEqualTo(P(10, 20), QyGeTol(1e-12)));
  EXPECT_TRUE(c.endPoint().isEqualTo(P(12, 21), QyGeTol(1e-12)));
  // A rotation turns the tangents with the points.
  c.transformBy(QyGeMatrix2d::rotation(std::numbers::pi / 2, P(10, 20)));
  c.getFitData(got, tol, tangents, t0, t1);
  // A quarter turn about (10, 20) takes the offset (1, 0) of the middle point to (0, 1), hence
  // (10, 21).
  EXPECT_TRUE(got[1].isEqualTo(P(10, 21), QyGeTol(1e-12)));
  EXPECT_TRUE(t0.isEqualTo(QyGeVector2d(0, 1), QyGeTol(1e-12)));
  // The moved middle fit point must still lie on the moved curve, which would fail if only one of
  // the two had been transformed.
  EXPECT_TRUE(c.isOn(P(10, 21), QyGeTol(1e-9)));
}

TEST(QyGeNurbCurve2d, DefinitionDataAppendsAndRoundTrips) {
  QyGeNurbCurve2d c;
  QyArray<double> knots, weights;
  for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) knots.append(k);
  // The middle weight is the cosine of half the arc's angle, cos 45° = sqrt(0.5); with a weight of
  // 1 the curve would be a parabola and leave the circle.
  for (double w : {1.0, std::sqrt(0.5), 1.0}) weights.append(w);
  // A rational quadratic: a quarter of the unit circle.
  c.set(2, knots, Points({P(1, 0), P(1, 1), P(0, 1)}), weights, false);
  // 0.125 is exact in binary, so t reaches 1.0 without rounding and the end point is among the
  // nine samples.
  for (double t = 0; t <= 1.0; t += 0.125)
    EXPECT_NEAR(c.evalPoint(t).asVector().length(), 1, 1e-12);
  Definition d;
  // The 42 put in beforehand must survive as the first entry, which shows that the knots are
  // appended.
  d.knots.append(42);
  c.getDefinitionData(d.degree, d.rational, d.periodic, d.knots, d.points, d.weights, d.knotTol);
  EXPECT_EQ(d.degree, 2);
  EXPECT_TRUE(d.rational);
  ExpectValues(d.knots, {42, 0, 0, 0, 1, 1, 1});
  ExpectValues(d.weights, {1.0, std::sqrt(0.5), 1.0});
  EXPECT_EQ(c.startParam(), 0);
  EXPECT_EQ(c.endParam(), 1);
}

KV_KIT2D_END
