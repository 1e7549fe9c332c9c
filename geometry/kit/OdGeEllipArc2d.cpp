#include "geometry/kit/OdGeEllipArc2d.h"

#include <cmath>
#include <limits>
#include <new>

#include "geometry/curves/Affine.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/Vector.h"
#include "geometry/kit/OdError.h"
#include "geometry/kit/OdGeMatrix2d.h"

namespace {

// The length of an axis without the underflow of squaring: an axis of subnormal components
// would otherwise get a length far off and a "unit" vector that is not one.
double AxisLength(const OdGeVector2d& axis) { return std::hypot(axis.x, axis.y); }

// The axis as a unit vector. One that is a unit vector already, to the last bits, is kept as it
// stands: normalising it again may move it by a rounding step each time, back and forth, so an
// arc filed and read again would never come back bit for bit.
OdGeVector2d UnitAxis(const OdGeVector2d& axis, double length) {
  if (std::fabs(length - 1.0) <= 4.0 * std::numeric_limits<double>::epsilon()) return axis;
  if (length < 1e-150) {
    // Subnormal components carry too few bits for their direction: scaled by a power of two
    // (exact) they become normal numbers first.
    const OdGeVector2d scaled(std::ldexp(axis.x, 600), std::ldexp(axis.y, 600));
    const double scaledLength = AxisLength(scaled);
    return OdGeVector2d(scaled.x / scaledLength, scaled.y / scaledLength);
  }
  // Divided, not multiplied by the reciprocal, which overflows for the shortest axes.
  return OdGeVector2d(axis.x / length, axis.y / length);
}

}  // namespace

OdGeEllipArc2d& OdGeEllipArc2d::set(const OdGePoint2d& center, const OdGeVector2d& majorAxis,
                                    const OdGeVector2d& minorAxis, double majorRadius,
                                    double minorRadius, double startAng, double endAng) {
  const double l1 = AxisLength(majorAxis), l2 = AxisLength(minorAxis);
  if (!(l1 > 0.0) || !(l2 > 0.0) || !std::isfinite(l1) || !std::isfinite(l2))
    throw OdError(eInvalidInput);
  m_center = center;
  m_majorAxis = UnitAxis(majorAxis, l1);
  m_minorAxis = UnitAxis(minorAxis, l2);
  m_majorRadius = majorRadius;
  m_minorRadius = minorRadius;
  m_startAng = startAng;
  m_endAng = endAng;
  return *this;
}

OdGePoint2d OdGeEllipArc2d::pointAt(double t) const {
  const double a = m_majorRadius * std::cos(t), b = m_minorRadius * std::sin(t);
  return OdGePoint2d(m_center.x + a * m_majorAxis.x + b * m_minorAxis.x,
                     m_center.y + a * m_majorAxis.y + b * m_minorAxis.y);
}

CCurve* OdGeEllipArc2d::newLibraryCurve() const {
  const C3Point u(m_majorRadius * m_majorAxis.x, m_majorRadius * m_majorAxis.y, 0.0);
  const C3Point v(m_minorRadius * m_minorAxis.x, m_minorRadius * m_minorAxis.y, 0.0);
  return new (std::nothrow)
      CEllipArc(C3Point(m_center.x, m_center.y, 0.0), u, v, m_startAng, m_endAng);
}

bool OdGeEllipArc2d::isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol) const {
  if (other.type() != type()) return false;
  const auto& arc = static_cast<const OdGeEllipArc2d&>(other);
  const double e = tol.equalPoint(), v = tol.equalVector();
  const auto same = [v](const OdGeVector2d& a, const OdGeVector2d& b) {
    return std::fabs(a.x - b.x) <= v && std::fabs(a.y - b.y) <= v;
  };
  return m_center.isEqualTo(arc.m_center, e) && same(m_majorAxis, arc.m_majorAxis) &&
         same(m_minorAxis, arc.m_minorAxis) && std::fabs(m_majorRadius - arc.m_majorRadius) <= e &&
         std::fabs(m_minorRadius - arc.m_minorRadius) <= e &&
         std::fabs(m_startAng - arc.m_startAng) <= v && std::fabs(m_endAng - arc.m_endAng) <= v;
}

OdGeEntity2d& OdGeEllipArc2d::transformBy(const OdGeMatrix2d& m) {
  const double det = m.det();
  if (!(std::fabs(det) > 1e-300) || !std::isfinite(det)) throw OdError(eInvalidInput);
  CAffine map;
  map.Element(0, 0) = m(0, 0);
  map.Element(0, 1) = m(0, 1);
  map.Element(1, 0) = m(1, 0);
  map.Element(1, 1) = m(1, 1);
  map.SetTranslation(C3Point(m(0, 2), m(1, 2), 0.0));
  std::unique_ptr<CCurve> curve(newLibraryCurve());
  auto* arc = static_cast<CEllipArc*>(curve.get());
  if (arc == nullptr || arc->TransformBy(&map) != kGeoOk) throw OdError(eInvalidInput);
  // The longer principal axis becomes the major axis.
  if (CVector::Norm(arc->SecondAxis()) > CVector::Norm(arc->FirstAxis())) arc->QuarterTurnAxes();
  const C3Point u = arc->FirstAxis(), v = arc->SecondAxis(), c = arc->Centre();
  const double a = CVector::Norm(u), b = CVector::Norm(v);
  if (!(a > 0.0) || !(b > 0.0) || !std::isfinite(a) || !std::isfinite(b))
    throw OdError(eInvalidInput);
  m_center.set(c.x, c.y);
  m_majorAxis.set(u.x / a, u.y / a);
  m_minorAxis.set(v.x / b, v.y / b);
  m_majorRadius = a;
  m_minorRadius = b;
  m_startAng = arc->StartParam();
  m_endAng = arc->EndParam();
  return *this;
}
