/*
 * Checks CEllipArc, whose point at parameter t is the centre plus the first axis times cos t plus
 * the second axis times sin t. The small helpers build arcs on the unit circle, evaluate them and
 * compare points by coordinate. Expected values come from closed formulas where there are some,
 * and otherwise from dense sampling of the same arc or from a second route such as mapping single
 * points. Curves that come back through an out pointer or as a plain pointer belong to the test,
 * which deletes them or hands them to a unique_ptr.
 */
#include "geometry/curves/Affine.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/Ellipse.h"
#include "geometry/curves/Knots.h"
#include "geometry/curves/Line.h"
#include "geometry/curves/MappedCurve.h"
#include "geometry/curves/Plane.h"
#include "geometry/curves/Ray.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/Vector.h"
#include "geometry/curves/tests/RecordingSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The tolerance applies to each coordinate on its own, not to the distance. A miss is reported but
// does not stop the calling test.
void ExpectPoint(const C3Point& p, const C3Point& q, double tol = 1e-12) {
  EXPECT_NEAR(p.x, q.x, tol);
  EXPECT_NEAR(p.y, q.y, tol);
  EXPECT_NEAR(p.z, q.z, tol);
}

// The status of EvalPoint is dropped, so a parameter that the curve refuses still yields a point
// here. Tests that care about the refusal call EvalPoint themselves.
C3Point At(const CCurve& c, double t) {
  C3Point p;
  c.EvalPoint(t, p);
  return p;
}

// The parameter is the plain angle in radians, counter-clockwise from the x axis: At(UnitArc(s,
// e), t) is (cos t, sin t, 0).
CEllipArc UnitArc(double s, double e) {
  return CEllipArc(C3Point(0, 0, 0), C3Point(1, 0, 0), C3Point(0, 1, 0), s, e);
}

// Records which operation of the double dispatch a curve chose.
class CDispatchRecorder : public CCurveIntersector {
 public:
  GeoStatus WithCurve(const CCurve*) override { return Note("curve"); }
  GeoStatus WithSegment(const CCurve*) override { return Note("segment"); }
  GeoStatus WithUnboundedLine(const CCurve*) override { return Note("line"); }
  GeoStatus WithArc(const CCurve*) override { return Note("arc"); }
  // The curve's own closed state is kept too, so a test can check what was handed over and not
  // only which operation was chosen.
  GeoStatus WithEllipse(const CCurve* c) override {
    closed = c->IsClosed();
    return Note("ellipse");
  }
  // Only the latest call is remembered. To prove that a dispatch calls nothing, a test has to
  // clear last first.
  GeoStatus Note(const char* what) {
    last = what;
    return 0;
  }
  std::string last;
  bool closed = false;
};

}  // namespace

// A bulge is the tangent of a quarter of the sweep. Bulge 1 is tan(pi/4), a half turn, so the
// chord from (1, 0) to (-1, 0) is a diameter and the centre is the origin.
TEST(EllipArc, BulgeArcs) {
  GeoStatus st = -1;
  const CEllipArc ccw(C3Point(1, 0, 0), C3Point(-1, 0, 0), 1.0, &st);
  ASSERT_EQ(st, kGeoOk);
  ExpectPoint(ccw.Centre(), C3Point(0, 0, 0));
  ExpectPoint(ccw.FirstAxis(), C3Point(1, 0, 0));
  ExpectPoint(ccw.SecondAxis(), C3Point(0, 1, 0));
  EXPECT_EQ(ccw.StartParam(), 0.0);
  EXPECT_NEAR(ccw.EndParam(), kGeoPi, 1e-13);
  const CEllipArc cw(C3Point(1, 0, 0), C3Point(-1, 0, 0), -1.0, &st);
  // A negative bulge runs clockwise. The parameters still ascend, so a quarter turn in, the arc is
  // at the bottom of the circle and not at the top.
  ExpectPoint(At(cw, kGeoHalfPi), C3Point(0, -1, 0));

  // Bulge 0 is a straight chord, which has no centre. tan(pi/2) comes out as a huge finite double
  // and stands for a full turn, which cannot join two different points.
  for (double b : {0.0, std::tan(kGeoTwoPi / 4.0)}) {
    CEllipArc none(C3Point(1, 0, 0), C3Point(-1, 0, 0), b, &st);
    EXPECT_EQ(st, kGeoOutOfDomain) << b;
  }
  // Any bulge: the arc runs from the first to the second point with the bulge's sweep.
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> d(-5, 5);
  for (int i = 0; i < 50; ++i) {
    const C3Point p1(d(gen), d(gen), 0), p2(d(gen), d(gen), 0);
    // The bulge lies between -2.5 and 2.5, which gives sweeps up to 4 atan(2.5), about 273
    // degrees, in both directions.
    const double b = d(gen) / 2;
    CEllipArc arc(p1, p2, b, &st);
    // Draws that the constructor refuses are skipped, so the checks below apply only to arcs it
    // accepted.
    if (st != kGeoOk) continue;
    ExpectPoint(At(arc, arc.StartParam()), p1, 1e-9);
    ExpectPoint(At(arc, arc.EndParam()), p2, 1e-9);
    C3Point pts[2];
    double bulges[2];
    int32_t count = 0;
    // An open arc comes back as one piece, and its bulge must match the input in sign as well as
    // in size.
    ASSERT_EQ(arc.ToBulges(pts, bulges, &count), kGeoOk);
    ASSERT_EQ(count, 1);
    EXPECT_NEAR(bulges[0], b, 1e-9);
  }
}

