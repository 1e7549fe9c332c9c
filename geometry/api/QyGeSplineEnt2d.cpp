/*
 * Answers the end queries of a 2d spline by forwarding them to the kit curve behind m_imp. Each
 * query gets the curve from KitSpline, then hands back the kit's value, points being rebuilt as
 * API points. A missing curve and an OdError thrown by the query end in the same default, so a
 * caller cannot tell that default from a genuine 0 or origin.
 */
#include "geometry/api/QyGeSplineEnt2d.h"

#include "geometry/api/QyGeEntity2dImp.h"
#include "geometry/kit/OdError.h"
#include "geometry/kit/OdGeSplineEnt2d.h"

KV_KIT2D_BEGIN

namespace {
// The null test on imp must come first, since the other two read through it. The result is
// borrowed from imp, so callers do not delete it.
const OdGeSplineEnt2d* KitSpline(const QyGeEntity2dImp* imp) {
  if (imp == nullptr || imp->Object() == nullptr || imp->Type() != QyGe::kNurbCurve2d)
    return nullptr;
  return &imp->GetOdGeSplineEnt2d();
}
}  // namespace

double QyGeSplineEnt2d::startParam() const {
  const OdGeSplineEnt2d* s = KitSpline(m_imp);
  if (s == nullptr) return 0.0;
  try {
    return s->startParam();
  } catch (const OdError&) {
    return 0.0;
  }
}

double QyGeSplineEnt2d::endParam() const {
  const OdGeSplineEnt2d* s = KitSpline(m_imp);
  if (s == nullptr) return 0.0;
  try {
    return s->endParam();
  } catch (const OdError&) {
    return 0.0;
  }
}

QyGePoint2d QyGeSplineEnt2d::startPoint() const {
  const OdGeSplineEnt2d* s = KitSpline(m_imp);
  if (s == nullptr) return QyGePoint2d::kOrigin;
  try {
    const OdGePoint2d p = s->startPoint();
    return QyGePoint2d(p.x, p.y);
  } catch (const OdError&) {
    return QyGePoint2d::kOrigin;
  }
}

QyGePoint2d QyGeSplineEnt2d::endPoint() const {
  const OdGeSplineEnt2d* s = KitSpline(m_imp);
  if (s == nullptr) return QyGePoint2d::kOrigin;
  try {
    const OdGePoint2d p = s->endPoint();
    return QyGePoint2d(p.x, p.y);
  } catch (const OdError&) {
    return QyGePoint2d::kOrigin;
  }
}

KV_KIT2D_END
