#pragma once
// The full circle given by centre and radius. It always lies parallel to the XY plane: it
// keeps no normal of its own, draws with the Z axis as normal and answers every curve query on
// the planar circle, with parameters as angles from +X counter-clockwise over [0, 2 pi].
// Splitting a circle gives arcs.
//
// The server family's circle replaces only drawing, filing, grips, extents, transform and the
// closest point; its other curve queries keep the base answers.
#include "cadapi/entities/QyDbCircularCurve.h"

class QyDbCircleImp : public QyDbCircularCurveImp {};

class QyDbCircle : public QyDbCircularCurve<QyDbCircle, QyDbCircleImp> {
  QYRX_DECLARE_MEMBERS(QyDbCircle)
  friend class QyDbCircularCurve<QyDbCircle, QyDbCircleImp>;

 public:
  // Radius 1 about the origin.
  QyDbCircle();
  // The normal is not used: the circle keeps the Z axis.
  QyDbCircle(const QyGePoint3d& center, const QyGeVector3d& normal, double radius);
  QyDbCircle(const QyDbCircle&) = delete;
  QyDbCircle& operator=(const QyDbCircle&) = delete;
  ~QyDbCircle() override;

  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // The curve part, then the radius and the centre.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // The four quadrant points (+X, -X, +Y, -Y), then the centre unless the radius is 0.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  // Index 4 moves the centre; a quadrant index sets the radius to its moved point's distance.
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // The centre and the point one radius along X are transformed; the radius is their distance.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  using QyDbCurve::getClosestPointTo;
  Qycore::ErrorStatus getClosestPointTo(const QyGePoint3d& point, QyGePoint3d& closest,
                                        bool extend = false) const override;
#ifndef KV_SERVER_FAMILY
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;
  // Only the centre is reflected.
  Qycore::ErrorStatus Mirror(QyGePoint3d p1, QyGePoint3d p2) override;

  Qycore::ErrorStatus getStartPoint(QyGePoint3d& point) const override;
  Qycore::ErrorStatus getEndPoint(QyGePoint3d& point) const override;
  Qycore::ErrorStatus getParamAtPoint(const QyGePoint3d& point, double& param) const override;
  Qycore::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Qycore::ErrorStatus getDistAtPoint(const QyGePoint3d& point, double& dist) const override;
  using QyDbCircularCurve::getFirstDeriv;
  Qycore::ErrorStatus getFirstDeriv(const QyGePoint3d& point, QyGeVector3d& deriv) const override;
  // Outwards from a side point outside or on the circle; inwards otherwise, never to a radius
  // of 0 or less (157 where that would be negative).
  Qycore::ErrorStatus getOffsetCurvesEx(double dist, QyArray<void*>& curves,
                                        QyGePoint3d sidePoint) const override;
  // Arcs, through the arc's split.
  Qycore::ErrorStatus getSplitCurves(const QyArray<QyGePoint3d>& points,
                                     QyArray<void*>& curves) const override;
  Qycore::ErrorStatus getSplitCurves(const QyArray<double>& params,
                                     QyArray<void*>& curves) const override;
  Qycore::ErrorStatus getArea(double& area) const override;
  Qycore::ErrorStatus QYDB_CURVE_SAMPLES(double approxEps, QyArray<QyGePoint3d>& points,
                                         QyArray<double>& params) const override;
#endif

 private:
  // The stored circle as a planar arc over one whole turn.
  static KvPlanarArc Planar(const QyDbCircleImp* imp);
};
