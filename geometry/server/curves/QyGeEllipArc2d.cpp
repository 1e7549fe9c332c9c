/*
 * Builds, copies and queries elliptical arcs of the plane through one owned library arc, m_arc.
 * Plane values enter the library with z = 0 and come back with z dropped. Simple readers ask m_arc
 * directly after a null test, while sampling and transforming go through a temporary MyGeCurve2d.
 */
#include "geometry/server/curves/QyGeEllipArc2d.h"

#include <cmath>
#include <new>

#include "geometry/curves/EllipArc.h"
#include "geometry/api/KvArcBuild.h"
#include "geometry/server/curves/MyGeCurve2d.h"

namespace {

// Guards the division: an axis of no length stays (0, 0), and the radius multiplied in afterwards
// cannot change that. Axis (3, 4) with radius 10 becomes (0.6, 0.8) and then (6, 8).
QyGeVector2d UnitOrZero(const QyGeVector2d& v) {
  const double len = v.length();
  if (KvT::IsZero(len, KvBase::kDblEpsilon)) return QyGeVector2d(0.0, 0.0);
  return QyGeVector2d(v.x / len, v.y / len);
}

CEllipArc* NewArc(const QyGePoint2d& c, const QyGeVector2d& u, const QyGeVector2d& v, double t0,
                  double t1) {
  return new (std::nothrow)
      CEllipArc(C3Point(c.x, c.y, 0.0), C3Point(u.x, u.y, 0.0), C3Point(v.x, v.y, 0.0), t0, t1);
}

double Length(const C3Point& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

QyGeEllipArc2d::QyGeEllipArc2d() : m_arc(KvArcBuild::NewEmptyArc()) {}

QyGeEllipArc2d::QyGeEllipArc2d(const QyGePoint2d& centre, const QyGeVector2d& majorAxis,
                               const QyGeVector2d& minorAxis, double majorRadius,
                               double minorRadius, double startAngle, double endAngle)
    : m_arc(NewArc(centre, UnitOrZero(majorAxis) * majorRadius, UnitOrZero(minorAxis) * minorRadius,
                   startAngle, endAngle)) {}

// Nothing is normalised here, so the vectors' lengths set the radii: majorVec (3, 0) means a
// radius of 3.
QyGeEllipArc2d::QyGeEllipArc2d(const QyGePoint2d& centre, const QyGeVector2d& majorVec,
                               const QyGeVector2d& minorVec, double t0, double t1)
    : m_arc(NewArc(centre, majorVec, minorVec, t0, t1)) {}

QyGeEllipArc2d::QyGeEllipArc2d(const QyGeEllipArc2d& other)
    : QyGeCurve2d(other),
      m_arc(other.m_arc != nullptr ? new (std::nothrow) CEllipArc(*other.m_arc) : nullptr) {}

QyGeEllipArc2d& QyGeEllipArc2d::operator=(const QyGeEllipArc2d& other) {
  if (this == &other) return *this;
  // The base part carries the type id, which has to be copied along with the arc.
  QyGeCurve2d::operator=(other);
  CEllipArc* copy = other.m_arc != nullptr ? new (std::nothrow) CEllipArc(*other.m_arc) : nullptr;
  delete m_arc;
  m_arc = copy;
  return *this;
}

// Defined here because the header only declares CEllipArc, and delete needs the complete type.
QyGeEllipArc2d::~QyGeEllipArc2d() { delete m_arc; }

QyGeBoundBlock2d QyGeEllipArc2d::orthoBoundBlock() const {
  QyGeBoundBlock2d box;
  CExtents ext;
  // The null test must come first. Any failure or an empty extent returns the box as constructed.
  if (m_arc == nullptr || m_arc->GetExtents(1, 0, &ext, nullptr) != kGeoOk || ext.IsEmpty())
    return box;
  box.m_min.set(ext.m_minX, ext.m_minY);
  box.m_max.set(ext.m_maxX, ext.m_maxY);
  return box;
}

void QyGeEllipArc2d::getSamplePoints(double tol, QyArray<QyGePoint2d>& points,
                                     QyArray<double>& params) const {
  MyGeCurve2d(m_arc).GetSamplePoints(tol, points, params);
}

// The range is ignored; a caller who wants part of the arc can select samples by their params.
void QyGeEllipArc2d::getSamplePoints(double, double, double tol, QyArray<QyGePoint2d>& points,
                                     QyArray<double>& params) const {
  MyGeCurve2d(m_arc).GetSamplePoints(tol, points, params);
}

// A parameter, not a direction from the centre: with U (4, 0) and V (0, 2), parameter pi / 4 gives
// (2.83, 1.41), seen at about 26.6 degrees.
double QyGeEllipArc2d::startAng() const { return m_arc != nullptr ? m_arc->StartParam() : 0.0; }

double QyGeEllipArc2d::endAng() const { return m_arc != nullptr ? m_arc->EndParam() : 0.0; }

QyGePoint2d QyGeEllipArc2d::center() const {
  if (m_arc == nullptr) return QyGePoint2d::kOrigin;
  return QyGePoint2d(m_arc->Centre().x, m_arc->Centre().y);
}

// Measures the first axis, whichever is longer: U (1, 0) and V (0, 3) give 1 here and 3 from
// minorRadius.
double QyGeEllipArc2d::majorRadius() const {
  return m_arc != nullptr ? Length(m_arc->FirstAxis()) : 0.0;
}

double QyGeEllipArc2d::minorRadius() const {
  return m_arc != nullptr ? Length(m_arc->SecondAxis()) : 0.0;
}

QyGeVector2d QyGeEllipArc2d::majorAxis() const {
  if (m_arc == nullptr) return QyGeVector2d::kIdentity;
  return QyGeVector2d(m_arc->FirstAxis().x, m_arc->FirstAxis().y);
}

QyGeVector2d QyGeEllipArc2d::minorAxis() const {
  if (m_arc == nullptr) return QyGeVector2d::kIdentity;
  return QyGeVector2d(m_arc->SecondAxis().x, m_arc->SecondAxis().y);
}

// Evaluated from the parameters on each call: centre (1, 1), U (4, 0) and t0 = 0 give (5, 1).
QyGePoint2d QyGeEllipArc2d::startPoint() const {
  C3Point p;
  if (m_arc == nullptr || m_arc->EvalPoint(m_arc->StartParam(), p) != kGeoOk)
    return QyGePoint2d::kOrigin;
  return QyGePoint2d(p.x, p.y);
}

QyGePoint2d QyGeEllipArc2d::endPoint() const {
  C3Point p;
  if (m_arc == nullptr || m_arc->EvalPoint(m_arc->EndParam(), p) != kGeoOk)
    return QyGePoint2d::kOrigin;
  return QyGePoint2d(p.x, p.y);
}

// Changes the held arc in place, so a pointer obtained earlier from getData sees the change.
QyGeEllipArc2d& QyGeEllipArc2d::transformBy(const QyGeMatrix2d& m) {
  MyGeCurve2d(m_arc).TransformBy(m);
  return *this;
}

CCurve* QyGeEllipArc2d::getData() const { return m_arc; }
