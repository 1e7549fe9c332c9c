#pragma once
// The base of every curve entity: the curve protocol of parameters, points, distances,
// derivatives, closest points, offsets, splits, area, extension and sampling. The base answers
// each query with a fixed status and leaves the out-arguments alone, so a curve class replaces
// exactly what it supports.
//
// Curve queries work on the entity's data projected on the XY plane; points made by the
// queries carry z 0. Offsets and splits hand new entities outside any database to the caller,
// who owns them.
//
// The server family's table is smaller: no extend, no second derivatives, a virtual
// getOffsetCurves, and sampling under the name getSamplePoints.
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

class KvCurveDrawService;
class KvCurveShapeService;

#ifdef KV_SERVER_FAMILY
#define QYDB_CURVE_SAMPLES getSamplePoints
#else
#define QYDB_CURVE_SAMPLES InnerGetSamplePoints
#endif

class QyDbCurve : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbCurve)
 public:
  QyDbCurve() = default;
  ~QyDbCurve() override = default;

  // Files the object and entity parts; no fields of its own.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;

  // 291 unless a curve class answers.
  virtual Qycore::ErrorStatus getStartParam(double& param) const;
  virtual Qycore::ErrorStatus getEndParam(double& param) const;
  virtual Qycore::ErrorStatus getStartPoint(QyGePoint3d& point) const;
  virtual Qycore::ErrorStatus getEndPoint(QyGePoint3d& point) const;
  virtual Qycore::ErrorStatus getPointAtParam(double param, QyGePoint3d& point) const;
  virtual Qycore::ErrorStatus getParamAtPoint(const QyGePoint3d& point, double& param) const;
  virtual Qycore::ErrorStatus getDistAtParam(double param, double& dist) const;
  virtual Qycore::ErrorStatus getParamAtDist(double dist, double& param) const;
  virtual Qycore::ErrorStatus getDistAtPoint(const QyGePoint3d& point, double& dist) const;
  virtual Qycore::ErrorStatus getPointAtDist(double dist, QyGePoint3d& point) const;
  virtual Qycore::ErrorStatus getFirstDeriv(const QyGePoint3d& point, QyGeVector3d& deriv) const;
  virtual Qycore::ErrorStatus getFirstDeriv(double param, QyGeVector3d& deriv) const;
  // The form without a direction; the direction is not used.
  virtual Qycore::ErrorStatus getClosestPointTo(const QyGePoint3d& point,
                                                const QyGeVector3d& direction, QyGePoint3d& closest,
                                                bool extend = false) const;
  virtual Qycore::ErrorStatus getClosestPointTo(const QyGePoint3d& point, QyGePoint3d& closest,
                                                bool extend = false) const;
  // Read check, then 3.
  virtual Qycore::ErrorStatus getOffsetCurvesEx(double dist, QyArray<void*>& curves,
                                                QyGePoint3d sidePoint) const;
  virtual Qycore::ErrorStatus getSplitCurves(const QyArray<QyGePoint3d>& points,
                                             QyArray<void*>& curves) const;
  virtual Qycore::ErrorStatus getSplitCurves(const QyArray<double>& params,
                                             QyArray<void*>& curves) const;
  // Read check, then 291.
  virtual Qycore::ErrorStatus getArea(double& area) const;
#ifndef KV_SERVER_FAMILY
  // 20017.
  virtual Qycore::ErrorStatus extend(bool extendStart, const QyGePoint3d& toPoint);
  virtual Qycore::ErrorStatus getSecondDeriv(const QyGePoint3d& point, QyGeVector3d& deriv) const;
  virtual Qycore::ErrorStatus getSecondDeriv(double param, QyGeVector3d& deriv) const;
#endif
  // 291.
  virtual Qycore::ErrorStatus QYDB_CURVE_SAMPLES(double approxEps, QyArray<QyGePoint3d>& points,
                                                 QyArray<double>& params) const;

  // Offsets by the distance to the right of the direction of travel at the start (outwards
  // for a circle), to the left for a negative distance; 0 gives a copy. 3 when the start
  // parameter or a non-zero start derivative is missing. The server family's base answers 3
  // after the read check.
#ifdef KV_SERVER_FAMILY
  virtual
#endif
      Qycore::ErrorStatus
      getOffsetCurves(double dist, QyArray<void*>& curves) const;

 protected:
  // The desktop family's getOffsetCurves, which the server family's line uses as well.
  Qycore::ErrorStatus OffsetBySign(double dist, QyArray<void*>& curves) const;
};

// Brings an angle into [0, 2 pi) with 1e-10 of slack, and a second one (when given) into the
// same range and then past the first by a whole turn when it would lie before it. A value that
// is not finite and normal, or beyond 1e6 in magnitude, becomes 0 and ends the routine.
void KvNormalizeAngles(double& first, double* second = nullptr);

namespace KvCurve {
// Copies every application's extended data of the source to each entity of the array.
void CopyXDataTo(const QyDbEntity* source, const QyArray<void*>& entities);
// Deletes the entities of the array from index `from` on and drops them from the array.
void DeleteFrom(QyArray<void*>& entities, int from);
// The curve classes' answers to the intersection table (their shapes and the polyline's own
// routines), and the polyline's and the spline's drawing behind the drawing sink: the services
// Kv::InitArx installs for them.
KvCurveShapeService& ShapeService();
KvCurveDrawService& DrawService();
// The polyline's answer to the intersection table: the polyline against another polyline, a
// line, or an arc or circle given by its shape.
Qycore::ErrorStatus PolylineIntersectWith(const QyDbEntity* polyline, const QyDbEntity* other,
                                          const KvCurveShape& shape, QyDb::Intersect mode,
                                          QyArray<QyGePoint3d>& points, int flags);
}  // namespace KvCurve
