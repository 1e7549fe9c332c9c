#pragma once
// The planar NURBS curve entity: a definition (degree, knots, control points, weights,
// periodic flag) and, beside it, the fit data it may have been made from (fit points, end
// tangents, tolerance). Fit data alone do not change the curve unless asked to recompute it.
//
// Definitions that come from outside (setNurbsData, filed data) are checked before anything
// is allocated or replaced: counts within a sane maximum and what the filer still holds,
// weights one per control point, knots enough for the control points, ordered and finite.
// Refused data leave the curve as it was and answer 3.
//
// The server family's spline has no getParamAtDist of its own: the curve base answers it.
#include "base/core/MemPoolAlloc.h"

class GraphUnitOpt;
class QyGeMatrix3d;
#include "cadapi/entities/QyDbCurve.h"
#include "geometry/api/QyGeNurbCurve2d.h"

#ifdef KV_SERVER_FAMILY
using KitNurbCurve2d = QyOdNurbCurve2d;
#else
using KitNurbCurve2d = QyGeNurbCurve2d;
#endif

// The filer's 2d NURBS record, shared by the spline and the NURBS edges of hatch loops: degree,
// rational and periodic flags, knot tolerance, the counted knots, control points and weights,
// then the fit data (counted fit points, two tolerances, the tangents flag and both tangents).
namespace KvSplineRecord {
void Write(QyDbDwgFiler* filer, const KitNurbCurve2d& curve);
// False, with the curve as it was, when the counts do not fit the filer or the definition is
// one the curve library cannot build; the fit data apply from two fit points on.
bool Read(QyDbDwgFiler* filer, KitNurbCurve2d& curve);
// Whether Read takes back what Write files of the curve: no definition, or one the curve
// library builds, and no more fit points than a record holds.
bool Readable(const KitNurbCurve2d& curve);
}  // namespace KvSplineRecord

class QyDbSplineImp {
 public:
  static void* operator new(size_t size) { return MemPoolAlloc::allocate(size); }
  static void operator delete(void* p, size_t size) { MemPoolAlloc::deallocate(p, size); }

  // Writes the display points of the curve into the writer as one polyline, each point
  // through the planar part of the transform when one is given; false without a curve.
  bool DrawToGraphUnits(GraphUnitOpt* writer, const QyGeMatrix3d* transform) const;

  KitNurbCurve2d m_curve;
};

class QyDbSpline : public QyDbCurve {
  QYRX_DECLARE_MEMBERS(QyDbSpline)
 public:
  // The most knots, control points, weights or fit points a spline takes.
  static constexpr int kMaxCount = 2640;

  QyDbSpline();
  QyDbSpline(const QyDbSpline&) = delete;
  QyDbSpline& operator=(const QyDbSpline&) = delete;
  ~QyDbSpline() override;

  // Through the world-draw sink's spline primitive, which writes the curve's display points;
  // false without a definition or when the draw's geometry is no sink of graph units.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // The curve part, then the definition and the fit data. Reading refuses counts beyond the
  // maximum or beyond what the filer holds, and inconsistent definitions, with 3.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // The fit points; 291 without fit data.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  // Moves one fit point and rebuilds the curve through the fit points; 291 when the index
  // addresses none.
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus Mirror(QyGePoint3d p1, QyGePoint3d p2) override;

  Qycore::ErrorStatus getStartParam(double& param) const override;
  Qycore::ErrorStatus getEndParam(double& param) const override;
  Qycore::ErrorStatus getStartPoint(QyGePoint3d& point) const override;
  Qycore::ErrorStatus getEndPoint(QyGePoint3d& point) const override;
  Qycore::ErrorStatus getPointAtParam(double param, QyGePoint3d& point) const override;
  Qycore::ErrorStatus getParamAtPoint(const QyGePoint3d& point, double& param) const override;
  Qycore::ErrorStatus getDistAtParam(double param, double& dist) const override;
#ifndef KV_SERVER_FAMILY
  // 3 for a length beyond the curve's.
  Qycore::ErrorStatus getParamAtDist(double dist, double& param) const override;
#endif
  Qycore::ErrorStatus getDistAtPoint(const QyGePoint3d& point, double& dist) const override;
  Qycore::ErrorStatus getPointAtDist(double dist, QyGePoint3d& point) const override;
  Qycore::ErrorStatus getFirstDeriv(const QyGePoint3d& point, QyGeVector3d& deriv) const override;
  Qycore::ErrorStatus getFirstDeriv(double param, QyGeVector3d& deriv) const override;
  using QyDbCurve::getClosestPointTo;
  Qycore::ErrorStatus getClosestPointTo(const QyGePoint3d& point, QyGePoint3d& closest,
                                        bool extend = false) const override;
  // 157: a spline has no offset.
  Qycore::ErrorStatus getOffsetCurvesEx(double dist, QyArray<void*>& curves,
                                        QyGePoint3d sidePoint) const override;
  // Degree-3 fit splines through the samples of each piece, appended to the caller's array.
  // On failure only this call's pieces are deleted and taken out; what the array held stays.
  Qycore::ErrorStatus getSplitCurves(const QyArray<QyGePoint3d>& points,
                                     QyArray<void*>& curves) const override;
  Qycore::ErrorStatus getSplitCurves(const QyArray<double>& params,
                                     QyArray<void*>& curves) const override;
  // 291 when no sample results.
  Qycore::ErrorStatus QYDB_CURVE_SAMPLES(double approxEps, QyArray<QyGePoint3d>& points,
                                         QyArray<double>& params) const override;
  // Through a polyline of samples (chords within 0.05); 291 with fewer than two samples.
  using QyDbEntity::intersectWith;
  Qycore::ErrorStatus intersectWith(const QyDbEntity* other, QyDb::Intersect mode,
                                    QyArray<QyGePoint3d>& points, int thisGsMarker = 0,
                                    int otherGsMarker = 0, int flags = kExtendAll) const override;

  // Replaces the definition (points projected on XY); rational, closed and the tolerances are
  // not used. 3 when the data are refused, the curve then unchanged.
  Qycore::ErrorStatus setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                   const QyArray<QyGePoint3d>& controlPoints,
                                   const QyArray<double>& knots, const QyArray<double>& weights,
                                   double controlPtTol, double knotTol);
  // Closed is always false; 291 without control points.
  Qycore::ErrorStatus getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                   QyArray<QyGePoint3d>& controlPoints, QyArray<double>& knots,
                                   QyArray<double>& weights, double& controlPtTol,
                                   double& knotTol) const;
  // The degree of the curve computing fits through fit points.
  static constexpr int kFitDegree = 3;

  // Stores the fit data; with compute the curve becomes the cubic through the points (the
  // degree argument is not used).
  Qycore::ErrorStatus setFitData(const QyArray<QyGePoint3d>& fitPoints, int degree,
                                 double fitTolerance, const QyGeVector3d& startTangent,
                                 const QyGeVector3d& endTangent, bool option, bool compute);
  // 291 with fewer than two fit points. The degree is the definition's, kFitDegree without
  // one.
  Qycore::ErrorStatus getFitData(QyArray<QyGePoint3d>& fitPoints, int& degree, double& fitTolerance,
                                 bool& tangentsExist, QyGeVector3d& startTangent,
                                 QyGeVector3d& endTangent) const;

  const QyDbSplineImp* imp() const { return m_imp; }

 private:
  QyDbSplineImp* m_imp;
};