TEST(EllipArc, OtherConstructors) {
  GeoStatus st = -1;
  // Going from 0 down to -pi/2 is stored as a negated second axis with ascending parameters 0 to
  // pi/2, hence the axis (0, -2, 0) for radius 2.
  const CEllipArc quarter(2.0, C3Point(0, 0, 0), 0.0, -kGeoHalfPi, &st);
  EXPECT_EQ(st, kGeoOk);
  EXPECT_EQ(quarter.StartParam(), 0.0);
  EXPECT_EQ(quarter.EndParam(), kGeoHalfPi);
  ExpectPoint(quarter.SecondAxis(), C3Point(0, -2, 0));
  ExpectPoint(At(quarter, kGeoHalfPi), C3Point(0, -2, 0));
  // A radius of 1e-7 already counts as zero.
  CEllipArc tiny(1e-7, C3Point(), 0, 1, &st);
  EXPECT_EQ(st, kGeoZeroValue);

  // The turn by pi/2 points the axis of length 3 along +y and the axis of length 1 along -x.
  // Parameter 0 is therefore (1, 1 + 3) and parameter pi/2 is (1 - 1, 1).
  const CEllipArc ellipse(C3Point(1, 1, 0), 3.0, 1.0, kGeoHalfPi, &st);
  EXPECT_TRUE(ellipse.IsClosed());
  ExpectPoint(At(ellipse, 0), C3Point(1, 4, 0));
  ExpectPoint(At(ellipse, kGeoHalfPi), C3Point(0, 1, 0));

  // Tangent construction: counter-clockwise and clockwise from (1, 0) towards (-1, 0).
  const CEllipArc left(C3Point(1, 0, 0), C3Point(0, 1, 0), C3Point(-1, 0, 0), 1.0, &st);
  ASSERT_EQ(st, kGeoOk);
  EXPECT_EQ(left.StartParam(), 0.0);
  ExpectPoint(At(left, left.EndParam()), C3Point(-1, 0, 0));
  // The left and the right arc share both end points; only the middle parameter tells the upper
  // half circle from the lower one.
  ExpectPoint(At(left, (left.StartParam() + left.EndParam()) / 2), C3Point(0, 1, 0));
  const CEllipArc right(C3Point(1, 0, 0), C3Point(0, -1, 0), C3Point(-1, 0, 0), 1.0, &st);
  ASSERT_EQ(st, kGeoOk);
  EXPECT_LT(right.StartParam(), right.EndParam());
  ExpectPoint(At(right, right.StartParam()), C3Point(1, 0, 0));
  ExpectPoint(At(right, right.EndParam()), C3Point(-1, 0, 0));
  ExpectPoint(At(right, (right.StartParam() + right.EndParam()) / 2), C3Point(0, -1, 0));
  // The tangent points straight along the chord, so no circle fits and the constructor reports
  // kGeoNotFound.
  CEllipArc along(C3Point(1, 0, 0), C3Point(-1, 0, 0), C3Point(-1, 0, 0), 1.0, &st);
  EXPECT_EQ(st, kGeoNotFound);
}

TEST(EllipArc, EvaluationAndDerivatives) {
  const CEllipArc arc(C3Point(1, 2, 3), C3Point(2, 0, 0), C3Point(0, 1, 0), 0, 3);
  C3Point d[7];
  // Order 6 fills seven entries: the point and then six derivatives.
  ASSERT_EQ(arc.EvalDerivs(0.7, 6, d), kGeoOk);
  const double c = std::cos(0.7), s = std::sin(0.7);
  ExpectPoint(d[0], C3Point(1 + 2 * c, 2 + s, 3));
  ExpectPoint(d[1], C3Point(-2 * s, c, 0));
  ExpectPoint(d[2], C3Point(-2 * c, -s, 0));
  ExpectPoint(d[3], C3Point(2 * s, -c, 0));
  ExpectPoint(d[4], C3Point(2 * c, s, 0));  // not the point: the centre drops out
  // Derivatives of sine and cosine repeat after four steps, so the fifth equals the first and the
  // sixth the second.
  ExpectPoint(d[5], d[1]);
  ExpectPoint(d[6], d[2]);
  C3Point p;
  // A refused parameter still writes a point, here the one at parameter 0: (1 + 2, 2, 3).
  EXPECT_EQ(arc.EvalPoint(1001, p), kGeoNotAvailable);
  ExpectPoint(p, C3Point(3, 2, 3));
  EXPECT_EQ(arc.Kind(), kCurveEllipArc);
  EXPECT_EQ(arc.Period(), kGeoTwoPi);
}

