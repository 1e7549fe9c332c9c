#include "geometry/api/QyGeCircArc2d.h"

#include <cmath>

#include "base/core/KvNumeric.h"
#include "geometry/api/QyGeDiagnostic.h"
#include "geometry/api/QyGeEntity2dImp.h"
#include "geometry/api/QyGeKitValues.h"
#include "geometry/api/QyGeLinearEnt2d.h"
#include "geometry/kit/OdError.h"
#include "geometry/kit/OdGeCircArc2d.h"
#include "geometry/kit/OdGeLinearEnt2d.h"

KV_KIT2D_BEGIN

using QyGeKitValues::Api;
using QyGeKitValues::Kit;

namespace {

OdGeCircArc2d* ArcFromBulge(const QyGePoint2d& start, const QyGePoint2d& endIn, double bulge,
                            bool bulgeFlag) {
  if (KvT::IsZero(bulge, 1e-9)) {
    bulge = 1e-9;
    QyGeDiagnostic::AtSource(
        "qygecircarc2d.cpp", 29,
        "开始点:%lf,%lf,结束点:%lf,%lf,凸度为:%lf的圆弧凸度非常小，接近为0,作个特殊处理", start.x,
        start.y, endIn.x, endIn.y, bulge);
  }
  const double d = start.distanceTo(endIn);
  if (KvT::IsZero(d, 1e-10) || d <= QyGeContext::gTol.equalPoint()) {
    // A degenerate chord: a tiny arc from the start instead.
    try {
      return new OdGeCircArc2d(Kit(start), Kit(start + QyGeVector2d(1e-9, 1e-9)), bulge, bulgeFlag);
    } catch (const OdError&) {
      try {
        return new OdGeCircArc2d(Kit(start), Kit(start + QyGeVector2d(0.001, 0.001)), bulge,
                                 bulgeFlag);
      } catch (const OdError&) {
        return nullptr;  // the kit's default arc
      }
    }
  }
  return new OdGeCircArc2d(Kit(start), Kit(endIn), bulge, bulgeFlag);
}

// Centre, radius and absolute start and end angles of an arc (the arc runs counter-clockwise
// between them).
struct AbsoluteArc {
  double cx, cy, r, start, end;
};

AbsoluteArc Absolute(const OdGeCircArc2d& arc) {
  const double a = QyGeVector2d(arc.refVec().x, arc.refVec().y).angle();
  AbsoluteArc out{arc.center().x, arc.center().y, arc.radius(), 0.0, 0.0};
  if (arc.isClockWise()) {
    out.start = a - arc.endAng();
    out.end = a - arc.startAng();
  } else {
    out.start = a + arc.startAng();
    out.end = a + arc.endAng();
  }
  return out;
}

}  // namespace

QyGeCircArc2d::QyGeCircArc2d() : QyGeCurve2d(new QyGeEntity2dImp(QyGe::kCircArc2d, nullptr)) {}

QyGeCircArc2d::QyGeCircArc2d(void* kitArc)
    : QyGeCurve2d(new QyGeEntity2dImp(QyGe::kCircArc2d, static_cast<OdGeCircArc2d*>(kitArc))) {}

QyGeCircArc2d::QyGeCircArc2d(const QyGePoint2d& center, double radius)
    : QyGeCurve2d(new QyGeEntity2dImp(QyGe::kCircArc2d, new OdGeCircArc2d(Kit(center), radius))) {}

QyGeCircArc2d::QyGeCircArc2d(const QyGePoint2d& center, double radius, double startAngle,
                             double endAngle, const QyGeVector2d& refVec, bool isClockWise)
    : QyGeCurve2d(new QyGeEntity2dImp(
          QyGe::kCircArc2d,
          new OdGeCircArc2d(Kit(center), radius, startAngle, endAngle, Kit(refVec), isClockWise))) {
}

QyGeCircArc2d::QyGeCircArc2d(const QyGePoint2d& p1, const QyGePoint2d& p2, const QyGePoint2d& p3)
    : QyGeCurve2d(
          new QyGeEntity2dImp(QyGe::kCircArc2d, new OdGeCircArc2d(Kit(p1), Kit(p2), Kit(p3)))) {}

QyGeCircArc2d::QyGeCircArc2d(const QyGePoint2d& start, const QyGePoint2d& end, double bulge,
                             bool bulgeFlag)
    : QyGeCurve2d(
          new QyGeEntity2dImp(QyGe::kCircArc2d, ArcFromBulge(start, end, bulge, bulgeFlag))) {}

#define KV_ARC_VALUE(expr, fallback) \
  (m_imp != nullptr && m_imp->Object() != nullptr ? (expr) : (fallback))

