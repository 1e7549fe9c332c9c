#pragma once
// The ellipse or elliptical arc in the XY plane: centre, the angle of the major axis, the two
// radii and a start and end angle. The angles are geometric angles measured from the major
// axis, not the parameters of the ellipse equation; the curve interface speaks in parameters,
// which getStartParam and getEndParam give. With the normal -Z the arc is seen mirrored about
// its major axis: it runs from 2 pi - end to 2 pi - start.
//
// The server family has no axis setters and no sampling of its own; its parameter, point,
// distance and derivative queries answer 1, its splits 3, and it offers no snap points.
#include "base/core/MemPoolAlloc.h"
#include "cadapi/entities/QyDbCurve.h"
#include "kernel/core/KvKernelKitCurves.h"

class QyDbEllipseImp {
 public:
  static void* operator new(size_t size) { return MemPoolAlloc::allocate(size); }
  static void operator delete(void* p, size_t size) { MemPoolAlloc::deallocate(p, size); }

  QyGePoint3d m_center{0, 0, 0};
  double m_rotation = 0.0;
  double m_majorRadius = 1.0;
  double m_minorRadius = 1.0;
  double m_startAngle = 0.0;
  double m_endAngle = 6.283185307179586;
};

class QyDbEllipse : public QyDbCurve {
  QYRX_DECLARE_MEMBERS(QyDbEllipse)
 public:
  // The unit circle about the origin.
  QyDbEllipse();
  // The normal becomes the entity normal; the minor radius is the major axis' length times
  // the ratio.
  QyDbEllipse(const QyGePoint3d& center, const QyGeVector3d& unitNormal,
              const QyGeVector3d& majorAxis, double radiusRatio, double startAngle = 0.0,
              double endAngle = 6.283185307179586);
  QyDbEllipse(const QyDbEllipse&) = delete;
  QyDbEllipse& operator=(const QyDbEllipse&) = delete;
  ~QyDbEllipse() override;

  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // The curve part, then centre, rotation, major and minor radius, start and end angle.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // The centre.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  // Index 0 moves the centre; any other index changes nothing.
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;
  // A full ellipse keeps its angles; an arc is reversed. 3 for equal points.
  Qycore::ErrorStatus Mirror(QyGePoint3d p1, QyGePoint3d p2) override;

  Qycore::ErrorStatus getStartParam(double& param) const override;
  Qycore::ErrorStatus getEndParam(double& param) const override;
  Qycore::ErrorStatus getStartPoint(QyGePoint3d& point) const override;
  Qycore::ErrorStatus getEndPoint(QyGePoint3d& point) const override;
  Qycore::ErrorStatus getPointAtParam(double param, QyGePoint3d& point) const override;
  Qycore::ErrorStatus getParamAtPoint(const QyGePoint3d& point, double& param) const override;
  Qycore::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Qycore::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Qycore::ErrorStatus getDistAtPoint(const QyGePoint3d& point, double& dist) const override;
  Qycore::ErrorStatus getPointAtDist(double dist, QyGePoint3d& point) const override;
  Qycore::ErrorStatus getFirstDeriv(const QyGePoint3d& point, QyGeVector3d& deriv) const override;
  Qycore::ErrorStatus getFirstDeriv(double param, QyGeVector3d& deriv) const override;
  using QyDbCurve::getClosestPointTo;
  Qycore::ErrorStatus getClosestPointTo(const QyGePoint3d& point, QyGePoint3d& closest,
                                        bool extend = false) const override;
  // An ellipse whose radii both change by the distance; 157 when the inner one would vanish.
  Qycore::ErrorStatus getOffsetCurvesEx(double dist, QyArray<void*>& curves,
                                        QyGePoint3d sidePoint) const override;
  // Lightweight polylines through the samples of each piece (chords within SplitDeviation),
  // appended; neighbouring pieces share the given split point exactly. 3 when sampling or a
  // parameter fails; on failure the array keeps only what it held.
  Qycore::ErrorStatus getSplitCurves(const QyArray<QyGePoint3d>& points,
                                     QyArray<void*>& curves) const override;
  Qycore::ErrorStatus getSplitCurves(const QyArray<double>& params,
                                     QyArray<void*>& curves) const override;
#ifndef KV_SERVER_FAMILY
  // 291 when no sample results.
  Qycore::ErrorStatus QYDB_CURVE_SAMPLES(double approxEps, QyArray<QyGePoint3d>& points,
                                         QyArray<double>& params) const override;
  // Through a polyline of samples (chords within 0.05); 291 with fewer than two samples.
  using QyDbEntity::intersectWith;
  Qycore::ErrorStatus intersectWith(const QyDbEntity* other, QyDb::Intersect mode,
                                    QyArray<QyGePoint3d>& points, int thisGsMarker = 0,
                                    int otherGsMarker = 0, int flags = kExtendAll) const override;
#endif

  // The chord deviation used to approximate the ellipse by a polyline for splitting: small
  // ellipses need finer chords than large ones.
  double SplitDeviation() const;

  QyGePoint3d center() const;
  Qycore::ErrorStatus setCenter(const QyGePoint3d& center);
  QyGeVector3d majorAxis() const;
  QyGeVector3d minorAxis() const;
  // Rotation and major radius from the vector; the minor radius stays.
  void setMajorAxis(const QyGeVector3d& axis);
  // Rotation from the vector turned a quarter turn clockwise, minor radius from its length.
  void setMinorAxis(const QyGeVector3d& axis);
  // Minor / major; 1 when the major radius is 0.
  double radiusRatio() const;
  Qycore::ErrorStatus setRadiusRatio(double ratio);
  double startAngle() const;
  Qycore::ErrorStatus setStartAngle(double angle);
  double endAngle() const;
  Qycore::ErrorStatus setEndAngle(double angle);

 private:
  bool IsFlipped() const;
  // The counter-clockwise angle of the vector from the X axis about +Z, in [0, 2 pi).
  static double AngleFromX(double x, double y);
  // The planar arc of the data: geometric angles turned into parameters, the end past the start.
  static QyOdEllipArc2d PlanarArc(const QyDbEllipseImp* imp, bool flipped);

  QyDbEllipseImp* m_imp;
};