TEST(EllipArc, ClosedTestAndLengths) {
  EXPECT_TRUE(UnitArc(0, kGeoTwoPi).IsClosed());
  // A gap of 1e-8 radians is enough to count as open.
  EXPECT_FALSE(UnitArc(0, kGeoTwoPi - 1e-8).IsClosed());

  const CEllipArc half(C3Point(), C3Point(2, 0, 0), C3Point(0, 2, 0), 0, kGeoPi);
  double len = 0;
  EXPECT_EQ(half.GetLength(&len), kGeoOk);
  // On a circle, length is radius times angle, which is why exact equality works here: 2 * pi for
  // the whole arc, 2 * 1.0 at parameter 1, and 3.0 / 2 = 1.5 on the way back.
  EXPECT_EQ(len, 2 * kGeoPi);
  EXPECT_EQ(half.LengthAtParam(1.0, &len), kGeoOk);
  EXPECT_EQ(len, 2.0);
  double t = 0;
  EXPECT_EQ(half.ParamAtLength(3.0, &t), kGeoOk);
  EXPECT_EQ(t, 1.5);

  const CEllipArc ellipse(C3Point(), C3Point(2, 0, 0), C3Point(0, 1, 0), 0, kGeoTwoPi);
  EXPECT_EQ(ellipse.GetLength(&len), kGeoOk);
  // The perimeter is 4 a E(k) with a = 2 and k = sqrt(1 - 1/4). The looser tolerance allows for a
  // numerically found length.
  EXPECT_NEAR(len, 9.688448220547675, 1e-7);  // 8 E(sqrt(3)/2)
  // A true ellipse has a length but no answer to the inverse question, so callers must look at the
  // status before using t.
  EXPECT_EQ(ellipse.ParamAtLength(1.0, &t), kGeoNotFound);

  double area = 0;
  EXPECT_EQ(UnitArc(0, kGeoTwoPi).AddAreaTerm(&area, nullptr), kGeoOk);
  EXPECT_NEAR(area, 2 * kGeoTwoPi / 2, 1e-12);  // twice pi r^2
  // A shifted half disc closed by its diameter: twice its area.
  const CEllipArc shifted(C3Point(3, 4, 0), C3Point(1, 0, 0), C3Point(0, 1, 0), 0, kGeoPi);
  // The diameter runs from the arc's end (2, 4) back to its start (4, 4), which closes the loop
  // counter-clockwise. Integrating x dy - y dx gives pi + 8 for the arc and -8 for the line; only
  // the sum is free of the shift. Both calls add to sum, so it has to start at zero.
  const CLine diameter(C3Point(2, 4, 0), C3Point(4, 4, 0));
  double sum = 0;
  shifted.AddAreaTerm(&sum, nullptr);
  diameter.AddAreaTerm(&sum, nullptr);
  EXPECT_NEAR(sum, kGeoPi, 1e-12);
}

TEST(EllipArc, ClosestPoint) {
  const CEllipArc arc = UnitArc(0, kGeoHalfPi);
  C3Point foot;
  double t = 0, dist = 0;
  // The foot lies at 45 degrees, and the distance is that of (2, 2) from the centre, 2 sqrt(2),
  // less the radius 1.
  EXPECT_EQ(arc.ClosestPoint(C3Point(2, 2, 0), foot, &t, &dist, 1e-9, 1e30), kGeoOk);
  EXPECT_NEAR(t, 0.785398163397448, 1e-12);
  EXPECT_NEAR(dist, 2 * std::sqrt(2.0) - 1, 1e-12);
  // The foot on the full circle would be at angle pi, outside 0 to pi/2, and the ends are not
  // offered instead.
  EXPECT_EQ(arc.ClosestPoint(C3Point(-2, 0, 0), foot, &t, &dist, 1e-9, 1e30), kGeoNotFound);
  // From the centre all points are equally near; the middle of the range, pi/4, is the answer.
  EXPECT_EQ(arc.ClosestPoint(C3Point(0, 0, 0), foot, &t, &dist, 1e-9, 1e30), kGeoOk);
  EXPECT_NEAR(t, kGeoHalfPi / 2, 1e-15);
  // Same point as in the first call, about 1.83 from the arc; with 0.785 in place of 1e30 as the
  // last argument the foot is no longer accepted.
  EXPECT_EQ(arc.ClosestPoint(C3Point(2, 2, 0), foot, &t, &dist, 1e-9, 0.785398163397448),
            kGeoNotFound);
  // Beyond the end: the end point.
  EXPECT_EQ(arc.ClosestPointOrEnd(C3Point(-2, 0.5, 0), foot, &t, &dist, 0), kGeoOk);
  EXPECT_EQ(t, kGeoHalfPi);
}

