#pragma once
// The aligned dimension: the true distance between its two points, its dimension line parallel
// to them through the third point, with extension lines and two ticks.
#include "plugins/annotate/KvCADDimension.h"
#include "plugins/annotate/KvThreePoints.h"

class KvCADAlignedDimension : public KvCADDimension {
  QYRX_DECLARE_MEMBERS(KvCADAlignedDimension)
 public:
  KvCADAlignedDimension();
  ~KvCADAlignedDimension() override;

  const QyGePoint3d& point1() const;
  const QyGePoint3d& point2() const;
  const QyGePoint3d& point3() const;
  void setPoint1(const QyGePoint3d& point);
  void setPoint2(const QyGePoint3d& point);
  void setPoint3(const QyGePoint3d& point);

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;
  // Moves the three points, so a moved or rotated dimension measures where it now lies.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // Those of the pieces.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // The dimension line, the two extension lines, the text and the two ticks (weight 25); the
  // caller owns them. 0.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;

 private:
  KvThreePoints m_points;
};
