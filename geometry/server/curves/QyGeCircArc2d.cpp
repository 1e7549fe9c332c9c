/*
 * Implements a 2d arc on top of a curve-library arc lying in the plane z = 0. The object owns that
 * arc, and since it may be null after a failed allocation or after being given away, the methods
 * check for it and answer a default or a failure. Sampling and transformation go through the
 * short-lived MyGeCurve2d adapter; intersections call the library and turn the resulting
 * parameters back into 2d points.
 */
#include "geometry/server/curves/QyGeCircArc2d.h"

#include <cmath>
#include <new>

#include "geometry/curves/CurvePair.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/Line.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/UnboundedLine.h"
#include "geometry/api/KvArcBuild.h"
#include "geometry/server/curves/MyGeCurve2d.h"
#include "geometry/server/curves/QyGeLine2d.h"
#include "geometry/server/curves/QyGeLineSeg2d.h"

namespace {

C3Point Lift(const QyGePoint2d& p) { return C3Point(p.x, p.y, 0.0); }

QyGePoint2d Drop(const C3Point& p) { return QyGePoint2d(p.x, p.y); }

// The points on `curve` at the first two parameters of `params`, into p1 and p2.
int PointsAt(const CCurve& curve, const CRealArray& params, QyGePoint2d& p1, QyGePoint2d& p2) {
  int count = 0;
  // A parameter that cannot be evaluated is skipped without using up a slot, so p1 is always
  // filled before p2. With one hit p2 keeps its old value, and hits after the second are ignored.
  for (int32_t i = 0; i < params.Count() && count < 2; ++i) {
    C3Point p;
    if (curve.EvalPoint(params[i], p) != kGeoOk) continue;
    (count == 0 ? p1 : p2) = Drop(p);
    ++count;
  }
  return count;
}

}  // namespace

QyGeCircArc2d::QyGeCircArc2d() : m_arc(KvArcBuild::NewEmptyArc()) {}

QyGeCircArc2d::QyGeCircArc2d(const QyGePoint2d& p1, const QyGePoint2d& p2, const QyGePoint2d& p3,
                             int32_t* status) {
  GeoStatus st = kGeoOk;
  m_arc = KvArcBuild::NewThreePointArc(Lift(p1), Lift(p2), Lift(p3), &st);
  // The status is optional; a caller that passes null can still look for a missing arc through
  // getData().
  if (status != nullptr) *status = st;
}

QyGeCircArc2d::QyGeCircArc2d(const QyGePoint2d& centre, QyGeVector3d majorVec,
                             QyGeVector3d minorVec, double t0, double t1)
    : m_arc(new (std::nothrow) CEllipArc(Lift(centre), C3Point(majorVec.x, majorVec.y, majorVec.z),
                                         C3Point(minorVec.x, minorVec.y, minorVec.z), t0, t1)) {}

QyGeCircArc2d::QyGeCircArc2d(double radius, const QyGePoint2d& centre, QyGeVector3d normal,
                             double startAngle, double endAngle)
    : m_arc(KvArcBuild::NewRadiusArc(radius, Lift(centre), C3Point(normal.x, normal.y, normal.z),
                                     startAngle, endAngle)) {}

QyGeCircArc2d::QyGeCircArc2d(const QyGePoint2d& centre, double radius, double startAngle,
                             double endAngle)
    : m_arc(
          KvArcBuild::NewRadiusArc(radius, Lift(centre), C3Point(0, 0, 1), startAngle, endAngle)) {}

QyGeCircArc2d::QyGeCircArc2d(const QyGePoint2d& start, const QyGePoint2d& end, double bulge) {
  QyGePoint2d e = end;
  const double d = start.distanceTo(end);
  // A chord of no length gives the bulge no direction to work from. Coinciding ends are therefore
  // replaced by the start and a point shifted 1e-9 in x and y, a chord of about 1.41e-9 for a
  // start at the origin.
  if (KvT::IsZero(d, KvBase::kDblEpsilon) || d <= QyGeContext::gTol.equalPoint())
    e.set(start.x + 1e-9, start.y + 1e-9);
  m_arc = KvArcBuild::NewBulgeArc(Lift(start), Lift(e), bulge);
}