TEST(EllipArc, PerpendicularFoot) {
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> d(-4, 4);
  // A rotated, moved ellipse, a circle and a tiny ellipse: the foot's normal passes through the
  // point, and the foot is the nearest such point.
  struct Case {
    C3Point c, u, v;
  } const cases[] = {
      {{1, 2, 0}, {2 * std::cos(0.3), 2 * std::sin(0.3), 0}, {-std::sin(0.3), std::cos(0.3), 0}},
      {{0, 0, 0}, {1.5, 0, 0}, {0, 1.5, 0}},
      {{0.001, 0, 0}, {0.01, 0, 0}, {0, 0.004, 0}},
  };
  for (const Case& c : cases) {
    const CEllipArc e(c.c, c.u, c.v, 0, kGeoTwoPi);
    // Points and tolerances grow with the first axis, so the ellipse of size 0.01 is tested as
    // strictly as the one of size 2.
    const double scale = CVector::Norm(c.u);
    for (int i = 0; i < 200; ++i) {
      // Every fourth point close to an axis of the ellipse, where feet come in close pairs.
      C3Point offset = C3Point(d(gen), d(gen), 0) * scale;
      const C3Point du = c.u * (1 / CVector::Norm(c.u)), dv = c.v * (1 / CVector::Norm(c.v));
      // One component of the offset is kept and the other is set to 1e-4 of the scale: i % 4 == 1
      // lands next to the first axis, 3 next to the second, and even i stay random.
      if (i % 4 == 1) offset = CVector::Dot(offset, du) * du + 1e-4 * scale * dv;
      if (i % 4 == 3) offset = CVector::Dot(offset, dv) * dv + 1e-4 * scale * du;
      const C3Point x = c.c + offset;
      C3Point foot;
      double t = 0;
      ASSERT_EQ(e.PerpendicularFoot(x, nullptr, foot, &t), kGeoOk)
          << x.x << " " << x.y << " scale " << scale;
      ExpectPoint(At(e, t), foot, 1e-9 * scale);
      C3Point p, tan;
      e.EvalTangent(t, p, tan);
      const C3Point w = x - foot;
      // The part of w along the tangent is divided by the scale and not by the length of w, which
      // may be close to zero when the point lies almost on the ellipse.
      EXPECT_NEAR(CVector::Dot(w, tan) / (CVector::Norm(tan) * scale), 0.0, 1e-6)
          << "case " << (&c - cases) << " i " << i;
      // No sampled point of the ellipse is nearer.
      double nearest = 1e30;
      // The right angle alone would also accept the farthest foot. The samples rule that out: the
      // best of them is never nearer than the true minimum, so the foot must not lie beyond it.
      for (int k = 0; k < 4000; ++k)
        nearest = std::min(nearest, CVector::Distance(x, At(e, k * kGeoTwoPi / 4000)));
      EXPECT_LE(CVector::Distance(x, foot), nearest + 1e-9 * scale)
          << x.x << " " << x.y << " " << scale;
    }
  }
  // Angles far from 0 (where single turns take ages, or move nothing once the doubles lie
  // further apart than a turn): the foot still comes back, on the ellipse.
  for (const double start : {1e5, -1e9, 1e17}) {
    SCOPED_TRACE(start);
    const CEllipArc far(C3Point(), C3Point(2, 0, 0), C3Point(0, 1, 0), start, start + 100);
    C3Point foot;
    double t = 0;
    ASSERT_EQ(far.PerpendicularFoot(C3Point(3, 0.3, 0), nullptr, foot, &t), kGeoOk);
    EXPECT_TRUE(std::isfinite(t));
    // The foot is tested against the ellipse's equation x^2/4 + y^2 = 1 and not against t, because
    // at 1e17 the parameter is too coarse to name a point.
    EXPECT_NEAR(foot.x * foot.x / 4 + foot.y * foot.y, 1.0, 1e-9);
  }
  // On an open arc only feet on the arc count (here: neither the nearest foot, in the second
  // quadrant, nor the farthest, in the fourth).
  const CEllipArc quarter(C3Point(), C3Point(2, 0, 0), C3Point(0, 1, 0), 0, 0.3);
  C3Point foot;
  double t = 0;
  EXPECT_EQ(quarter.PerpendicularFoot(C3Point(-3, 2, 0), nullptr, foot, &t), kGeoNotFound);
  EXPECT_EQ(quarter.PerpendicularFoot(C3Point(3, 0.3, 0), nullptr, foot, &t), kGeoOk);
  EXPECT_GE(t, 0.0);
  EXPECT_LE(t, 0.3);
  // On the minor axis the vertices are the candidates; a hint picks the one on its side.
  const CEllipArc full(C3Point(), C3Point(2, 0, 0), C3Point(0, 1, 0), 0, kGeoTwoPi);
  // Without a hint the nearer vertex (0, 1), at distance 0.5, is taken. The hint (0.1, -3) makes
  // the call below return (0, -1), though that is 1.5 away.
  EXPECT_EQ(full.PerpendicularFoot(C3Point(0, 0.5, 0), nullptr, foot, &t), kGeoOk);
  ExpectPoint(foot, C3Point(0, 1, 0), 1e-12);
  const C3Point below(0.1, -3, 0);
  EXPECT_EQ(full.PerpendicularFoot(C3Point(0, 0.5, 0), &below, foot, &t), kGeoOk);
  ExpectPoint(foot, C3Point(0, -1, 0), 1e-12);
}

TEST(EllipArc, TangentPointsAndIntercepts) {
  const CEllipArc circle = UnitArc(0, kGeoTwoPi);
  double t = 0;
  // Tangents from (2, 0) touch the unit circle where cos t = 1/2, at pi/3 and 2 pi - pi/3. The
  // second argument selects the one near it: 1.0 is close to 1.047, and 5.0 to 5.236.
  EXPECT_EQ(circle.TangentPointFrom(C3Point(2, 0, 0), 1.0, &t), kGeoOk);
  EXPECT_NEAR(t, kGeoPi / 3, 1e-12);
  EXPECT_EQ(circle.TangentPointFrom(C3Point(2, 0, 0), 5.0, &t), kGeoOk);
  EXPECT_NEAR(t, kGeoTwoPi - kGeoPi / 3, 1e-12);
  // Neither touching parameter, 1.047 or 5.236, lies between 2 and 4.
  EXPECT_EQ(UnitArc(2, 4).TangentPointFrom(C3Point(2, 0, 0), 1.0, &t), kGeoNotFound);

  // At y = 0.5 the circle is crossed at x = -0.866 and x = 0.866, so the count depends on the
  // origin: 2 from x = -5, 1 from inside, 0 from x = 5 looking away. A clear miss is a valid 0,
  // while touching at y = 1 has no usable count.
  struct {
    C3Point origin, dir;
    GeoStatus status;
    int32_t added;
  } const cases[] = {
      {{-5, 0.5, 0}, {1, 0, 0}, kGeoOk, 2}, {{0, 0.5, 0}, {1, 0, 0}, kGeoOk, 1},
      {{5, 0.5, 0}, {1, 0, 0}, kGeoOk, 0},  {{-5, 1, 0}, {1, 0, 0}, kGeoNotFound, 0},  // tangent
      {{-5, 2, 0}, {1, 0, 0}, kGeoOk, 0},
  };
  for (const auto& c : cases) {
    const CRay ray(c.origin, c.dir);
    int32_t count = 0;
    EXPECT_EQ(circle.CountIntercepts(&ray, &count), c.status);
    EXPECT_EQ(count, c.added);
  }
  // Through the end point of an arc: ambiguous.
  const CRay throughEnd(C3Point(-5, 0, 0), C3Point(1, 0, 0));
  int32_t count = 0;
  // The ray meets the quarter arc exactly at (1, 0), its parameter 0.
  EXPECT_EQ(UnitArc(0, kGeoPi / 2).CountIntercepts(&throughEnd, &count), kGeoNotFound);
}

