#include "cadapi/global/KvCurveZValue.h"

#include "cadapi/entities/QyDbPolyline.h"

namespace {
const QyDbPolyline* AsPolyline(const QyDbCurve* curve) {
  return curve != nullptr && curve->isKindOf(QyDbPolyline::desc())
             ? static_cast<const QyDbPolyline*>(curve)
             : nullptr;
}
}  // namespace

namespace Kv {
Qycore::ErrorStatus getSplitCurvesSupportZValue(const QyDbCurve* curve,
                                                const QyArray<double>& params,
                                                QyArray<void*>& curves) {
  if (curve == nullptr) return Qycore::eNullPointer;
  if (const QyDbPolyline* pl = AsPolyline(curve)) return pl->getSplitCurves(params, curves, true);
  return curve->getSplitCurves(params, curves);
}

Qycore::ErrorStatus getSplitCurvesSupportZValue(const QyDbCurve* curve,
                                                const QyArray<QyGePoint3d>& points,
                                                QyArray<void*>& curves) {
  if (curve == nullptr) return Qycore::eNullPointer;
  if (const QyDbPolyline* pl = AsPolyline(curve)) return pl->getSplitCurves(points, curves, true);
  return curve->getSplitCurves(points, curves);
}

Qycore::ErrorStatus getOffsetCurvesExSupportZValue(const QyDbCurve* curve, double dist,
                                                   QyArray<void*>& curves, QyGePoint3d sidePoint) {
  if (curve == nullptr) return Qycore::eNullPointer;
  if (const QyDbPolyline* pl = AsPolyline(curve))
    return pl->getOffsetCurvesEx(dist, curves, sidePoint, true);
  return curve->getOffsetCurvesEx(dist, curves, sidePoint);
}
}  // namespace Kv
