#pragma once
// The spline of the plane (see QyGeNurbCurveBase). A curve without its NURBS answers an empty
// box and no samples.
#include <vector>

#include "geometry/server/curves/QyGeCurve2d.h"
#include "geometry/server/curves/QyGeNurbCurveBase.h"
#include "geometry/api/QyGeMatrix2d.h"

class QyGeNurbCurve2d
    : public QyGeNurbCurveBase<QyGeNurbCurve2d, QyGeCurve2d, QyGePoint2d, QyGeVector2d> {
 public:
  QyGeNurbCurve2d() = default;
  QyGeNurbCurve2d(const QyGeNurbCurve2d& other) = default;
  QyGeNurbCurve2d& operator=(const QyGeNurbCurve2d& other) = default;
  ~QyGeNurbCurve2d() override = default;

  QyGeBoundBlock2d orthoBoundBlock() const override;
  // Both arrays are replaced by the samples of the whole curve and their parameters; the
  // range form samples the whole curve too.
  void getSamplePoints(double tol, QyArray<QyGePoint2d>& points,
                       QyArray<double>& params) const override;
  void getSamplePoints(double from, double to, double tol, QyArray<QyGePoint2d>& points,
                       QyArray<double>& params) const override;
  QyGeNurbCurve2d& transformBy(const QyGeMatrix2d& m);

 protected:
  // The held NURBS: the generic queries of QyGeCurve2d work on it.
  CCurve* getData() const override;

 private:
  friend class QyGeNurbCurveBase<QyGeNurbCurve2d, QyGeCurve2d, QyGePoint2d, QyGeVector2d>;
  // A copy takes the curve base's part too.
  static constexpr bool kCopiesCurveBase = true;
};