TEST(EllipArc, BulgesOffsetsAndChecks) {
  const CEllipArc circle = UnitArc(0, kGeoTwoPi);
  C3Point pts[2];
  double bulges[2];
  int32_t count = 0;
  // One bulge cannot describe a full turn, since tan(pi/2) is unbounded. The circle is split into
  // two halves of bulge tan(pi/4) = 1, each listed with its start point.
  ASSERT_EQ(circle.ToBulges(pts, bulges, &count), kGeoOk);
  ASSERT_EQ(count, 2);
  ExpectPoint(pts[0], C3Point(1, 0, 0));
  ExpectPoint(pts[1], C3Point(-1, 0, 0));
  EXPECT_NEAR(bulges[0], 1.0, 1e-12);
  EXPECT_NEAR(bulges[1], 1.0, 1e-12);
  const CEllipArc ellipse(C3Point(), C3Point(2, 0, 0), C3Point(0, 1, 0), 0, 1);
  EXPECT_EQ(ellipse.ToBulges(pts, bulges, &count), kGeoNotAvailable);

  CCurve* out = nullptr;
  // A positive distance moves a counter-clockwise circle towards its centre, so radius 1 becomes
  // 0.5; -0.5 gives 1.5. Each result is a new curve, deleted before out is used again.
  ASSERT_EQ(circle.Offset(0.5, &out, nullptr), kGeoOk);
  double r = 0;
  ASSERT_EQ(out->Kind(), kCurveEllipArc);
  EXPECT_TRUE(static_cast<CEllipArc*>(out)->IsCircular(&r));
  EXPECT_DOUBLE_EQ(r, 0.5);
  delete out;
  ASSERT_EQ(circle.Offset(-0.5, &out, nullptr), kGeoOk);
  static_cast<CEllipArc*>(out)->IsCircular(&r);
  EXPECT_DOUBLE_EQ(r, 1.5);
  delete out;
  // A true ellipse is offset by the general offset curve.
  ASSERT_EQ(ellipse.Offset(0.25, &out, nullptr), kGeoOk);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->Kind(), kCurveOther);
  C3Point near;
  out->EvalPoint(0.0, near);
  // The offset curve keeps the parameter of its base, so equal parameters lie exactly the distance
  // apart.
  EXPECT_NEAR(CVector::Distance(near, At(ellipse, 0.0)), 0.25, 1e-9);
  delete out;
  // Inwards, 2 would pass the centre of a circle of radius 1. Outwards there is no such limit.
  EXPECT_EQ(circle.CheckOffsetDistance(2, 0, nullptr), kGeoOffsetTooFar);
  EXPECT_EQ(circle.CheckOffsetDistance(-2, 0, nullptr), kGeoOk);
  EXPECT_EQ(circle.CheckOffsetDistance(0.5, 0, nullptr), kGeoOk);
  // An ellipse arc away from its sharp vertices is checked by the curvature at its ends.
  const CEllipArc flat(C3Point(), C3Point(2, 0, 0), C3Point(0, 1, 0), 1.2, 1.9);
  EXPECT_EQ(flat.CheckOffsetDistance(1.5, 0, nullptr), kGeoOk);
  EXPECT_EQ(flat.CheckOffsetDistance(3.5, 0, nullptr), kGeoOffsetTooFar);
}

