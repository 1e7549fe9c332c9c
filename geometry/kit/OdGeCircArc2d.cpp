#include "geometry/kit/OdGeCircArc2d.h"

#include <cmath>
#include <new>
#include <numbers>

#include "geometry/curves/CurvePair.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/RealArray.h"
#include "geometry/kit/OdError.h"
#include "geometry/kit/OdGeLinearEnt2d.h"
#include "geometry/kit/OdGeMatrix2d.h"

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// An angle brought into [0, 2 pi).
double Wrap(double a) {
  a = std::fmod(a, kTwoPi);
  if (a < 0.0) a += kTwoPi;
  if (a >= kTwoPi) a = 0.0;
  return a;
}

bool Finite(const OdGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& center, double radius) {
  m_center = center;
  m_radius = std::fabs(radius);
  m_refVec = radius < 0.0 ? OdGeVector2d(-1.0, 0.0) : OdGeVector2d(1.0, 0.0);
  m_startAng = 0.0;
  m_endAng = kTwoPi;
  m_clockWise = false;
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& center, double radius, double startAng,
                                  double endAng, const OdGeVector2d& refVec, bool isClockWise) {
  const double len = refVec.length();
  if (!(len > 0.0) || !std::isfinite(len)) throw OdError(eInvalidInput);
  m_center = center;
  m_radius = radius;
  m_refVec = refVec * (1.0 / len);
  m_startAng = startAng;
  m_endAng = endAng;
  m_clockWise = isClockWise;
  return *this;
}

void OdGeCircArc2d::setFromStart(const OdGePoint2d& center, const OdGePoint2d& start,
                                 double sweep) {
  const double a = std::atan2(start.y - center.y, start.x - center.x);
  m_center = center;
  m_radius = center.distanceTo(start);
  m_refVec = OdGeVector2d(1.0, 0.0);
  m_clockWise = sweep < 0.0;
  // A clockwise arc measures its angles clockwise from the reference vector.
  m_startAng = Wrap(m_clockWise ? -a : a);
  m_endAng = m_startAng + std::fabs(sweep);
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& start, const OdGePoint2d& point,
                                  const OdGePoint2d& end) {
  const OdGeVector2d a = point - start, b = end - start;
  const double cross = a.crossProduct(b);
  const double la = a.length(), lb = b.length(), lc = (end - point).length();
  if (!(la > 1e-10) || !(lb > 1e-10) || !(lc > 1e-10) || !(std::fabs(cross) > 1e-12 * la * lb) ||
      !Finite(start) || !Finite(point) || !Finite(end))
    throw OdError(eDegenerateGeometry);
  // The circumcentre relative to start.
  const double f = 0.5 / cross;
  const double ux = f * (b.y * (a.x * a.x + a.y * a.y) - a.y * (b.x * b.x + b.y * b.y));
  const double uy = f * (a.x * (b.x * b.x + b.y * b.y) - b.x * (a.x * a.x + a.y * a.y));
  const OdGePoint2d center(start.x + ux, start.y + uy);
  // Counter-clockwise when the middle point lies to the left of the chord from start to end.
  const bool ccw = cross > 0.0;
  const double aStart = std::atan2(start.y - center.y, start.x - center.x);
  const double aEnd = std::atan2(end.y - center.y, end.x - center.x);
  double sweep = ccw ? Wrap(aEnd - aStart) : Wrap(aStart - aEnd);
  if (sweep == 0.0) sweep = kTwoPi;
  setFromStart(center, start, ccw ? sweep : -sweep);
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& start, const OdGePoint2d& end, double bulge,
                                  bool bulgeFlag) {
  const OdGeVector2d chord = end - start;
  const double len = chord.length();
  if (!(len >= 1e-10) || !std::isfinite(len) || !Finite(start)) throw OdError(eInvalidInput);
  const double h = 0.5 * len;
  const double t = bulgeFlag ? bulge / h : bulge;
  if (!(std::fabs(t) > 1e-10) || !std::isfinite(t)) throw OdError(eInvalidInput);
  // Signed included angle and the centre on the chord's perpendicular bisector: to the left of
  // the chord direction for counter-clockwise arcs below a half turn.
  const double theta = 4.0 * std::atan(t);
  const OdGeVector2d left = chord.perpVector() * (1.0 / len);
  const OdGePoint2d mid(start.x + 0.5 * chord.x, start.y + 0.5 * chord.y);
  const double offset = h * std::cos(0.5 * theta) / std::sin(0.5 * theta);
  const OdGePoint2d center = mid + left * offset;
  setFromStart(center, start, theta);
  m_radius = h / std::fabs(std::sin(0.5 * theta));
  return *this;
}

