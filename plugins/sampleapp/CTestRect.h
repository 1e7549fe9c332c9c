#pragma once
// A rectangle given by two opposite corners, shown with a wide outline and two aligned
// dimensions standing 12 units off its first corner's edges. The outline and the dimensions
// exist only as its graphics and as what it explodes into.
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint3d.h"

class CTestRect : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(CTestRect)
 public:
  // The version the entity files; it is read and not checked.
  static constexpr int kVersion = 1;

  CTestRect();
  CTestRect(const CTestRect&) = delete;
  CTestRect& operator=(const CTestRect&) = delete;
  ~CTestRect() override;

  static QyRxObject* Create();

  void setFirstCorner(const QyGePoint3d& point);
  void setSecondCorner(const QyGePoint3d& point);
  const QyGePoint3d& firstCorner() const { return m_first; }
  const QyGePoint3d& secondCorner() const { return m_second; }

  // Draws what it explodes into.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // The first corner, then the second.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  // Only the first listed grip moves.
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // Moves both corners, so that a moved drawing takes the rectangle along.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // The closed outline of width 2, the dimension of the edge from the first corner to
  // (x1, y2), then that of the edge from the first corner to (x2, y1).
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;

 private:
  QyGePoint3d m_first{0, 0, 0};
  QyGePoint3d m_second{0, 0, 0};
};
