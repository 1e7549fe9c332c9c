#pragma once
// The fit data a 2d NURBS curve keeps beside its kit curve: fit points, end tangents, fit
// tolerance and the periodic flag. It is not derived from the curve, nor the curve from it,
// except where QyGeNurbCurve2d says so.
#include <cstdint>

#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGeTol.h"
#include "geometry/api/QyGeVector2d.h"
#include "geometry/api/QyOdNames.h"

KV_KIT2D_BEGIN

class QyGeNurbCurve2dImp {
 public:
  // No fit points, zero tangents, the fit tolerance the current default equalVector.
  QyGeNurbCurve2dImp() : m_fitTol(QyGeContext::gTol.equalVector()) {}
  QyGeNurbCurve2dImp(const QyGeNurbCurve2dImp&) = default;
  QyGeNurbCurve2dImp& operator=(const QyGeNurbCurve2dImp&) = default;
  virtual ~QyGeNurbCurve2dImp() = default;

  QyArray<QyGePoint2d> m_fitPoints;
  QyGeVector2d m_startTangent;
  QyGeVector2d m_endTangent;
  double m_fitTol;
  int32_t m_periodic = 0;
};

KV_KIT2D_END
