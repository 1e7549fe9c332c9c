#pragma once
// The spline of space (see QyGeNurbCurveBase). A curve without its NURBS answers an empty box
// and no samples.
#include <vector>

#include "geometry/api/QyArray.h"
#include "geometry/server/curves/QyGeCurve3d.h"
#include "geometry/server/curves/QyGeNurbCurveBase.h"
#include "geometry/server/values/QyGeBoundBlock3d.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeTol.h"
#include "geometry/api/QyGeVector3d.h"

class QyGeNurbCurve3d
    : public QyGeNurbCurveBase<QyGeNurbCurve3d, QyGeCurve3d, QyGePoint3d, QyGeVector3d> {
 public:
  QyGeNurbCurve3d() = default;
  QyGeNurbCurve3d(const QyGeNurbCurve3d& other) = default;
  QyGeNurbCurve3d& operator=(const QyGeNurbCurve3d& other) = default;
  ~QyGeNurbCurve3d() override = default;

  // The samples of the whole curve (start included) and their parameters, appended to the
  // arrays.
  virtual void getSamplePoints(double tol, QyArray<QyGePoint3d>& points,
                               QyArray<double>& params) const;
  // The same over the parameter range from `from` to `to`.
  virtual void getSamplePoints(double from, double to, double tol, QyArray<QyGePoint3d>& points,
                               QyArray<double>& params) const;
  virtual QyGeBoundBlock3d orthoBoundBlock() const;
  QyGeNurbCurve3d& transformBy(const QyGeMatrix3d& m);
  // The nearest point of the curve in space, its end points included. The tolerance is not
  // used.
  QyGePoint3d closestPointTo(const QyGePoint3d& point, const QyGeTol& tol = QyGeContext::gTol,
                             bool* ok = nullptr) const;

 private:
  friend class QyGeNurbCurveBase<QyGeNurbCurve3d, QyGeCurve3d, QyGePoint3d, QyGeVector3d>;
  // The curve base has nothing to copy.
  static constexpr bool kCopiesCurveBase = false;
};
