#include "geometry/curves/EllipArcEllipArc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/curves/Affine.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/Vector.h"

namespace {
// Coefficients of a quadratic in y, constant term first.
struct Quad {
  double c[3];
};

Quad Combine(double f, const Quad& a, double g, const Quad& b) {
  return Quad{{f * a.c[0] + g * b.c[0], f * a.c[1] + g * b.c[1], f * a.c[2] + g * b.c[2]}};
}

// The eccentric angle of a point of an arc with perpendicular axes.
double EccentricAngle(const CEllipArc& arc, const C3Point& p) {
  const C3Point w = p - arc.Centre();
  const C3Point& u = arc.FirstAxis();
  const C3Point& v = arc.SecondAxis();
  return std::atan2(CVector::Dot(w, v) / CVector::Dot(v, v),
                    CVector::Dot(w, u) / CVector::Dot(u, u));
}

double ConicValue(double A, double C, double D, double E, double F, double x, double y) {
  return A * x * x + C * y * y + D * x + E * y + F;
}

// The polynomial c[0] + c[1] x + ... + c[degree] x^degree at x, and the sum of the magnitudes of
// its terms (the size of the rounding the value carries).
double PolyValue(const double* c, int degree, double x, double* size) {
  double v = 0.0, m = 0.0;
  for (int i = degree; i >= 0; --i) {
    v = v * x + c[i];
    m = m * std::fabs(x) + std::fabs(c[i]);
  }
  *size = m;
  return v;
}

// The real roots in [lo, hi] of a polynomial of degree at most 4, ascending. The polynomial is
// monotone between the roots of its derivative (found the same way), so each sign change there
// is bisected to full precision; a derivative root where the value vanishes within rounding is a
// root of even multiplicity: two curves that meet where the resultant only touches zero, as it
// does for every meeting when the resultant is a perfect square. Thresholds are relative to the
// terms, so the scale of the coefficients does not matter.
void RealRootsIn(const double* c, int degree, double lo, double hi, std::vector<double>& out) {
  out.clear();
  while (degree > 0 && c[degree] == 0.0) --degree;
  if (degree <= 0) return;  // a constant: no roots, or zero everywhere (nothing to isolate)
  std::vector<double> breaks;
  if (degree >= 2) {
    double d[4];
    for (int i = 1; i <= degree; ++i) d[i - 1] = i * c[i];
    RealRootsIn(d, degree - 1, lo, hi, breaks);
  }
  breaks.insert(breaks.begin(), lo);
  breaks.push_back(hi);
  constexpr double kRounding = 1e-12;
  double size = 0.0;
  auto vanishes = [&](double x) {
    const double v = PolyValue(c, degree, x, &size);
    return std::fabs(v) <= kRounding * size;
  };
  auto add = [&](double x) {
    if (out.empty() || x - out.back() > 1e-12 * std::max(1.0, std::fabs(x))) out.push_back(x);
  };
  for (size_t i = 0; i < breaks.size(); ++i) {
    if (vanishes(breaks[i])) add(breaks[i]);
    if (i + 1 == breaks.size()) break;
    double a = breaks[i], b = breaks[i + 1];
    const double fa = PolyValue(c, degree, a, &size);
    const double fb = PolyValue(c, degree, b, &size);
    if (vanishes(a) || vanishes(b) || (fa < 0.0) == (fb < 0.0)) continue;
    // Newton's method kept inside the bracket, which every value narrows: the polynomial is
    // monotone there, so the steps converge fast; a step that would leave it bisects instead.
    const bool negativeAtA = fa < 0.0;
    double x = 0.5 * (a + b);
    for (int k = 0; k < 100; ++k) {
      double f = 0.0, df = 0.0;
      for (int j = degree; j >= 0; --j) {
        df = df * x + f;
        f = f * x + c[j];
      }
      if (f == 0.0) break;
      ((f < 0.0) == negativeAtA ? a : b) = x;
      double next = df != 0.0 ? x - f / df : 0.5 * (a + b);
      if (!(next > a && next < b)) next = 0.5 * (a + b);
      const bool settled = std::fabs(next - x) <= 4e-16 * std::max(1.0, std::fabs(x));
      x = next;
      if (settled || !(a < b)) break;
    }
    add(x);
  }
}
}  // namespace

