#pragma once
// The point entity: a position and an ECS rotation (kept and filed, never drawn). How a point
// looks is not stored with it: the drawing's point display mode and size, which the traits
// carry, choose a dot, nothing, a plus, a cross or a tick, optionally inside a circle, a square
// or both. Points on the layer "Defpoints" are always drawn as a dot. The point reaches the
// graph units through the world geometry's point operation with its position; the world draw
// road draws the figure.
#include "base/core/MemPoolAlloc.h"
#include "cadapi/runtime/QyDbEntity.h"

class GraphUnitOpt;
class QyGiWorldDraw;

class QyDbPointImp {
 public:
  static void* operator new(size_t size) { return MemPoolAlloc::allocate(size); }
  static void operator delete(void* p, size_t size) { MemPoolAlloc::deallocate(p, size); }
  virtual ~QyDbPointImp() = default;

  // The figure of the traits' display mode around the position, as the world geometry draws it
  // (see QyGiWorldGeometryImp::DrawPointFigure). True.
  bool DrawPoint(QyGiWorldDraw* worldDraw, GraphUnitOpt* writer) const;

  QyGePoint3d m_position{0, 0, 0};
  double m_ecsRotation = 0.0;
};

class QyDbPoint : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbPoint)
 public:
  // At the origin, ECS rotation 0.
  QyDbPoint();
  explicit QyDbPoint(const QyGePoint3d& position);
  QyDbPoint(const QyDbPoint&) = delete;
  QyDbPoint& operator=(const QyDbPoint&) = delete;
  ~QyDbPoint() override;

  // The world geometry's point operation with the position.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // The object and entity parts, then the position and the ECS rotation.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // One grip, the position; index 0 moves it, any other index changes nothing.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // The position alone; the ECS rotation stays.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // The node snap gives the position; every other mode nothing.
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;

  QyGePoint3d position() const;
  Qycore::ErrorStatus setPosition(const QyGePoint3d& position);
  double ecsRotation() const;
  Qycore::ErrorStatus setEcsRotation(double rotation);

  const QyDbPointImp* imp() const { return m_imp; }

 private:
  QyDbPointImp* m_imp;
};
