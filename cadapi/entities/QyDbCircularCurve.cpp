/*
 * Answers the queries and object snaps that the circle and the arc have in common. Each parameter
 * query builds a planar arc from the stored fields through Derived::Planar and puts its question
 * to that, so nothing is cached between calls and a changed centre or radius takes effect at once.
 * Distances turn into points through the derived class's own getParamAtDist. The parameter queries
 * drop out for the server family, while the accessors and the snap routine remain.
 */
#include "cadapi/entities/QyDbCircularCurve.h"

#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/KvPlanarArc.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"

using Qycore::ErrorStatus;

template <class Derived, class Imp>
QyGePoint3d QyDbCircularCurve<Derived, Imp>::center() const {
  assertReadEnabled();
  return m_imp->m_center;
}

template <class Derived, class Imp>
ErrorStatus QyDbCircularCurve<Derived, Imp>::setCenter(const QyGePoint3d& center) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_center = center;
  return Qycore::eOk;
}

template <class Derived, class Imp>
double QyDbCircularCurve<Derived, Imp>::radius() const {
  assertReadEnabled();
  return m_imp->m_radius;
}

template <class Derived, class Imp>
ErrorStatus QyDbCircularCurve<Derived, Imp>::setRadius(double radius) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_radius = radius;
  return Qycore::eOk;
}

#ifndef KV_SERVER_FAMILY
template <class Derived, class Imp>
ErrorStatus QyDbCircularCurve<Derived, Imp>::getStartParam(double& param) const {
  assertReadEnabled();
  param = Derived::Planar(m_imp).start;
  return Qycore::eOk;
}

template <class Derived, class Imp>
ErrorStatus QyDbCircularCurve<Derived, Imp>::getEndParam(double& param) const {
  assertReadEnabled();
  param = Derived::Planar(m_imp).end();
  return Qycore::eOk;
}

template <class Derived, class Imp>
ErrorStatus QyDbCircularCurve<Derived, Imp>::getPointAtParam(double param,
                                                             QyGePoint3d& point) const {
  assertReadEnabled();
  return Derived::Planar(m_imp).PointAt(param, point) ? Qycore::eOk : Qycore::eInvalidInput;
}

// The absolute value makes a parameter before the start give a positive length too. With start 1
// and radius 2, parameter 2.5 gives 2 * 1.5 = 3. The parameter is not checked against the sweep.
template <class Derived, class Imp>
ErrorStatus QyDbCircularCurve<Derived, Imp>::getDistAtParam(double param, double& dist) const {
  assertReadEnabled();
  dist = m_imp->m_radius * std::fabs(param - Derived::Planar(m_imp).start);
  return Qycore::eOk;
}

// getParamAtDist is virtual and comes from the derived class; for the circle it is distance over
// radius. The status reported is that of getPointAtParam, which refuses a parameter the planar arc
// does not accept.
template <class Derived, class Imp>
ErrorStatus QyDbCircularCurve<Derived, Imp>::getPointAtDist(double dist, QyGePoint3d& point) const {
  double param = 0;
  getParamAtDist(dist, param);
  return getPointAtParam(param, point);
}

template <class Derived, class Imp>
ErrorStatus QyDbCircularCurve<Derived, Imp>::getFirstDeriv(double param,
                                                           QyGeVector3d& deriv) const {
  assertReadEnabled();
  return Derived::Planar(m_imp).DerivAt(param, deriv) ? Qycore::eOk : Qycore::eInvalidInput;
}
#endif

// Makes no read check of its own, so the calling member has to make it first, as the circle's
// getOsnapPoints does.
template <class Derived, class Imp>
void QyDbCircularCurve<Derived, Imp>::CircularSnapPoints(QyDb::OsnapMode mode, bool full,
                                                         const QyGePoint3d& pickPoint,
                                                         const QyGePoint3d& lastPoint,
                                                         QyArray<QyGePoint3d>& snapPoints) const {
  const KvPlanarArc arc = Derived::Planar(m_imp);
  const QyGePoint3d& c = m_imp->m_center;
  const double r = m_imp->m_radius;
  switch (mode) {
    case QyDb::kOsModeCen:
      snapPoints.append(c);
      break;
    case QyDb::kOsModePerp: {
      QyGePoint3d foot(0, 0, 0);
      arc.Nearest(lastPoint.x, lastPoint.y, full, foot);
      QyGeVector3d deriv(0, 0, 0);
      if (full) {
        arc.DerivAt(arc.AngleOf(foot.x, foot.y), deriv);
      } else {
        double t = 0;
        if (!arc.ParamOf(foot.x, foot.y, t) || !arc.DerivAt(t, deriv)) break;
      }
      // The nearest point of an open arc can be one of its ends, where the line from lastPoint
      // need not meet the curve squarely. The foot therefore counts only if that line stands at a
      // right angle to the tangent.
      const double angle = (lastPoint - foot).angleTo(deriv);
      if (std::fabs(angle - KvBase::kPI / 2) <= KvBase::kDblEpsilon) snapPoints.append(foot);
      break;
    }
    case QyDb::kOsModeTan: {
      const double d = lastPoint.distanceTo(c);
      // No tangent can be drawn from inside the circle or to a circle of no radius.
      if (std::fabs(r) <= KvBase::kDblEpsilon || d < r) break;
      // Seen from the centre, each tangent point lies acos(r / d) to either side of lastPoint:
      // radius 5 and distance 10 give 60 degrees. On the circle itself the angle is 0 and both
      // tangent points coincide.
      const double a = std::fabs(d - r) <= KvBase::kDblEpsilon ? 0 : std::acos(r / d);
      if (full) {
        const double h = std::atan2(lastPoint.y - c.y, lastPoint.x - c.x);
        snapPoints.append(QyGePoint3d(c.x + r * std::cos(h - a), c.y + r * std::sin(h - a), 0));
        snapPoints.append(QyGePoint3d(c.x + r * std::cos(h + a), c.y + r * std::sin(h + a), 0));
        break;
      }
      const double h = arc.AngleOf(lastPoint.x, lastPoint.y);
      // Both tangent angles are brought into [s, s + 2 pi) first, so that an arc across
      // angle 0 keeps its tangent points.
      for (double angle : {h - a, h + a}) {
        double rel = angle - arc.start;
        // With start 5.5, sweep 2 and angle 0.5, rel is -5; floor gives -1, so rel becomes about
        // 1.28, which lies within the sweep, and the point is kept.
        rel -= KvBase::k2PI * std::floor(rel / KvBase::k2PI);
        if (rel <= arc.sweep) {
          snapPoints.append(QyGePoint3d(c.x + r * std::cos(angle), c.y + r * std::sin(angle), 0));
        }
      }
      break;
    }
    case QyDb::kOsModeNear: {
      QyGePoint3d nearest(0, 0, 0);
      arc.Nearest(pickPoint.x, pickPoint.y, full, nearest);
      snapPoints.append(nearest);
      break;
    }
    default:
      break;
  }
}

// The template bodies live in this source file, so other units can link only against the
// instantiations made here. A further derived curve needs its own line, and its header included
// above.
template class QyDbCircularCurve<QyDbCircle, QyDbCircleImp>;
template class QyDbCircularCurve<QyDbArc, QyDbArcImp>;