int32_t CEllipArcEllipArc::AxisAlignedPoints(const double e1[4], const double e2[4],
                                             C3Point out[4]) {
  // Ellipse i: b^2 (x - xi)^2 + a^2 (y - yi)^2 - a^2 b^2 = 0, as A x^2 + C y^2 + D x + E y + F.
  double A[2], C[2], D[2], E[2], F[2];
  const double* e[2] = {e1, e2};
  for (int i = 0; i < 2; ++i) {
    const double xi = e[i][0], yi = e[i][1], a = e[i][2], b = e[i][3];
    A[i] = b * b;
    C[i] = a * a;
    D[i] = -2.0 * b * b * xi;
    E[i] = -2.0 * a * a * yi;
    F[i] = b * b * xi * xi + a * a * yi * yi - a * a * b * b;
  }
  // Both are quadratics in x whose constant terms c1(y), c2(y) depend on y; their resultant
  // (A1 c2 - A2 c1)^2 - (A1 D2 - D1 A2)(D1 c2 - D2 c1) is a quartic in y.
  const Quad c1{{F[0], E[0], C[0]}};
  const Quad c2{{F[1], E[1], C[1]}};
  const Quad g = Combine(A[0], c2, -A[1], c1);
  const double k = A[0] * D[1] - D[0] * A[1];
  const Quad h = Combine(D[0], c2, -D[1], c1);
  double q[5] = {0, 0, 0, 0, 0};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) q[i + j] += g.c[i] * g.c[j];
  for (int i = 0; i < 3; ++i) q[i] -= k * h.c[i];
  // Every y of a meeting lies on the first ellipse.
  const double reach = e1[3] * (1.0 + 1e-9) + 1e-12;
  std::vector<double> ys;
  RealRootsIn(q, 4, e1[1] - reach, e1[1] + reach, ys);
  const double tol1 = 0.001 * (e1[3] * e1[3] * e1[3] * e1[3] + e1[2] * e1[2] * e1[2] * e1[2]);
  const double tol2 = 0.001 * (e2[3] * e2[3] * e2[3] * e2[3] + e2[2] * e2[2] * e2[2] * e2[2]);
  int32_t count = 0;
  for (double y : ys) {
    // The first ellipse's quadratic in x at this y.
    const double qa = A[0];
    const double qb = D[0];
    const double qc = C[0] * y * y + E[0] * y + F[0];
    if (std::fabs(qa) <= kGeoZeroLength) continue;
    double disc = qb * qb - 4.0 * qa * qc;
    if (disc < 0.0) {
      if (disc < -1e-9 * (qb * qb + std::fabs(4.0 * qa * qc))) continue;
      disc = 0.0;
    }
    const double root = std::sqrt(disc);
    const double xs[2] = {(-qb + root) / (2.0 * qa), (-qb - root) / (2.0 * qa)};
    for (double x : xs) {
      // The candidates of the closed form are judged as they come (the other root of the
      // quadratic lies on the first ellipse only); Newton on both equations at once then
      // settles the point where the two cross.
      if (!(std::fabs(ConicValue(A[0], C[0], D[0], E[0], F[0], x, y)) < tol1)) continue;
      if (!(std::fabs(ConicValue(A[1], C[1], D[1], E[1], F[1], x, y)) < tol2)) continue;
      double px = x, py = y;
      for (int k = 0; k < 8; ++k) {
        const double f1 = ConicValue(A[0], C[0], D[0], E[0], F[0], px, py);
        const double f2 = ConicValue(A[1], C[1], D[1], E[1], F[1], px, py);
        const double a11 = 2 * A[0] * px + D[0], a12 = 2 * C[0] * py + E[0];
        const double a21 = 2 * A[1] * px + D[1], a22 = 2 * C[1] * py + E[1];
        const double det = a11 * a22 - a12 * a21;
        if (std::fabs(det) <= 1e-12) break;
        const double dx = (f1 * a22 - f2 * a12) / det;
        const double dy = (a11 * f2 - a21 * f1) / det;
        // A step far beyond the candidate's own error would land on another crossing.
        if (std::fabs(dx) > 1e-3 || std::fabs(dy) > 1e-3) break;
        px -= dx;
        py -= dy;
        if (std::fabs(dx) <= 1e-16 && std::fabs(dy) <= 1e-16) break;
      }
      x = px;
      bool seen = false;
      for (int32_t i = 0; i < count && !seen; ++i) {
        seen =
            std::fabs(out[i].x - x) <= kGeoZeroLength && std::fabs(out[i].y - py) <= kGeoZeroLength;
      }
      if (!seen && count < 4) out[count++] = C3Point(x, py, 0.0);
    }
  }
  return count;
}

GeoStatus CEllipArcEllipArc::Intersect(CRealArray* params1, CRealArray* params2, double tol) {
  params1->FreeBuffer();
  params2->FreeBuffer();
  const CEllipArc* g1 = static_cast<const CEllipArc*>(m_curve1);
  const CEllipArc* g2 = static_cast<const CEllipArc*>(m_curve2);
  const C3Point n1 = g1->UnitNormal();
  const C3Point n2 = g2->UnitNormal();
  if (std::fabs(std::fabs(CVector::Dot(n1, n2)) - 1.0) > 5e-6) {
    return CCurvePair::Intersect(params1, params2, tol);
  }
  if (!g1->IsCoplanarWith(*g2)) return kGeoNotAvailable;
  CEllipArc a1(*g1);
  CEllipArc a2(*g2);
  // Into the XY plane: the arc angles stay, they are measured in each arc's own frame.
  CAffine toWorld;
  const bool mapped = std::fabs(n1.z - 1.0) > 5e-6;
  if (mapped) {
    toWorld = CAffine(n1);
    CAffine toPlane;
    if (CAffine::Invert(toPlane, toWorld) != kGeoOk) return kGeoNotAvailable;
    a1.TransformBy(&toPlane);
    a2.TransformBy(&toPlane);
  }
  double r1 = 0.0, r2 = 0.0;
  const bool circle1 = a1.IsCircular(&r1);
  const bool circle2 = a2.IsCircular(&r2);
  if (circle1 && circle2) return TwoCircles(a1, a2, r1, r2, params1, params2);
  if (!circle1 && !circle2) {
    // No closed form for two true ellipses: the numerical method on the given arcs.
    return CCurvePair::Intersect(params1, params2, tol);
  }
  return CircleAndEllipse(a1, a2, circle1, mapped ? &toWorld : nullptr, params1, params2, tol);
}

