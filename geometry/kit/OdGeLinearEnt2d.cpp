#include "geometry/kit/OdGeLinearEnt2d.h"

#include <cmath>
#include <memory>
#include <new>

#include "geometry/curves/CurvePair.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/UnboundedLine.h"
#include "geometry/kit/OdError.h"
#include "geometry/kit/OdGeLine2d.h"
#include "geometry/kit/OdGeLineSeg2d.h"
#include "geometry/kit/OdGeMatrix2d.h"
#include "geometry/kit/OdGeRay2d.h"

namespace {
C3Point Lift(const OdGePoint2d& p) { return C3Point(p.x, p.y, 0.0); }
C3Point Lift(const OdGeVector2d& v) { return C3Point(v.x, v.y, 0.0); }
}  // namespace

CCurve* OdGeLine2d::newLibraryCurve() const {
  return new (std::nothrow)
      CUnboundedLine(Lift(m_point), Lift(m_vector), -kGeoInfinity, kGeoInfinity);
}

CCurve* OdGeLineSeg2d::newLibraryCurve() const {
  return new (std::nothrow) CLine(Lift(m_point), Lift(m_point + m_vector));
}

CCurve* OdGeRay2d::newLibraryCurve() const {
  return new (std::nothrow) CRay(Lift(m_point), Lift(m_vector));
}

OdGeVector2d OdGeLinearEnt2d::direction() const {
  const double len = m_vector.length();
  if (!(len > 0.0)) return OdGeVector2d();
  return m_vector * (1.0 / len);
}

bool OdGeLinearEnt2d::intersectWith(const OdGeLinearEnt2d& line, OdGePoint2d& point,
                                    const OdGeTol& tol) const {
  const LibraryCurve a = libraryCurve();
  const LibraryCurve b = libraryCurveOf(line);
  CRealArray ta, tb;
  if (IntersectCurves(a.curve, b.curve, &ta, &tb, tol.equalPoint()) != kGeoOk) return false;
  if (ta.Count() != 1) return false;
  C3Point p;
  if (a.curve->EvalPoint(ta[0], p) != kGeoOk) return false;
  point.set(p.x, p.y);
  return true;
}

bool OdGeLinearEnt2d::isParallelTo(const OdGeLinearEnt2d& line, const OdGeTol& tol) const {
  const double l1 = m_vector.length(), l2 = line.m_vector.length();
  if (!(l1 > 0.0) || !(l2 > 0.0) || !std::isfinite(l1) || !std::isfinite(l2))
    throw OdError(eDegenerateGeometry);
  // The angle between the two lines, 0 .. pi/2.
  const double cross = std::fabs(m_vector.crossProduct(line.m_vector)) / (l1 * l2);
  const double dot = std::fabs(m_vector.dotProduct(line.m_vector)) / (l1 * l2);
  return std::atan2(cross, dot) <= tol.equalVector();
}

bool OdGeLinearEnt2d::isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol) const {
  if (other.type() != type()) return false;
  const auto& line = static_cast<const OdGeLinearEnt2d&>(other);
  return m_point.isEqualTo(line.m_point, tol.equalPoint()) &&
         (m_point + m_vector).isEqualTo(line.m_point + line.m_vector, tol.equalPoint());
}

OdGeEntity2d& OdGeLinearEnt2d::transformBy(const OdGeMatrix2d& m) {
  const OdGePoint2d p = m.apply(m_point);
  const OdGeVector2d v = m.apply(m_vector);
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(v.x) || !std::isfinite(v.y))
    throw OdError(eInvalidInput);
  m_point = p;
  m_vector = v;
  return *this;
}