// Copies the library arc itself, since two objects sharing one pointer would both delete it.
QyGeCircArc2d::QyGeCircArc2d(const QyGeCircArc2d& other)
    : QyGeCurve2d(other),
      m_arc(other.m_arc != nullptr ? new (std::nothrow) CEllipArc(*other.m_arc) : nullptr) {}

QyGeCircArc2d& QyGeCircArc2d::operator=(const QyGeCircArc2d& other) {
  if (this == &other) return *this;
  QyGeCurve2d::operator=(other);
  // The copy is made before the old arc is deleted. If the allocation fails, this object ends up
  // without an arc rather than with its former one.
  CEllipArc* copy = other.m_arc != nullptr ? new (std::nothrow) CEllipArc(*other.m_arc) : nullptr;
  delete m_arc;
  m_arc = copy;
  return *this;
}

QyGeCircArc2d::~QyGeCircArc2d() { delete m_arc; }

QyGePoint2d QyGeCircArc2d::center() const {
  // A caller cannot tell this answer from a real arc centred on the origin.
  if (m_arc == nullptr) return QyGePoint2d::kOrigin;
  return Drop(m_arc->Centre());
}

// The radius is the length of the first axis. Squares below 1e-15 count as zero, so a radius under
// about 3.2e-8 is reported as 0.
double QyGeCircArc2d::radius() const {
  if (m_arc == nullptr) return 0.0;
  const C3Point& u = m_arc->FirstAxis();
  const double sq = u.x * u.x + u.y * u.y + u.z * u.z;
  return sq < 1e-15 ? 0.0 : std::sqrt(sq);
}

// The raw start parameter of the library arc, unlike getAngle, which derives its angles from the
// end points and the bulge.
double QyGeCircArc2d::startAng() const { return m_arc != nullptr ? m_arc->StartParam() : 0.0; }

double QyGeCircArc2d::endAng() const { return m_arc != nullptr ? m_arc->EndParam() : 0.0; }

QyGePoint2d QyGeCircArc2d::startPoint() const {
  C3Point p;
  if (m_arc == nullptr || m_arc->EvalPoint(m_arc->StartParam(), p) != kGeoOk)
    return QyGePoint2d::kOrigin;
  return Drop(p);
}

QyGePoint2d QyGeCircArc2d::endPoint() const {
  C3Point p;
  if (m_arc == nullptr || m_arc->EvalPoint(m_arc->EndParam(), p) != kGeoOk)
    return QyGePoint2d::kOrigin;
  return Drop(p);
}

// Tests whether the second axis lies on the clockwise side of the first. With U = (1, 0), V = (0,
// 1) gives 1 and is counterclockwise, while V = (0, -1) gives -1 and is clockwise.
bool QyGeCircArc2d::isClockWise() const {
  if (m_arc == nullptr) return false;
  const C3Point& u = m_arc->FirstAxis();
  const C3Point& v = m_arc->SecondAxis();
  // V . (Z x U), with Z x U = (-u.y, u.x, 0).
  return v.x * -u.y + v.y * u.x < 0.0;
}

bool QyGeCircArc2d::getBulges(QyGePoint2d& start, QyGePoint2d& end, double& bulge) const {
  if (m_arc == nullptr) return false;
  C3Point s, e;
  KvArcBuild::GetBulge(*m_arc, s, e, bulge);
  start = Drop(s);
  end = Drop(e);
  return true;
}

bool QyGeCircArc2d::getAngle(double& startAngle, double& endAngle) const {
  if (m_arc == nullptr) return false;
  C3Point s, e;
  double b;
  KvArcBuild::GetBulge(*m_arc, s, e, b);
  // The angles are worked out in the plane, so any z left in the end points is cleared first.
  s.z = 0.0;
  e.z = 0.0;
  KvArcBuild::GetAngles(s, e, b, startAngle, endAngle);
  return true;
}

// Without an arc the interval keeps its old value, whereas MyGeCurve2d::GetInterval would set [0,
// 1].
void QyGeCircArc2d::getInterval(QyGeInterval& interval) const {
  if (m_arc != nullptr) interval.set(m_arc->StartParam(), m_arc->EndParam());
}