TEST(EllipArc, TessellationIntoSinks) {
  const CEllipArc circle(100.0, C3Point(5, 5, 0), 0.0, kGeoTwoPi, nullptr);
  CRecordingSink sink;
  ASSERT_EQ(circle.TessellateAll(0.01, nullptr, &sink), kGeoOk);
  // Steps of at most 2 beta keep the chord within half the tolerance, as 100 (1 - cos beta) =
  // 0.005. Here beta is about 0.01, so 6.283 / 0.02 gives 314 whole steps and n = 315, with one
  // point more than pieces.
  const double beta = std::acos(1 - 0.01 / 200);
  const size_t n = static_cast<size_t>(kGeoTwoPi / (2 * beta)) + 1;
  ASSERT_EQ(sink.points.size(), n + 1);
  for (size_t i = 0; i < sink.points.size(); ++i) {
    EXPECT_NEAR(CVector::Distance(sink.points[i], C3Point(5, 5, 0)), 100.0, 1e-9);
    if (i > 0) {
      // The chord's middle stays within the tolerance of the circle.
      const C3Point mid = (sink.points[i] + sink.points[i - 1]) * 0.5;
      EXPECT_LE(100.0 - CVector::Distance(mid, C3Point(5, 5, 0)), 0.01);
    }
  }
  // Exact equality at both ends means that the last parameter is the end itself and carries no
  // rounding from the steps.
  EXPECT_EQ(sink.params.front(), 0.0);
  EXPECT_EQ(sink.params.back(), kGeoTwoPi);
  ExpectPoint(sink.points.back(), At(circle, kGeoTwoPi), 1e-9);

  // A continuing sink already has the start point, so the first parameter it receives lies beyond
  // 0. The transform is applied to the points, not to the parameters.
  CRecordingSink continued(true);
  CAffine lift;
  lift.SetTranslation(C3Point(0, 0, 7));
  ASSERT_EQ(circle.Tessellate(0, 1, 0.01, &lift, &continued), kGeoOk);
  ASSERT_FALSE(continued.points.empty());
  EXPECT_GT(continued.params.front(), 0.0);
  ExpectPoint(continued.points.back(), At(circle, 1) + C3Point(0, 0, 7), 1e-12);

  // A tolerance beyond the radius: one chord.
  CRecordingSink coarse;
  // With tolerance 500 the formula above would need acos(1 - 500 / 200), which does not exist.
  circle.Tessellate(0, 1, 500, nullptr, &coarse);
  EXPECT_EQ(coarse.points.size(), 2u);
  // This sink stops after three points; the tessellation ends there and passes the stop on as
  // kGeoNotFound.
  CRecordingSink stop(false, 3);
  EXPECT_EQ(circle.TessellateAll(0.01, nullptr, &stop), kGeoNotFound);
  EXPECT_EQ(stop.points.size(), 3u);
}

TEST(EllipArc, ExtentsOfArcs) {
  CExtents quarter;
  UnitArc(0, kGeoHalfPi).GetExtents(1, 0, &quarter, nullptr);
  EXPECT_NEAR(quarter.m_minX, 0, 1e-12);
  EXPECT_NEAR(quarter.m_maxX, 1, 1e-12);
  EXPECT_NEAR(quarter.m_minY, 0, 1e-12);
  EXPECT_NEAR(quarter.m_maxY, 1, 1e-12);
  CExtents tilted;
  const CEllipArc e(C3Point(), C3Point(2 * std::cos(0.5), 2 * std::sin(0.5), 0),
                    C3Point(-std::sin(0.5), std::cos(0.5), 0), 0, kGeoTwoPi);
  e.GetExtents(1, 0, &tilted, nullptr);
  double maxX = 0;
  // The samples are 6.3e-5 apart, so the sampled maximum falls short by at most about 1e-9, well
  // inside the tolerance of 1e-8. The minimum follows from symmetry about the origin.
  for (int k = 0; k < 100000; ++k) maxX = std::max(maxX, At(e, k * kGeoTwoPi / 100000).x);
  EXPECT_NEAR(tilted.m_maxX, maxX, 1e-8);
  EXPECT_NEAR(tilted.m_minX, -maxX, 1e-8);
  // An arc standing in the YZ plane: its y extremes on the arc only.
  CExtents standing;
  // The points are (0, cos t, sin t). A full circle would reach y = -1, but this quarter only
  // spans 0 to 1.
  const CEllipArc yz(C3Point(), C3Point(0, 1, 0), C3Point(0, 0, 1), 0, kGeoHalfPi);
  yz.GetExtents(1, 0, &standing, nullptr);
  EXPECT_NEAR(standing.m_minY, 0, 1e-12);
  EXPECT_NEAR(standing.m_maxY, 1, 1e-12);
  EXPECT_NEAR(standing.m_maxZ, 1, 1e-12);
}

// Axes that a transform leaves skewed are turned back perpendicular with the angles shifted so
// that the arc covers exactly the images of its old points, also for a clockwise arc.
TEST(EllipArc, TransformKeepsThePoints) {
  GeoStatus st = -1;
  const C3Point p1(1, 0, 0), p2(0, 2, 0);
  // The bulges cover sweeps below and above a half turn (about 1.52 and 3.93 radians), in both
  // directions.
  for (double bulge : {0.4, -0.4, 1.5, -1.5}) {
    CEllipArc arc(p1, p2, bulge, &st);
    ASSERT_EQ(st, kGeoOk);
    CAffine shear;
    shear.Element(0, 1) = 0.7;
    shear.Element(1, 1) = 1.3;
    shear.SetTranslation(C3Point(2, -1, 0));
    // The copy is transformed while arc stays as it was, because its points are the reference
    // below.
    CEllipArc moved(arc);
    ASSERT_EQ(moved.TransformBy(&shear), kGeoOk);
    EXPECT_NEAR(CVector::Dot(moved.FirstAxis(), moved.SecondAxis()), 0.0, 1e-9);
    for (int k = 0; k <= 8; ++k) {
      const double t = arc.StartParam() + (arc.EndParam() - arc.StartParam()) * k / 8;
      // Points at equal fractions of both ranges are compared, so it is not enough to cover the
      // right piece of the ellipse: the angles may be shifted, but the spacing has to stay.
      const double tm = moved.StartParam() + (moved.EndParam() - moved.StartParam()) * k / 8;
      C3Point want;
      shear.MapPoint(At(arc, t), want);
      ExpectPoint(At(moved, tm), want, 1e-9);
    }
  }
}

