#pragma once
// The spline command's whole state and its drag: the fit points picked so far, the parameters
// of the fit and a preview spline through the fit points and the cursor.
#include <cstdint>

#include "cadapi/editor/QyEdJig.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

class QyDbSpline;

class CDrawSplineJig : public QyEdJig {
 public:
  CDrawSplineJig();
  ~CDrawSplineJig() override;
  CDrawSplineJig(const CDrawSplineJig&) = delete;
  CDrawSplineJig& operator=(const CDrawSplineJig&) = delete;

  DragStatus sampler() override;
  bool update() override;
  QyDbEntity* entity() const override;

  // Asks the first point, then next points until Enter, Esc or anything but a point, and appends
  // the spline through the points given when there are two or more. True when it did.
  bool Run();

  const QyArray<QyGePoint3d>& FitPoints() const { return m_fitPoints; }

 private:
  // The fit of the points into the spline, with the command's parameters.
  void Fit(QyDbSpline& spline, const QyArray<QyGePoint3d>& points) const;

  QyDbSpline* m_preview = nullptr;
  int32_t m_degree = 3;
  double m_fitTolerance;
  QyGeVector3d m_startTangent;
  QyGeVector3d m_endTangent;
  bool m_tangentOption = false;
  QyArray<QyGePoint3d> m_fitPoints;
  QyGePoint3d m_currentPoint;
};