QyGeBoundBlock2d QyGeCircArc2d::orthoBoundBlock() const {
  QyGeBoundBlock2d box;
  CExtents ext;
  // A failed or empty extent gives the default box, so nothing is read from extents that were
  // never filled.
  if (m_arc == nullptr || m_arc->GetExtents(1, 0, &ext, nullptr) != kGeoOk || ext.IsEmpty())
    return box;
  box.m_min.set(ext.m_minX, ext.m_minY);
  box.m_max.set(ext.m_maxX, ext.m_maxY);
  return box;
}

void QyGeCircArc2d::getSamplePoints(double tol, QyArray<QyGePoint2d>& points,
                                    QyArray<double>& params) const {
  // The adapter is a temporary that lives for this statement only and never deletes the arc. A
  // null arc leaves both arrays unchanged.
  MyGeCurve2d(m_arc).GetSamplePoints(tol, points, params);
}

void QyGeCircArc2d::getSamplePoints(double, double, double tol, QyArray<QyGePoint2d>& points,
                                    QyArray<double>& params) const {
  MyGeCurve2d(m_arc).GetSamplePoints(tol, points, params);
}

QyGeCircArc2d& QyGeCircArc2d::transformBy(const QyGeMatrix2d& m) {
  MyGeCurve2d(m_arc).TransformBy(m);
  return *this;
}

// The arc stays owned by this object, so the pointer is good only until the object is destroyed,
// assigned to or transformed into another owner by orphanData().
CCurve* QyGeCircArc2d::getData() const { return m_arc; }

// Hands ownership to the caller. Clearing m_arc keeps the destructor from deleting the arc, and
// later queries behave as for an object without one.
CEllipArc* QyGeCircArc2d::orphanData() {
  CEllipArc* arc = m_arc;
  m_arc = nullptr;
  return arc;
}

bool QyGeCircArc2d::intersectWith(const QyGeLinearEnt2d& line, int& count, QyGePoint2d& p1,
                                  QyGePoint2d& p2, const QyGeTol& tol) const {
  // Cleared first, so that every failing return reports no points.
  count = 0;
  if (m_arc == nullptr) return false;
  CCurve* other = nullptr;
  // The type test is what makes the static_cast below valid; other linear entities are refused.
  if (line.Type() == QyGe::kLine2d) {
    const QyGeLine2d& l = static_cast<const QyGeLine2d&>(line);
    const C3Point origin = Lift(l.m_first);
    // The stored points are two positions on the line, so their difference gives its direction:
    // (1, 1) and (4, 5) yield (3, 4).
    const C3Point direction(l.m_second.x - l.m_first.x, l.m_second.y - l.m_first.y, 0.0);
    other = new (std::nothrow) CUnboundedLine(origin, direction, -kGeoInfinity, kGeoInfinity);
  } else if (line.Type() == QyGe::kLineSeg2d) {
    const QyGeLineSeg2d& s = static_cast<const QyGeLineSeg2d&>(line);
    other = new (std::nothrow) CLine(Lift(s.startPoint()), Lift(s.endPoint()));
  } else {
    return false;
  }
  if (other == nullptr) return false;
  CRealArray onArc, onLine;
  // The points are evaluated on the line, using the line's own parameters. From here on there is a
  // single way out, so the temporary curve is always deleted.
  if (IntersectCurves(m_arc, other, &onArc, &onLine, tol.equalPoint()) == kGeoOk)
    count = PointsAt(*other, onLine, p1, p2);
  delete other;
  return count > 0;
}

bool QyGeCircArc2d::intersectWith(const QyGeCircArc2d& other, int& count, QyGePoint2d& p1,
                                  QyGePoint2d& p2, const QyGeTol& tol) const {
  count = 0;
  if (m_arc == nullptr || other.m_arc == nullptr) return false;
  CRealArray onThis, onOther;
  if (IntersectCurves(m_arc, other.m_arc, &onThis, &onOther, tol.equalPoint()) != kGeoOk)
    return false;
  // Here the points are evaluated on this arc, so swapping the two arcs may change the coordinates
  // slightly, within the accuracy of the intersection.
  count = PointsAt(*m_arc, onThis, p1, p2);
  return count > 0;
}