TEST(EllipArc, ProjectionToPlanes) {
  const CEllipArc arc = UnitArc(0.3, 2.0);
  // Onto a slanted plane along z: an ellipse arc whose points are the projected points.
  const CPlane slope(C3Point(0, 0, 1), C3Point(0, 1, 1));
  const C3Point down(0, 0, -1);
  std::unique_ptr<CCurve> p(arc.ProjectToPlane(&slope, &down, 0));
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->Kind(), kCurveEllipArc);
  for (int k = 0; k <= 4; ++k) {
    const double t = 0.3 + 1.7 * k / 4;
    C3Point want;
    slope.ProjectAlong(At(arc, t), down, &want, false);
    const double tp = p->StartParam() + (p->EndParam() - p->StartParam()) * k / 4;
    ExpectPoint(At(*p, tp), want, 1e-9);
  }
  const C3Point flat(1, 0, 0);
  // The direction (1, 0, 0) runs parallel to the plane and never meets it, so there is no curve to
  // return.
  EXPECT_EQ(arc.ProjectToPlane(&slope, &flat, 0), nullptr);

  // Seen edge-on a standing arc becomes the segment it covers.
  const CEllipArc standing(C3Point(), C3Point(1, 0, 0), C3Point(0, 0, 1), -0.5, kGeoHalfPi);
  const CPlane xy(C3Point(), C3Point(0, 0, 1));
  std::unique_ptr<CCurve> s(standing.ProjectToPlane(&xy, nullptr, 1));
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Kind(), kCurveSegment);
  EXPECT_EQ(s->AttributeA(), 1);
  C3Point a, b;
  s->StartPoint(a);
  s->EndPoint(b);
  // Either direction of the segment is accepted, hence min and max.
  EXPECT_NEAR(std::min(a.x, b.x), 0.0, 1e-12);
  EXPECT_NEAR(std::max(a.x, b.x), 1.0, 1e-12);
}

TEST(EllipArc, AxesOrientationAndDomain) {
  CEllipArc arc(C3Point(1, 1, 0), C3Point(2, 0, 0), C3Point(0, 1, 0), 0.2, 1.4);
  const C3Point before = At(arc, 0.5);
  arc.QuarterTurnAxes();
  // The axes turn but the arc stays in place, so the old parameter 0.5 becomes 0.5 - pi/2. The
  // flip below then only changes the sign of that parameter.
  ExpectPoint(At(arc, 0.5 - kGeoHalfPi), before, 1e-12);
  arc.FlipOrientation();
  ExpectPoint(At(arc, -(0.5 - kGeoHalfPi)), before, 1e-12);
  CEllipArc rev(C3Point(), C3Point(1, 0, 0), C3Point(0, 1, 0), 0.2, 1.4);
  rev.Reverse();
  ExpectPoint(At(rev, rev.StartParam()), At(UnitArc(0.2, 1.4), 1.4), 1e-12);

  double angle = 0;
  // Only the direction from the centre counts: the point lies off the circle, and its angle pi/2
  // lies outside the arc's range 0 to 1. The centre itself has no direction and is refused.
  EXPECT_EQ(UnitArc(0, 1).AngleOfPoint(C3Point(0, 3, 0), &angle), kGeoOk);
  EXPECT_NEAR(angle, kGeoHalfPi, 1e-12);
  EXPECT_EQ(UnitArc(0, 1).AngleOfPoint(C3Point(0, 0, 0), &angle), kGeoNotAvailable);
  EXPECT_TRUE(UnitArc(0, 1).LiesInXYPlane());
  const CEllipArc raised(C3Point(0, 0, 2), C3Point(1, 0, 0), C3Point(0, 1, 0), 0, 1);
  EXPECT_FALSE(raised.LiesInXYPlane());
  // Centre, size and axis directions may differ as long as the plane is the same; a parallel plane
  // at z = 2 is not enough.
  EXPECT_TRUE(UnitArc(0, 1).IsCoplanarWith(
      CEllipArc(C3Point(5, 5, 0), C3Point(0, 2, 0), C3Point(-2, 0, 0), 0, 1)));
  EXPECT_FALSE(UnitArc(0, 1).IsCoplanarWith(raised));

  // A range of 1e-7 is too short. The accepted range 1 to 2 is what the next two calls run into: 3
  // lies past the end and 0.5 before the start.
  EXPECT_EQ(arc.SetDomain(1, 1 + 1e-7), kGeoNotAvailable);
  EXPECT_EQ(arc.SetDomain(1, 2), kGeoOk);
  EXPECT_EQ(arc.SetStartParam(3), kGeoNotAvailable);
  EXPECT_EQ(arc.SetEndParam(0.5), kGeoNotAvailable);
}

TEST(EllipArc, EllipseTrimAndDispatch) {
  const CEllipArc full = UnitArc(0, kGeoTwoPi);
  // The ellipse must come from new, because a successful TrimInPlace destroys it and hands over
  // its replacement. After the refused call it still exists and out stays null.
  CCurve* ellipse = new CEllipse(full);
  CCurve* out = nullptr;
  EXPECT_EQ(ellipse->TrimInPlace(2, 1, &out), kGeoNotAvailable);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(ellipse->TrimInPlace(1, 2, &out), kGeoOk);  // the ellipse is gone
  ASSERT_NE(out, nullptr);
  // The trimmed piece is open, so it comes back as an arc and no longer as a CEllipse.
  EXPECT_EQ(dynamic_cast<CEllipse*>(out), nullptr);
  EXPECT_EQ(out->StartParam(), 1.0);
  delete out;

  CDispatchRecorder rec;
  UnitArc(0, 1).DispatchIntersectAsLine(&rec);
  EXPECT_EQ(rec.last, "arc");
  full.DispatchIntersectAsLine(&rec);
  EXPECT_EQ(rec.last, "ellipse");
  EXPECT_TRUE(rec.closed);
  CEllipse(full).DispatchIntersectAsLine(&rec);
  EXPECT_EQ(rec.last, "ellipse");
  // Cleared first, because the empty string afterwards is the proof that the closed arc called
  // none of the recorded operations.
  rec.last.clear();
  full.DispatchIntersect(&rec);
  EXPECT_EQ(rec.last, "");
  UnitArc(0, 1).DispatchIntersect(&rec);
  EXPECT_EQ(rec.last, "curve");
}

