#include "geometry/curves/CurvesDistance.h"

#include <algorithm>
#include <cmath>

#include "geometry/curves/Vector.h"

namespace {
// The signed turn from a to b about +z (0 when neither can be formed).
double Angle(const C3Point& a, const C3Point& b) {
  double angle = 0.0;
  CVector::AngleInFrame(a, b, nullptr, &angle);
  return angle;
}

C3Point Perp(const C3Point& v) {
  C3Point p = v;
  CVector::PerpInPlane(p, nullptr);
  return p;
}
}  // namespace

GeoStatus CCurvesDistance::StepPointLine(int a, int b) {
  StepOf(a) = 0.0;
  StepOf(b) = CVector::Dot(T(b), P(a) - P(b)) / Speed(b);
  return kGeoOk;
}

GeoStatus CCurvesDistance::StepPointCircle(int a, int b) {
  m_ds = m_dt = 0.0;
  const C3Point v = P(a) - C(b);
  if (CVector::Norm(v) < 0.001 * std::max(m_speed1, m_speed2)) {
    // The point sits at the centre: every circle point is as far.
    m_done = 1;
    return kGeoOk;
  }
  StepOf(b) = R(b) / Speed(b) * Angle(P(b) - C(b), v);
  return kGeoOk;
}

GeoStatus CCurvesDistance::StepLineLine() {
  const C3Point v = m_P2 - m_P1;
  const double e = CVector::CrossInPlane(m_T1, m_T2);
  if (std::fabs(e) <= kGeoZeroLength) {
    // Parallel: each point moves half-way toward the other's foot.
    m_ds = 0.5 * CVector::Dot(v, m_T1);
    m_dt = -0.5 * CVector::Dot(v, m_T2);
  } else {
    // The crossing of the two tangent lines. It is exact for straight curves whatever their
    // angle, so a right angle takes the step like any other.
    m_ds = CVector::CrossInPlane(v, m_T2) / e;
    m_dt = CVector::CrossInPlane(v, m_T1) / e;
  }
  m_ds /= m_speed1;
  m_dt /= m_speed2;
  return kGeoOk;
}

GeoStatus CCurvesDistance::StepLineCircle(int a, int b) {
  m_ds = m_dt = 0.0;
  const C3Point& Ta = T(a);
  const C3Point v = P(a) - C(b);
  const double m = -CVector::Dot(v, Ta);
  const C3Point F = v + m * Ta;
  const C3Point u = P(b) - C(b);
  const double rb = R(b);
  const double f2 = CVector::Dot(F, F);
  double stepA = 0.0;
  double angle = 0.0;
  if (f2 < rb * rb - kGeoZeroLength) {
    // The line crosses the circle: go to the crossing nearer the circle's current point.
    const double h = std::sqrt(rb * rb - f2);
    const C3Point X1 = v + (m - h) * Ta;
    const C3Point X2 = v + (m + h) * Ta;
    const double a1 = Angle(u, X1);
    const double a2 = Angle(u, X2);
    if (std::fabs(a1) > std::fabs(a2)) {
      stepA = m + h;
      angle = a2;
    } else {
      stepA = m - h;
      angle = a1;
    }
  } else {
    stepA = m;
    angle = Angle(u, F);
  }
  if (stepA != 0.0) stepA /= Speed(a);
  StepOf(a) = stepA;
  StepOf(b) = rb / Speed(b) * angle;
  return kGeoOk;
}

GeoStatus CCurvesDistance::StepCircleCircle() {
  const C3Point u1 = m_P1 - m_C1;
  const C3Point u2 = m_P2 - m_C2;
  const C3Point d = m_C2 - m_C1;
  const double D = CVector::Norm(d);
  const double r1 = std::fabs(m_R1);
  const double r2 = std::fabs(m_R2);
  const bool firstIsBig = r1 > r2;
  const double big = firstIsBig ? r1 : r2;
  const double small = firstIsBig ? r2 : r1;
  const double tol = (r1 + r2) * 1e-9;
  m_ds = m_dt = 0.0;
  if (D < tol) {
    // Concentric: no circle point is preferred.
    m_done = 1;
    return kGeoOk;
  }
  C3Point g1;
  C3Point g2;
  if (D < r1 + r2 - 1e-6 && D > (big - small) + tol) {
    // The circles cross: aim both at the crossing that suits both current points best.
    if (2.0 * big * D < tol) {
      m_done = 1;
      return kGeoOk;
    }
    const double cosb = ((big + small) * (big - small) + D * D) / (2.0 * big * D);
    const double sinb = std::sqrt(std::max(0.0, 1.0 - cosb * cosb));
    const C3Point& cBig = firstIsBig ? m_C1 : m_C2;
    C3Point e = firstIsBig ? d : -d;
    const GeoStatus st = CVector::Normalize(e);
    if (st != kGeoOk) return st;
    const C3Point pe = Perp(e);
    const C3Point xPlus = cBig + big * (cosb * e + sinb * pe);
    const C3Point xMinus = cBig + big * (cosb * e - sinb * pe);
    const double scorePlus = CVector::Dot(xPlus - m_C2, u2) + CVector::Dot(xPlus - m_C1, u1);
    const double scoreMinus = CVector::Dot(xMinus - m_C2, u2) + CVector::Dot(xMinus - m_C1, u1);
    const C3Point& X = scorePlus > scoreMinus ? xPlus : xMinus;
    g1 = X - m_C1;
    g2 = X - m_C2;
  } else if (D < r1 + r2 - 1e-6) {
    // One circle inside the other: the nearest approach lies along the centre line.
    g1 = g2 = firstIsBig ? d : -d;
  } else {
    // Apart or touching from outside.
    g1 = d;
    g2 = -d;
  }
  m_ds = m_R1 / m_speed1 * Angle(u1, g1);
  m_dt = m_R2 / m_speed2 * Angle(u2, g2);
  return kGeoOk;
}

bool CCurvesDistance::IsConverged() {
  const C3Point d = m_P1 - m_P2;
  m_lastSquaredDistance = CVector::Dot(d, d);
  return m_lastSquaredDistance <= m_squaredTolerance;
}

bool CCurvesXYDistance::IsConverged() {
  const double dx = m_P1.x - m_P2.x;
  const double dy = m_P1.y - m_P2.y;
  m_lastSquaredDistance = dx * dx + dy * dy;
  return m_lastSquaredDistance < m_squaredTolerance;
}
