#pragma once
// The straight segment between two 3D points. The two points live in the public object; the
// curve queries answer on the segment projected on the XY plane, with parameter 0 at the start
// and 1 at the end.
#include "cadapi/entities/QyDbCurve.h"

class QyDbLine : public QyDbCurve {
  QYRX_DECLARE_MEMBERS(QyDbLine)
 public:
  // Both points at the origin.
  QyDbLine() = default;
  QyDbLine(const QyGePoint3d& start, const QyGePoint3d& end);
  ~QyDbLine() override = default;

  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // The curve part, then the start and the end point.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // Start, end, midpoint (indices 0, 1, 2); index 2 moves the whole line.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // Each point by the matrix, whatever the matrix.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;
#ifndef KV_SERVER_FAMILY
  Qycore::ErrorStatus Mirror(QyGePoint3d p1, QyGePoint3d p2) override;
#endif

  Qycore::ErrorStatus getStartParam(double& param) const override;
  Qycore::ErrorStatus getEndParam(double& param) const override;
  Qycore::ErrorStatus getStartPoint(QyGePoint3d& point) const override;
  Qycore::ErrorStatus getEndPoint(QyGePoint3d& point) const override;
  // Any parameter: beyond [0, 1] the point lies on the extension.
  Qycore::ErrorStatus getPointAtParam(double param, QyGePoint3d& point) const override;
  // 3 when the foot lies beyond an end by more than 1e-9.
  Qycore::ErrorStatus getParamAtPoint(const QyGePoint3d& point, double& param) const override;
  Qycore::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Qycore::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Qycore::ErrorStatus getDistAtPoint(const QyGePoint3d& point, double& dist) const override;
  Qycore::ErrorStatus getPointAtDist(double dist, QyGePoint3d& point) const override;
  Qycore::ErrorStatus getFirstDeriv(const QyGePoint3d& point, QyGeVector3d& deriv) const override;
  Qycore::ErrorStatus getFirstDeriv(double param, QyGeVector3d& deriv) const override;
  using QyDbCurve::getClosestPointTo;
  // With the extend flag the segment reaches 1e11 beyond both ends.
  Qycore::ErrorStatus getClosestPointTo(const QyGePoint3d& point, QyGePoint3d& closest,
                                        bool extend = false) const override;
  // 157 for a line of no length.
  Qycore::ErrorStatus getOffsetCurvesEx(double dist, QyArray<void*>& curves,
                                        QyGePoint3d sidePoint) const override;
  Qycore::ErrorStatus getSplitCurves(const QyArray<QyGePoint3d>& points,
                                     QyArray<void*>& curves) const override;
  // Sorted, exact repeats dropped; n parameters give n + 1 lines.
  Qycore::ErrorStatus getSplitCurves(const QyArray<double>& params,
                                     QyArray<void*>& curves) const override;
#ifndef KV_SERVER_FAMILY
  // Moves the chosen end onto the foot of the point on the unbounded line.
  Qycore::ErrorStatus extend(bool extendStart, const QyGePoint3d& toPoint) override;
#else
  Qycore::ErrorStatus getOffsetCurves(double dist, QyArray<void*>& curves) const override {
    return OffsetBySign(dist, curves);
  }
#endif
  // The two points as stored, parameters 0 and 1.
  Qycore::ErrorStatus QYDB_CURVE_SAMPLES(double approxEps, QyArray<QyGePoint3d>& points,
                                         QyArray<double>& params) const override;

  QyGePoint3d startPoint() const;
  Qycore::ErrorStatus setStartPoint(const QyGePoint3d& point);
  QyGePoint3d endPoint() const;
  Qycore::ErrorStatus setEndPoint(const QyGePoint3d& point);

 private:
  // The parameter of the foot of the point on the unbounded planar line; false for a line
  // of squared planar length at most 1e-9 (parameter 0).
  bool FootParam(const QyGePoint3d& point, double& t) const;
  double PlanarLength() const;

  QyGePoint3d m_start{0, 0, 0};
  QyGePoint3d m_end{0, 0, 0};
};