TEST(EllipArc, ApproximationKnots) {
  CKnots* knots = nullptr;
  EXPECT_EQ(UnitArc(0, 1).ApproximationKnots(0, &knots), kGeoZeroValue);
  EXPECT_EQ(knots, nullptr);
  ASSERT_EQ(UnitArc(0, kGeoHalfPi).ApproximationKnots(1e-3, &knots), kGeoOk);
  ASSERT_NE(knots, nullptr);
  // pi/2 / 0.064 gives 24 pieces, so 27 knots are stored. The domain starts at index 3, and its
  // end is index 27, one past the stored knots.
  const int32_t n = static_cast<int32_t>(kGeoHalfPi / (64 * 1e-3));
  EXPECT_EQ(knots->Count(), n + 3);
  EXPECT_EQ(knots->Degree(), 3);
  EXPECT_EQ(knots->GetKnot(3), 0.0);
  EXPECT_NEAR(knots->GetKnot(4), kGeoHalfPi / n, 1e-15);
  double a = 0, b = 0;
  knots->GetDomain(&a, &b);
  EXPECT_NEAR(b, kGeoHalfPi, 1e-15);
  EXPECT_EQ(knots->Validate(), kGeoOk);
  delete knots;
  // A small sweep still gets two pieces beyond a quarter turn.
  ASSERT_EQ(UnitArc(0, 2).ApproximationKnots(100, &knots), kGeoOk);
  EXPECT_EQ(knots->Count(), 5);
  delete knots;
}

TEST(EllipArc, ArcLengthCurveOfACircle) {
  const CEllipArc circle(2.0, C3Point(1, 1, 0), 0.5, 2.0, nullptr);
  CMappedCurve* byLength = nullptr;
  // The new parameter is length from angle 0.5: the range of 2 radians at radius 2 gives 4.0, and
  // length 3.0 is angle 0.5 + 3 / 2 = 2.0.
  ASSERT_EQ(circle.ArcLengthCurve(0.5, 2.5, &byLength), kGeoOk);
  ASSERT_NE(byLength, nullptr);
  EXPECT_DOUBLE_EQ(byLength->EndParam(), 4.0);
  ExpectPoint(At(*byLength, 3.0), At(circle, 2.0), 1e-12);
  delete byLength;
}

TEST(EllipArc, EllipseClosestPointAndViewHits) {
  const CEllipArc e(C3Point(1, 0, 0), C3Point(2, 0, 0), C3Point(0, 1, 0), 0, kGeoTwoPi);
  std::mt19937 gen(9);
  std::uniform_real_distribution<double> d(-4, 4);
  for (int i = 0; i < 20; ++i) {
    const C3Point x(d(gen), d(gen), 0);
    C3Point foot;
    double t = 0, dist = 0;
    ASSERT_EQ(e.ClosestPointOrEnd(x, foot, &t, &dist, 0), kGeoOk);
    double nearest = 1e30;
    for (int k = 0; k < 4000; ++k)
      nearest = std::min(nearest, CVector::Distance(x, At(e, k * kGeoTwoPi / 4000)));
    // Sampled every 1/4000 turn, the nearest sample is at most a few 1e-5 farther.
    EXPECT_LE(dist, nearest + 1e-9);
    // Together with the line above this brackets the distance: the first catches a foot that is
    // not the nearest, the second a distance reported too small.
    EXPECT_GE(dist, nearest - 1e-4);
    ExpectPoint(At(e, t), foot, 1e-9);
  }

  const CEllipArc circle = UnitArc(0, kGeoPi);
  CRealArray plan;
  // The array holds the viewing direction, here z. Height does not count, so the point at z = 5
  // appears 0.05 outside the circle: a hit within 0.1, a miss within 0.01.
  for (double v : {0.0, 0.0, 1.0}) plan.Append(v);
  double t = -1;
  EXPECT_TRUE(circle.HitTestInView(C3Point(0, 1.05, 5), plan, 0.1, &t));
  EXPECT_NEAR(t, kGeoHalfPi, 1e-6);
  EXPECT_FALSE(circle.HitTestInView(C3Point(0, 1.05, 5), plan, 0.01, &t));
  // Seen along a slanted direction: a point on the line of sight through a circle point.
  CRealArray slanted;
  for (double v : {0.0, 1.0, 1.0}) slanted.Append(v);
  // Adding 3 times the direction (0, 1, 1) stays on the line of sight through the point at
  // parameter 1. The later shift along x goes across the view and leaves the tolerance.
  const C3Point onSight = At(circle, 1.0) + C3Point(0, 3, 3);
  EXPECT_TRUE(circle.HitTestInView(onSight, slanted, 1e-3, &t));
  EXPECT_NEAR(t, 1.0, 1e-4);
  EXPECT_FALSE(circle.HitTestInView(onSight + C3Point(0.1, 0, 0), slanted, 1e-3, &t));
}
