#pragma once
// The construction line (infinite both ways) and the ray (infinite one way from its base
// point): a base point and a direction, drawn by the world geometry's own xline and ray so
// that the display extends them to the view. The construction line answers the curve queries
// on a temporary line reaching a million directions either side of its base point. The ray
// files and draws itself, and moves and turns as the construction line does; its other queries
// keep the curve base's answers. The server family has neither.
#include <memory>

#include "base/core/MemPoolAlloc.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbLine.h"

class QyDbXlineImp {
 public:
  static void* operator new(size_t size) { return MemPoolAlloc::allocate(size); }
  static void operator delete(void* p, size_t size) { MemPoolAlloc::deallocate(p, size); }
  virtual ~QyDbXlineImp() = default;
  // xline through the base point and base point + 100 directions.
  virtual bool Draw(QyGiWorldDraw* worldDraw) const;
  virtual Qycore::ErrorStatus ReadFields(QyDbDwgFiler* filer);
  virtual Qycore::ErrorStatus WriteFields(QyDbDwgFiler* filer) const;

  QyGePoint3d m_base{0, 0, 0};
  // Stored unchanged, not normalised.
  QyGeVector3d m_direction{1, 0, 0};
};

class QyDbRayImp : public QyDbXlineImp {
 public:
  // ray from the base point along the direction.
  bool Draw(QyGiWorldDraw* worldDraw) const override;
};

// What the construction line and the ray share.
class QyDbInfiniteCurve : public QyDbCurve {
 public:
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // The curve part, then the base point and the direction.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // Base point and base point + 100 directions through the matrix; the direction is their
  // difference over 100, so a scaling changes its length.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;

  QyGePoint3d basePoint() const;
  void setBasePoint(const QyGePoint3d& point);
  QyGeVector3d unitDir() const;
  void setUnitDir(const QyGeVector3d& direction);

 protected:
  explicit QyDbInfiniteCurve(QyDbXlineImp* imp) : m_imp(imp) {}
  ~QyDbInfiniteCurve() override { delete m_imp; }

  QyDbXlineImp* m_imp;
};

class QyDbXline : public QyDbInfiniteCurve {
  QYRX_DECLARE_MEMBERS(QyDbXline)
 public:
  // Through the origin along X.
  QyDbXline();
  QyDbXline(const QyDbXline&) = delete;
  QyDbXline& operator=(const QyDbXline&) = delete;

  // With all four extension bits whatever the caller gives.
  Qycore::ErrorStatus intersectWith(const QyDbEntity* other, QyDb::Intersect mode,
                                    QyArray<QyGePoint3d>& points, int thisGsMarker = 0,
                                    int otherGsMarker = 0, int flags = kExtendAll) const override;
  using QyDbEntity::intersectWith;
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
  // Always on the whole line.
  Qycore::ErrorStatus getClosestPointTo(const QyGePoint3d& point, QyGePoint3d& closest,
                                        bool extend = false) const override;
  // One construction line of unit direction through the offset base point.
  Qycore::ErrorStatus getOffsetCurvesEx(double dist, QyArray<void*>& curves,
                                        QyGePoint3d sidePoint) const override;
  Qycore::ErrorStatus getSplitCurves(const QyArray<QyGePoint3d>& points,
                                     QyArray<void*>& curves) const override;
  Qycore::ErrorStatus getSplitCurves(const QyArray<double>& params,
                                     QyArray<void*>& curves) const override;

 private:
  // The line a million directions either side of the base point.
  std::unique_ptr<QyDbLine> Span() const;
};

class QyDbRay : public QyDbInfiniteCurve {
  QYRX_DECLARE_MEMBERS(QyDbRay)
 public:
  // From the origin along X.
  QyDbRay();
  QyDbRay(const QyDbRay&) = delete;
  QyDbRay& operator=(const QyDbRay&) = delete;
};