GeoStatus CEllipArcEllipArc::TwoCircles(const CEllipArc& a1, const CEllipArc& a2, double r1,
                                        double r2, CRealArray* params1, CRealArray* params2) {
  const double d = CVector::Distance(a1.Centre(), a2.Centre());
  if (d <= 1e-6) return kGeoOk;  // concentric
  // The smaller circle first.
  const bool exchange = r1 > r2;
  const CEllipArc& small = exchange ? a2 : a1;
  const CEllipArc& big = exchange ? a1 : a2;
  const double r = exchange ? r2 : r1;
  const double R = exchange ? r1 : r2;
  const int32_t swapped = exchange ? 1 - m_swapped : m_swapped;
  if (!(d - r - R <= 1e-6 && R - d - r <= 1e-6)) return kGeoOk;
  const double cosA = (d * d + r * r - R * R) / (2.0 * r * d);
  double alpha = 0.0;
  if (std::fabs(cosA) > 0.999999999) {
    alpha = cosA > 0.0 ? 0.0 : kGeoPi;
  } else {
    alpha = std::acos(cosA);
  }
  double beta = 0.0;
  if (small.AngleOfPoint(big.Centre(), &beta) != kGeoOk) return kGeoOk;
  const double candidates[2] = {beta - alpha, beta + alpha};
  for (const double c : candidates) {
    double t = c;
    if (!small.ClampParam(&t)) continue;
    C3Point p;
    if (small.EvalPoint(t, p) != kGeoOk) continue;
    double u = 0.0;
    if (big.AngleOfPoint(p, &u) != kGeoOk || !big.ClampParam(&u)) continue;
    const GeoStatus st = AddIntersectionPair(t, u, swapped, params1, params2);
    if (st != kGeoOk) return st;
  }
  return kGeoOk;
}

GeoStatus CEllipArcEllipArc::CircleAndEllipse(const CEllipArc& a1, const CEllipArc& a2,
                                              bool firstIsCircle, const CAffine*,
                                              CRealArray* params1, CRealArray* params2,
                                              double tol) {
  const CEllipArc& circle = firstIsCircle ? a1 : a2;
  CEllipArc ellipse(firstIsCircle ? a2 : a1);
  if (CVector::Norm(ellipse.SecondAxis()) > CVector::Norm(ellipse.FirstAxis())) {
    ellipse.QuarterTurnAxes();
  }
  // The ellipse's own frame: centre at the origin, first axis along x.
  const CAffine frame(ellipse.Centre(), ellipse.FirstAxis(), ellipse.SecondAxis());
  CAffine toLocal;
  if (CAffine::Invert(toLocal, frame) != kGeoOk) return kGeoNotAvailable;
  double r = 0.0;
  circle.IsCircular(&r);
  C3Point centre;
  toLocal.MapPoint(circle.Centre(), centre);
  const double a = CVector::Norm(ellipse.FirstAxis());
  const double b = CVector::Norm(ellipse.SecondAxis());
  if (a <= kGeoZeroLength) return kGeoNotAvailable;
  // Worked in units of the major radius, so that the resultant's coefficients keep their
  // digits in large and in small drawings alike.
  const double e1[4] = {0.0, 0.0, 1.0, b / a};
  const double e2[4] = {centre.x / a, centre.y / a, r / a, r / a};
  C3Point local[4];
  const int32_t count = AxisAlignedPoints(e1, e2, local);
  // Parameters come straight from the plane: arc angles are kept by the rigid map into it.
  const CEllipArc& first = a1;
  const CEllipArc& second = a2;
  for (int32_t i = 0; i < count; ++i) {
    C3Point inPlane;
    frame.MapPoint(local[i] * a, inPlane);
    double t1 = EccentricAngle(first, inPlane);
    double t2 = EccentricAngle(second, inPlane);
    if (!m_curve1->ClampParam(&t1) || !m_curve2->ClampParam(&t2)) continue;
    // A local solve polishes the last digits; one that wandered off to another meeting (the
    // solvers work in the XY plane) is not taken.
    double s = 0.0, t = 0.0;
    if (SolveNear(t1, t2, &s, &t, tol) == kGeoOk && std::fabs(s - t1) <= kGeoParamEqual &&
        std::fabs(t - t2) <= kGeoParamEqual) {
      t1 = s;
      t2 = t;
    }
    const GeoStatus st = AddIntersectionPair(t1, t2, m_swapped, params1, params2);
    if (st != kGeoOk) return st;
  }
  return kGeoOk;
}
