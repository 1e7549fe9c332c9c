// The NURBS curves of the server geometry API.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/server/curves/QyGeNurbCurve2d.h"
#include "geometry/server/curves/QyGeNurbCurve3d.h"

namespace {

// Checks the planar and spatial NURBS curves through three ways of defining them: full knots with
// control points, stored definition data with a knot span, and fit points. A definition that is
// refused leaves an empty curve, seen by its end points reading as the origin. The tests then
// evaluate, measure, sample, copy and transform the curves. The two families treat output arrays
// differently when sampling: the planar curve replaces their contents, the spatial one appends.
template <class T>
QyArray<T> Array(std::initializer_list<T> values) {
  QyArray<T> a;
  for (const T& v : values) a.append(v);
  return a;
}

// The first and last points matter most: a curve clamped at both ends starts at (0, 0) and ends at
// (4, 0), whatever its degree.
QyArray<QyGePoint2d> Square4() { return Array<QyGePoint2d>({{0, 0}, {1, 2}, {3, 2}, {4, 0}}); }

// The knots must number control points plus degree plus 1. With four points, degree 3 needs 8, so
// 7 fail; degree 2 needs 7 and degree 1 needs 6. Degree 10 would need 15 knots and eleven points,
// and degree 0 is refused outright.
TEST(QyGeNurbCurve2d, SetNeedsEnoughKnotsAndAValidDegree) {
  const QyArray<double> none;
  struct Case {
    int degree;
    QyArray<double> knots;
    bool holds;
  } cases[] = {
      {3, Array<double>({0, 0, 0, 0, 1, 1, 1}), false},
      {3, Array<double>({0, 0, 0, 0, 1, 1, 1, 1}), true},
      {10, Array<double>({0, 0, 0, 0, 1, 1, 1, 1}), false},
      {0, Array<double>({0, 0, 0, 0, 1, 1, 1, 1}), false},
      // A quadratic needs only its own count of knots.
      {2, Array<double>({0, 0, 0, 1, 2, 2, 2}), true},
      {1, Array<double>({0, 0, 1, 2, 3, 3}), true},
  };
  for (const Case& k : cases) {
    QyGeNurbCurve2d c;
    c.set(k.degree, k.knots, Square4(), none, false);
    bool ok = false;
    // The first knot is the start of the range, where a clamped curve passes through its first
    // control point.
    const QyGePoint2d start = c.evalPoint(k.knots.length() > 0 ? k.knots[0] : 0, &ok);
    EXPECT_EQ(ok, k.holds) << k.degree << "/" << k.knots.length();
    if (k.holds) {
      EXPECT_TRUE(start == QyGePoint2d(0, 0));
      EXPECT_TRUE(c.endPoint() == QyGePoint2d(4, 0));
    } else {
      EXPECT_TRUE(c.startPoint() == QyGePoint2d::kOrigin);
      EXPECT_EQ(c.getKnot(2), 0.0);
    }
  }
  QyGeNurbCurve2d one;
  // Six knots are plenty, but degree 1 needs at least two control points. A curve would have
  // started at (1, 1), so the origin shows that none was made.
  one.set(1, Array<double>({0, 0, 1, 1, 1, 1}), Array<QyGePoint2d>({{1, 1}}), none, false);
  EXPECT_TRUE(one.startPoint() == QyGePoint2d::kOrigin);
}

TEST(QyGeNurbCurve2d, GenericQueriesReachTheHeldCurve) {
  QyGeNurbCurve2d c;
  // Knots from 0 to 10 over a length of 10 make parameter, distance and x coordinate the same
  // number, so the expected values below can be read off directly.
  c.set(1, Array<double>({0, 0, 10, 10}), Array<QyGePoint2d>({{0, 0}, {10, 0}}), {}, false);
  QyGeInterval i;
  c.getInterval(i);
  EXPECT_EQ(i.lowerBound(), 0);
  EXPECT_EQ(i.upperBound(), 10);
  bool ok = false;
  EXPECT_TRUE(c.evalPoint(2.5, &ok) == QyGePoint2d(2.5, 0));
  EXPECT_TRUE(ok);
  // As with segments, this is the length along the curve to the nearest point, 4, not the gap of
  // 7.
  EXPECT_NEAR(c.distanceTo(QyGePoint2d(4, 7), QyGeContext::gTol, &ok), 4, 1e-9);
  EXPECT_TRUE(ok);
  EXPECT_NEAR(c.distanceOfParam(5, &ok), 5, 1e-9);
  EXPECT_TRUE(c.closestPointTo(QyGePoint2d(20, 3), QyGeContext::gTol, &ok) == QyGePoint2d(10, 0));
  QyGePoint2d lo, hi;
  c.orthoBoundBlock().getMinMaxPoints(lo, hi);
  EXPECT_TRUE(hi == QyGePoint2d(10, 0));
  c.transformBy(QyGeMatrix2d::translation(QyGeVector2d(0, 1)));
  EXPECT_TRUE(c.startPoint() == QyGePoint2d(0, 1));
}

TEST(QyGeNurbCurve2d, RationalDefinitionsRoundTrip) {
  // The quarter of the unit circle as a rational quadratic: stored knots 0, 0, 0, span 1.
  const double w = std::sqrt(0.5);
  const QyArray<QyGePoint2d> points = Array<QyGePoint2d>({{1, 0}, {1, 1}, {0, 1}});
  QyGeNurbCurve2d c;
  // Three points of degree 2 need six knots, 0, 0, 0, 1, 1, 1. Only the first three are passed;
  // the span of 1 supplies the rest. The middle weight sqrt(0.5), the cosine of 45 degrees, makes
  // the curve an exact circular arc.
  c.setDefinitionData(2, true, false, Array<double>({0, 0, 0}), points, Array<double>({1, w, 1}),
                      1e-9, 1);
  for (double t : {0.1, 0.25, 0.5, 0.9}) {
    bool ok = false;
    const QyGePoint2d p = c.evalPoint(t, &ok);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(p.x * p.x + p.y * p.y, 1.0, 1e-12) << t;
  }
  int degree = 0;
  // Both flags start at the opposite of the expected value, so the checks show that they were
  // written.
  bool rational = false, periodic = true;
  QyArray<double> knots = Array<double>({42});
  QyArray<QyGePoint2d> cps;
  QyArray<double> weights;
  double tol = 0, span = 0;
  c.getDefinitionData(degree, rational, periodic, knots, cps, weights, tol, span);
  EXPECT_EQ(degree, 2);
  EXPECT_TRUE(rational);
  EXPECT_FALSE(periodic);
  // The 1e-9 given to the setter does not come back; the getter reports 0.0001 here.
  EXPECT_EQ(tol, 0.0001);
  EXPECT_EQ(span, 1);
  ASSERT_EQ(knots.length(), 4);  // appended after what was there
  EXPECT_EQ(knots[0], 42);
  ASSERT_EQ(cps.length(), 3);
  // The homogeneous form of this point would be (0.707, 0.707), its coordinates multiplied by the
  // weight.
  EXPECT_TRUE(cps[1] == QyGePoint2d(1, 1));  // Cartesian again
  ASSERT_EQ(weights.length(), 3);
  EXPECT_NEAR(weights[1], w, 1e-15);
  QyGeNurbCurve2d again;
  // The leading 42 has to go, or the appended knots could not be fed back as a valid definition.
  knots.removeAt(0);
  again.setDefinitionData(degree, rational, periodic, knots, cps, weights, tol, span);
  EXPECT_TRUE(again.evalPoint(0.3) == c.evalPoint(0.3));
  // Nothing is written without a curve; bad data leave none.
  QyGeNurbCurve2d empty;
  degree = 7;
  empty.getDefinitionData(degree, rational, periodic, knots, cps, weights, tol, span);
  EXPECT_EQ(degree, 7);
  // Two stored knots are one too few for three points of degree 2.
  empty.setDefinitionData(2, false, false, Array<double>({0, 0}), points, {}, 0, 1);
  EXPECT_TRUE(empty.endPoint() == QyGePoint2d::kOrigin);
}

TEST(QyGeNurbCurve2d, FitDataAreStoredAndCopied) {
  const QyArray<QyGePoint2d> fit = Array<QyGePoint2d>({{0, 0}, {1, 1}, {2, 0}, {3, 1}});
  QyGeNurbCurve2d stored;
  // The first flag says that the tangents count, the second whether to build a curve from the
  // points. With the second false the data are only kept for reading back.
  stored.setFitData(fit, QyGeVector2d(1, 0), QyGeVector2d(0, 1), QyGeTol(1e-6), true, false);
  EXPECT_TRUE(stored.startPoint() == QyGePoint2d::kOrigin);  // no curve built
  QyArray<QyGePoint2d> back;
  QyGeTol tol;
  bool tangents = false;
  QyGeVector2d t0, t1;
  ASSERT_TRUE(stored.getFitData(back, tol, tangents, t0, t1));
  EXPECT_EQ(back.length(), 4);
  EXPECT_EQ(tol.equalPoint(), 1e-6);
  // A tolerance made from one number uses it for points and vectors alike.
  EXPECT_EQ(tol.equalVector(), 1e-6);
  EXPECT_TRUE(tangents);
  EXPECT_TRUE(t1 == QyGeVector2d(0, 1));

  QyGeNurbCurve2d fitted;
  fitted.setFitData(fit, QyGeVector2d(), QyGeVector2d(), QyGeTol(1e-6), false, true);
  // The fitted curve passes through its fit points, so finding the parameter of each and
  // evaluating there must return the same point.
  for (const QyGePoint2d& p : fit) {
    bool ok = false;
    const double t = fitted.paramOf(p, QyGeContext::gTol, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(fitted.evalPoint(t) == p);
  }
  const QyGeNurbCurve2d copy(fitted);
  // Copying carries the fit data along with the curve; assignment below does the same.
  ASSERT_TRUE(copy.getFitData(back, tol, tangents, t0, t1));
  EXPECT_EQ(back.length(), 4);
  EXPECT_FALSE(tangents);
  EXPECT_TRUE(copy.evalPoint(0.7) == fitted.evalPoint(0.7));
  QyGeNurbCurve2d assigned;
  assigned = fitted;
  EXPECT_TRUE(assigned.getFitData(back, tol, tangents, t0, t1));

  // A fit that cannot be made changes nothing.
  QyGeNurbCurve2d kept(fitted);
  // One point is too few for a fit. Both the earlier curve and its four fit points must survive
  // the failed call.
  kept.setFitData(Array<QyGePoint2d>({{5, 5}}), QyGeVector2d(), QyGeVector2d(), QyGeTol(1e-6),
                  false, true);
  EXPECT_TRUE(kept.evalPoint(0.7) == fitted.evalPoint(0.7));
  EXPECT_TRUE(kept.getFitData(back, tol, tangents, t0, t1));
  EXPECT_EQ(back.length(), 4);
}

TEST(QyGeNurbCurve2d, SamplingReplacesBothArrays) {
  QyGeNurbCurve2d c;
  c.set(3, Array<double>({0, 0, 0, 0, 1, 1, 1, 1}), Square4(), {}, false);
  // The arrays start with different lengths, 1 and 3, so equal lengths afterwards show that
  // neither kept its old entries.
  QyArray<QyGePoint2d> points = Array<QyGePoint2d>({{9, 9}});
  QyArray<double> params = Array<double>({9, 9, 9});
  c.getSamplePoints(0.01, points, params);
  ASSERT_GT(points.length(), 3);
  EXPECT_EQ(points.length(), params.length());
  EXPECT_TRUE(points[0] == QyGePoint2d(0, 0));
  EXPECT_TRUE(points.last() == QyGePoint2d(4, 0));
  // The arrays run in parallel: evaluating at entry i of one gives entry i of the other.
  for (int i = 0; i < points.length(); ++i) EXPECT_TRUE(c.evalPoint(params[i]) == points[i]);
}

TEST(QyGeNurbCurve3d, SamplesAppendAndRangesAreHonoured) {
  QyGeNurbCurve3d c;
  c.set(3, Array<double>({0, 0, 0, 0, 1, 1, 1, 1}),
        Array<QyGePoint3d>({{0, 0, 5}, {1, 2, 5}, {3, 2, 5}, {4, 0, 5}}), {}, false);
  QyArray<QyGePoint3d> points;
  QyArray<double> params;
  c.getSamplePoints(0.01, points, params);
  const int once = points.length();
  ASSERT_GT(once, 3);
  c.getSamplePoints(0.01, points, params);
  // The second call adds a full run after the first, so index once holds the start point again.
  // Callers who want a single run must pass empty arrays.
  EXPECT_EQ(points.length(), 2 * once);
  EXPECT_TRUE(points[once] == QyGePoint3d(0, 0, 5));  // the start again
  QyArray<QyGePoint3d> part;
  QyArray<double> partParams;
  // The overload with two leading parameters samples only that stretch and includes both of its
  // ends.
  c.getSamplePoints(0.25, 0.5, 0.01, part, partParams);
  ASSERT_GT(part.length(), 1);
  EXPECT_NEAR(partParams[0], 0.25, 1e-12);
  EXPECT_NEAR(partParams.last(), 0.5, 1e-12);

  bool ok = false;
  const QyGePoint3d near = c.closestPointTo(QyGePoint3d(2, 1.5, 40), QyGeContext::gTol, &ok);
  EXPECT_TRUE(ok);
  // All control points have z = 5, so the whole curve lies in that plane, however far off the
  // query point is.
  EXPECT_NEAR(near.z, 5, 1e-12);
  QyGePoint3d lo, hi;
  c.orthoBoundBlock().getMinMaxPoints(lo, hi);
  EXPECT_NEAR(lo.z, 5, 1e-12);
  EXPECT_NEAR(hi.x, 4, 1e-12);
  c.transformBy(QyGeMatrix3d::translation(QyGeVector3d(0, 0, -5)));
  EXPECT_TRUE(c.startPoint() == QyGePoint3d(0, 0, 0));
  const QyGeNurbCurve3d empty;
  // The comma runs the query first, drops its point and tests the flag. The flag was left true by
  // the successful query above, so the false must come from this call.
  EXPECT_FALSE((empty.closestPointTo(QyGePoint3d(1, 1, 1), QyGeContext::gTol, &ok), ok));
}

}  // namespace