QyGePoint2d QyGeCircArc2d::center() const {
  return KV_ARC_VALUE(Api(m_imp->GetOdGeCircArc2d().center()), QyGePoint2d::kOrigin);
}
double QyGeCircArc2d::radius() const {
  return KV_ARC_VALUE(m_imp->GetOdGeCircArc2d().radius(), 0.0);
}
double QyGeCircArc2d::startAng() const {
  return KV_ARC_VALUE(m_imp->GetOdGeCircArc2d().startAng(), 0.0);
}
double QyGeCircArc2d::endAng() const {
  return KV_ARC_VALUE(m_imp->GetOdGeCircArc2d().endAng(), 0.0);
}
bool QyGeCircArc2d::isClockWise() const {
  return KV_ARC_VALUE(m_imp->GetOdGeCircArc2d().isClockWise(), false);
}
QyGeVector2d QyGeCircArc2d::refVec() const {
  return KV_ARC_VALUE(Api(m_imp->GetOdGeCircArc2d().refVec()), QyGeVector2d(1.0, 0.0));
}
QyGePoint2d QyGeCircArc2d::startPoint() const {
  return KV_ARC_VALUE(Api(m_imp->GetOdGeCircArc2d().startPoint()), QyGePoint2d::kOrigin);
}
QyGePoint2d QyGeCircArc2d::endPoint() const {
  return KV_ARC_VALUE(Api(m_imp->GetOdGeCircArc2d().endPoint()), QyGePoint2d::kOrigin);
}

#undef KV_ARC_VALUE

QyGeEntity2d& QyGeCircArc2d::transformBy(const QyGeMatrix2d& m) {
  if (m_imp == nullptr || m_imp->Object() == nullptr) return *this;
  try {
    m_imp->GetOdGeCircArc2d().transformBy(Kit(m));
  } catch (const OdError&) {
    QyGeDiagnostic::Plain("QyGeCircArc2d::transformBy failed");
  }
  return *this;
}

bool QyGeCircArc2d::intersectWith(const QyGeLinearEnt2d& line, int& count, QyGePoint2d& p1,
                                  QyGePoint2d& p2, const QyGeTol& tol) const {
  count = 0;
  const QyGeEntity2dImp* other = line.imp();
  if (m_imp == nullptr || m_imp->Object() == nullptr || other == nullptr ||
      other->Object() == nullptr)
    return false;
  // A polyline's kit object is no straight curve.
  if (other->Type() != QyGe::kLine2d && other->Type() != QyGe::kLineSeg2d &&
      other->Type() != QyGe::kRay2d)
    return false;
  const OdGeLinearEnt2d& straight = other->GetOdGeLinearEnt2d();
  const OdGeTol kitTol(tol.equalPoint(), tol.equalVector());
  const double e = tol.equalPoint();
  OdGePoint2d k1, k2;
  const auto answer = [&](bool found) {
    if (count > 0) p1 = Api(k1);
    if (count > 1) p2 = Api(k2);
    return found;
  };
  OdGeCircArc2d arc = m_imp->GetOdGeCircArc2d();
  if (arc.intersectWith(straight, count, k1, k2, kitTol)) return answer(true);
  const double r = arc.radius();
  arc.setRadius(r + e);
  if (arc.intersectWith(straight, count, k1, k2, kitTol)) return answer(true);
  arc.setRadius(r - e);
  return answer(arc.intersectWith(straight, count, k1, k2, kitTol));
}

bool QyGeCircArc2d::intersectWith(const QyGeCircArc2d& other, int& count, QyGePoint2d& p1,
                                  QyGePoint2d& p2, const QyGeTol& tol) const {
  count = 0;
  if (m_imp == nullptr || m_imp->Object() == nullptr || other.m_imp == nullptr ||
      other.m_imp->Object() == nullptr)
    return false;
  const AbsoluteArc a = Absolute(m_imp->GetOdGeCircArc2d());
  const AbsoluteArc b = Absolute(other.m_imp->GetOdGeCircArc2d());
  const double e = tol.equalPoint();
  const double tries[4][2] = {{0.0, 0.0}, {e, 0.0}, {e, e}, {-e, -e}};
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int result = 0;
  for (const auto& d : tries) {
    result = KvT::ComputerIntersectArcAndArc(a.cx, a.cy, a.r + d[0], a.start, a.end, b.cx, b.cy,
                                             b.r + d[1], b.start, b.end, x1, y1, x2, y2);
    if (result > 0) break;
  }
  if (result <= 0) return false;
  if ((result & 1) && (result & 2)) {
    p1.set(x1, y1);
    count = 1;
  }
  if ((result & 4) && (result & 8)) {
    if (count == 1) {
      p2.set(x2, y2);
      count = 2;
    } else {
      p1.set(x2, y2);
      count = 1;
    }
  }
  return count != 0;
}

KV_KIT2D_END
