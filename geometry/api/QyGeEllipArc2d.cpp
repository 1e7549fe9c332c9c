#include "geometry/api/QyGeEllipArc2d.h"

#include "geometry/api/QyGeDiagnostic.h"
#include "geometry/api/QyGeEntity2dImp.h"
#include "geometry/api/QyGeKitValues.h"
#include "geometry/kit/OdError.h"
#include "geometry/kit/OdGeEllipArc2d.h"

KV_KIT2D_BEGIN

using QyGeKitValues::Api;
using QyGeKitValues::Kit;

QyGeEllipArc2d::QyGeEllipArc2d() : QyGeCurve2d(new QyGeEntity2dImp(QyGe::kEllipArc2d, nullptr)) {}

QyGeEllipArc2d::QyGeEllipArc2d(void* kitArc)
    : QyGeCurve2d(new QyGeEntity2dImp(QyGe::kEllipArc2d, static_cast<OdGeEllipArc2d*>(kitArc))) {}

QyGeEllipArc2d::QyGeEllipArc2d(const QyGePoint2d& center, const QyGeVector2d& majorAxis,
                               const QyGeVector2d& minorAxis, double majorRadius,
                               double minorRadius, double startAngle, double endAngle)
    : QyGeCurve2d(new QyGeEntity2dImp(
          QyGe::kEllipArc2d, new OdGeEllipArc2d(Kit(center), Kit(majorAxis), Kit(minorAxis),
                                                majorRadius, minorRadius, startAngle, endAngle))) {}

#define KV_ELLIPSE_VALUE(expr, fallback) \
  (m_imp != nullptr && m_imp->Object() != nullptr ? (expr) : (fallback))

QyGePoint2d QyGeEllipArc2d::center() const {
  return KV_ELLIPSE_VALUE(Api(m_imp->GetOdGeEllipArc2d().center()), QyGePoint2d::kOrigin);
}
QyGeVector2d QyGeEllipArc2d::majorAxis() const {
  return KV_ELLIPSE_VALUE(Api(m_imp->GetOdGeEllipArc2d().majorAxis()), QyGeVector2d(1.0, 0.0));
}
QyGeVector2d QyGeEllipArc2d::minorAxis() const {
  return KV_ELLIPSE_VALUE(Api(m_imp->GetOdGeEllipArc2d().minorAxis()), QyGeVector2d(0.0, 1.0));
}
double QyGeEllipArc2d::majorRadius() const {
  return KV_ELLIPSE_VALUE(m_imp->GetOdGeEllipArc2d().majorRadius(), 0.0);
}
double QyGeEllipArc2d::minorRadius() const {
  return KV_ELLIPSE_VALUE(m_imp->GetOdGeEllipArc2d().minorRadius(), 0.0);
}
double QyGeEllipArc2d::startAng() const {
  return KV_ELLIPSE_VALUE(m_imp->GetOdGeEllipArc2d().startAng(), 0.0);
}
double QyGeEllipArc2d::endAng() const {
  return KV_ELLIPSE_VALUE(m_imp->GetOdGeEllipArc2d().endAng(), 0.0);
}
bool QyGeEllipArc2d::isClockWise() const {
  return KV_ELLIPSE_VALUE(m_imp->GetOdGeEllipArc2d().isClockWise(), false);
}
QyGePoint2d QyGeEllipArc2d::startPoint() const {
  return KV_ELLIPSE_VALUE(Api(m_imp->GetOdGeEllipArc2d().startPoint()), QyGePoint2d::kOrigin);
}
QyGePoint2d QyGeEllipArc2d::endPoint() const {
  return KV_ELLIPSE_VALUE(Api(m_imp->GetOdGeEllipArc2d().endPoint()), QyGePoint2d::kOrigin);
}

#undef KV_ELLIPSE_VALUE

QyGeEntity2d& QyGeEllipArc2d::transformBy(const QyGeMatrix2d& m) {
  if (m_imp == nullptr || m_imp->Object() == nullptr) return *this;
  try {
    m_imp->GetOdGeEllipArc2d().transformBy(Kit(m));
  } catch (const OdError&) {
    QyGeDiagnostic::Plain("Kv QyGeEllipArc2d::transformBy error");
  }
  return *this;
}

KV_KIT2D_END
