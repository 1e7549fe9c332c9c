#pragma once
// Splits and offsets that keep the z values of a polyline: a lightweight polyline (or a class
// derived from it) runs its own operation with the z switch on, so that new vertices take the
// polyline's z at their feet; every other curve runs its usual operation.
#include "cadapi/entities/QyDbCurve.h"

namespace Kv {
Qycore::ErrorStatus getSplitCurvesSupportZValue(const QyDbCurve* curve,
                                                const QyArray<double>& params,
                                                QyArray<void*>& curves);
Qycore::ErrorStatus getSplitCurvesSupportZValue(const QyDbCurve* curve,
                                                const QyArray<QyGePoint3d>& points,
                                                QyArray<void*>& curves);
Qycore::ErrorStatus getOffsetCurvesExSupportZValue(const QyDbCurve* curve, double dist,
                                                   QyArray<void*>& curves, QyGePoint3d sidePoint);
}  // namespace Kv
