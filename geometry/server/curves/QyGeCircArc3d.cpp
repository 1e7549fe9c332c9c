/*
 * Builds circular arcs in space and reads them back through one owned library arc, m_arc. The
 * constructors leave the construction to KvArcBuild, Lift and Drop convert points on the way in
 * and out, and the readers test m_arc for null before they use it. Copies are deep, so each object
 * deletes its own arc.
 */
#include "geometry/server/curves/QyGeCircArc3d.h"

#include <cmath>
#include <new>

#include "geometry/curves/EllipArc.h"
#include "geometry/api/KvArcBuild.h"

namespace {

C3Point Lift(const QyGePoint3d& p) { return C3Point(p.x, p.y, p.z); }

QyGePoint3d Drop(const C3Point& p) { return QyGePoint3d(p.x, p.y, p.z); }

}  // namespace

QyGeCircArc3d::QyGeCircArc3d() : m_arc(KvArcBuild::NewEmptyArc()) {}

QyGeCircArc3d::QyGeCircArc3d(double radius, const QyGePoint3d& centre, QyGeVector3d normal,
                             double startAngle, double endAngle)
    : m_arc(KvArcBuild::NewRadiusArc(radius, Lift(centre), C3Point(normal.x, normal.y, normal.z),
                                     startAngle, endAngle)) {}

QyGeCircArc3d::QyGeCircArc3d(const QyGePoint3d& centre, double radius, double startAngle,
                             double endAngle)
    : m_arc(
          KvArcBuild::NewRadiusArc(radius, Lift(centre), C3Point(0, 0, 1), startAngle, endAngle)) {}

QyGeCircArc3d::QyGeCircArc3d(const QyGePoint3d& start, const QyGePoint3d& end, double bulge) {
  QyGePoint3d e = end;
  const double d = start.distanceTo(end);
  // A chord of no length fixes no circle, so the end is placed anew relative to the start: with
  // both at (2, 0, 0) it becomes (2.000000001, 1e-9, 1e-9).
  if (KvT::IsZero(d, KvBase::kDblEpsilon) || d <= QyGeContext::gTol.equalPoint())
    e.set(start.x + 1e-9, start.y + 1e-9, start.z + 1e-9);
  m_arc = KvArcBuild::NewBulgeArc(Lift(start), Lift(e), bulge);
}

QyGeCircArc3d::QyGeCircArc3d(const QyGeCircArc3d& other)
    : m_arc(other.m_arc != nullptr ? new (std::nothrow) CEllipArc(*other.m_arc) : nullptr) {}

QyGeCircArc3d& QyGeCircArc3d::operator=(const QyGeCircArc3d& other) {
  if (this == &other) return *this;
  // The copy is made before the old arc is deleted; a failed allocation leaves m_arc null, which
  // the readers accept.
  CEllipArc* copy = other.m_arc != nullptr ? new (std::nothrow) CEllipArc(*other.m_arc) : nullptr;
  delete m_arc;
  m_arc = copy;
  return *this;
}

QyGeCircArc3d::~QyGeCircArc3d() { delete m_arc; }

QyGePoint3d QyGeCircArc3d::center() const {
  if (m_arc == nullptr) return QyGePoint3d::kOrigin;
  return Drop(m_arc->Centre());
}

double QyGeCircArc3d::radius() const {
  if (m_arc == nullptr) return 0.0;
  const C3Point& u = m_arc->FirstAxis();
  const double sq = u.x * u.x + u.y * u.y + u.z * u.z;
  // The radius is the length of the first axis: (3, 4, 0) gives 5. Squares under 1e-15 count as
  // zero, so a radius of 1e-8 reads as 0.
  return sq < 1e-15 ? 0.0 : std::sqrt(sq);
}

QyGePoint3d QyGeCircArc3d::startPoint() const {
  C3Point p;
  if (m_arc == nullptr || m_arc->EvalPoint(m_arc->StartParam(), p) != kGeoOk)
    return QyGePoint3d::kOrigin;
  return Drop(p);
}

QyGePoint3d QyGeCircArc3d::endPoint() const {
  C3Point p;
  if (m_arc == nullptr || m_arc->EvalPoint(m_arc->EndParam(), p) != kGeoOk)
    return QyGePoint3d::kOrigin;
  return Drop(p);
}

bool QyGeCircArc3d::getBulges(QyGePoint3d& start, QyGePoint3d& end, double& bulge) const {
  if (m_arc == nullptr) return false;
  C3Point s, e;
  KvArcBuild::GetBulge(*m_arc, s, e, bulge);
  start = Drop(s);
  end = Drop(e);
  return true;
}

bool QyGeCircArc3d::getAngle(double& startAngle, double& endAngle) const {
  if (m_arc == nullptr) return false;
  C3Point s, e;
  double b;
  KvArcBuild::GetBulge(*m_arc, s, e, b);
  // The angles are measured in the xy plane, so z is dropped here, after the bulge has been taken
  // from the arc in space.
  s.z = 0.0;
  e.z = 0.0;
  KvArcBuild::GetAngles(s, e, b, startAngle, endAngle);
  return true;
}
