// The arc constructions and the bulge query that the server geometry asks of elliptical arcs.
#include <cmath>

#include "geometry/curves/Affine.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/Ellipse.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/Vector.h"

// The circle is worked out in x and y only and put at z = p1.z. A rejection before the members are
// assigned leaves the angles at 0; the end check comes after them, so that failure leaves the arc
// filled in.
CEllipArc::CEllipArc(const C3Point& p1, const C3Point& p2, const C3Point& p3, double rotation,
                     double ratio, GeoStatus* status) {
  GeoStatus st = kGeoOk;
  const C3Point b = p2 - p1;
  const C3Point c = p3 - p1;
  const double d = 2.0 * (b.x * c.y - b.y * c.x);
  if (rotation != 0.0 || ratio != 1.0) {
    // Only the circular arc through three points is built.
    st = kGeoNotAvailable;
  } else if (CVector::Distance(p1, p3) <= 1e-6 || CVector::IsNearLine(p1, p3, p2, 1e-6)) {
    st = kGeoNotFound;
  } else if (std::fabs(d) <= kGeoZeroLength) {
    // d is four times the signed area of the triangle in plan, so this catches points whose xy
    // projections line up although they do not in space, before the division by d.
    st = kGeoNotAvailable;
  } else {
    const double bb = b.x * b.x + b.y * b.y;
    const double cc = c.x * c.x + c.y * c.y;
    // For (0,0), (1,1), (2,0): d = -4, bb = 2, cc = 4, giving the centre (1, 0).
    const C3Point centre(p1.x + (c.y * bb - b.y * cc) / d, p1.y + (b.x * cc - c.x * bb) / d, p1.z);
    const double r = std::hypot(p1.x - centre.x, p1.y - centre.y);
    auto atCentre = [&](const C3Point& p) {
      return std::fabs(p.x - centre.x) <= kGeoZeroLength &&
             std::fabs(p.y - centre.y) <= kGeoZeroLength;
    };
    if (r <= 1e-6 || atCentre(p1) || atCentre(p2) || atCentre(p3)) {
      st = kGeoNotAvailable;
    } else {
      double t0 = std::atan2(p1.y - centre.y, p1.x - centre.x);
      double t1 = std::atan2(p3.y - centre.y, p3.x - centre.x);
      const double a2 = std::atan2(p2.y - centre.y, p2.x - centre.x);
      const bool between = std::min(t0, t1) < a2 && a2 < std::max(t0, t1);
      // p2 lies on the other way round, so p1's angle moves a full turn past p3's: 3.0 to -3.0
      // through 3.1 becomes -3.283 to -3.0.
      if (!between) t0 += t0 < t1 ? kGeoTwoPi : -kGeoTwoPi;
      m_centre = centre;
      m_u = C3Point(r, 0.0, 0.0);
      m_v = C3Point(0.0, r, 0.0);
      // Sine is odd, so negating both angles and v keeps each point while making the angles
      // ascend.
      if (t0 > t1) {
        t0 = -t0;
        t1 = -t1;
        m_v = -m_v;
      }
      m_s = t0;
      m_e = t1;
      C3Point q1, q3;
      EvalPoint(m_s, q1);
      EvalPoint(m_e, q3);
      auto same = [](const C3Point& a, const C3Point& e) {
        return std::fabs(a.x - e.x) < kGeoZeroLength && std::fabs(a.y - e.y) < kGeoZeroLength &&
               std::fabs(a.z - e.z) < kGeoZeroLength;
      };
      // Also rejects a p3 at another height than p1.
      if (!same(q1, p1) || !same(q3, p3)) st = kGeoNotAvailable;
    }
  }
  if (status != nullptr) *status = st;
}

CEllipArc::CEllipArc(double r, const C3Point& centre, const CRealArray& normal, double start,
                     double sweep, GeoStatus* status) {
  GeoStatus st = kGeoOk;
  if (std::fabs(r) <= 1e-6 || normal.Count() < 3) {
    st = kGeoZeroValue;
  } else {
    const CAffine frame(normal);
    m_centre = centre;
    m_u = frame.Column(0) * r;
    m_v = frame.Column(1) * r;
    m_s = start;
    m_e = start + sweep;
    // Start 1 with sweep -0.5 is stored as -1 to -0.5 with v reversed.
    if (m_s > m_e) {
      m_s = -m_s;
      m_e = -m_e;
      m_v = -m_v;
    }
  }
  if (status != nullptr) *status = st;
}

GeoStatus CEllipArc::GetBulge(C3Point& start, C3Point& end, double* bulge) const {
  EvalPoint(m_s, start);
  EvalPoint(m_s + (m_e - m_s), end);
  *bulge = 1e-6;
  double r = 0.0;
  double s = m_e - m_s;
  if (IsCircular(&r) && std::fabs(r * s) > 1e-6) {
    // tan(s / 4) grows without bound towards a full turn; the cap holds the bulge near 2000.
    if (s > 6.2821853071796) s = 6.281185307179601;
    *bulge = std::tan(s / 4.0);
    if (CVector::Cross(m_u, m_v).z < 0.0) *bulge = -*bulge;
  }
  return kGeoOk;
}

CEllipse::CEllipse(const C3Point& centre, double radius)
    : CEllipArc(centre, C3Point(radius, 0.0, 0.0), C3Point(0.0, radius, 0.0), 0.0, kGeoTwoPi) {}