OdGePoint2d OdGeCircArc2d::pointAt(double t) const {
  const OdGeVector2d side = m_clockWise ? -m_refVec.perpVector() : m_refVec.perpVector();
  const double c = std::cos(t), s = std::sin(t);
  return OdGePoint2d(m_center.x + m_radius * (c * m_refVec.x + s * side.x),
                     m_center.y + m_radius * (c * m_refVec.y + s * side.y));
}

CCurve* OdGeCircArc2d::newLibraryCurve() const {
  const OdGeVector2d side = m_clockWise ? -m_refVec.perpVector() : m_refVec.perpVector();
  const C3Point u(m_radius * m_refVec.x, m_radius * m_refVec.y, 0.0);
  const C3Point v(m_radius * side.x, m_radius * side.y, 0.0);
  return new (std::nothrow)
      CEllipArc(C3Point(m_center.x, m_center.y, 0.0), u, v, m_startAng, m_endAng);
}

bool OdGeCircArc2d::intersectWith(const OdGeLinearEnt2d& line, int& count, OdGePoint2d& p1,
                                  OdGePoint2d& p2, const OdGeTol& tol) const {
  count = 0;
  const LibraryCurve arc = libraryCurve();
  const LibraryCurve straight = libraryCurveOf(line);
  CRealArray ta, tb;
  if (IntersectCurves(arc.curve, straight.curve, &ta, &tb, tol.equalPoint()) != kGeoOk)
    return false;
  for (int32_t i = 0; i < ta.Count() && count < 2; ++i) {
    C3Point p;
    if (arc.curve->EvalPoint(ta[i], p) != kGeoOk) continue;
    (count == 0 ? p1 : p2).set(p.x, p.y);
    ++count;
  }
  return count > 0;
}

bool OdGeCircArc2d::isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol) const {
  if (other.type() != type()) return false;
  const auto& arc = static_cast<const OdGeCircArc2d&>(other);
  const double e = tol.equalPoint();
  return m_clockWise == arc.m_clockWise && m_center.isEqualTo(arc.m_center, e) &&
         std::fabs(m_radius - arc.m_radius) <= e &&
         std::fabs((m_endAng - m_startAng) - (arc.m_endAng - arc.m_startAng)) <=
             tol.equalVector() &&
         startPoint().isEqualTo(arc.startPoint(), e) && endPoint().isEqualTo(arc.endPoint(), e);
}

OdGeEntity2d& OdGeCircArc2d::transformBy(const OdGeMatrix2d& m) {
  if (!m.isUniScaledOrtho()) throw OdError(eInvalidInput);
  const OdGePoint2d c = m.apply(m_center);
  OdGeVector2d ref = m.apply(m_refVec);
  const double len = ref.length();
  if (!Finite(c) || !(len > 0.0) || !std::isfinite(len)) throw OdError(eInvalidInput);
  m_center = c;
  m_refVec = ref * (1.0 / len);
  m_radius *= len;
  // A mirror turns the direction of travel.
  if (m.det() < 0.0) m_clockWise = !m_clockWise;
  return *this;
}
