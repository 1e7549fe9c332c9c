#pragma once
// The rectangle-area dimension: an axis-parallel rectangle drawn with its area and perimeter.
// corner1 has the smaller x and y, corner2 the smaller x and the larger y, corner3 the larger
// x and the smaller y, corner4 the larger x and y; grips keep the shared sides together.
#include <vector>

#include "plugins/annotate/KvCADDimension.h"

class KvCADMatrixArecDimension : public KvCADDimension {
  QYRX_DECLARE_MEMBERS(KvCADMatrixArecDimension)
 public:
  KvCADMatrixArecDimension();
  ~KvCADMatrixArecDimension() override;

  // The first four points become the corners, in order; a shorter list changes nothing.
  void setCorners(std::vector<QyGePoint3d> corners);
  const QyGePoint3d& corner(int index) const;  // 1 to 4
  // The area and perimeter the texts show: of the corner differences, never negative (a grip
  // dragged past the opposite side makes a rectangle all the same), times the scale.
  double measuredArea() const;
  double measuredPerimeter() const;

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // corner1, corner4, corner2, corner3 and the centre.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  // The first index only: a corner with the corners sharing its sides, or the centre all four.
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  // The four corners in end-point mode, nothing in any other.
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;
  // Moves the corners, so a moved dimension measures where it now lies.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // Those of the pieces.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // The four sides (weight 25), the area text at the centre and the perimeter text 1.5 text
  // heights below it; the caller owns them. 0.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;

 private:
  QyGePoint3d m_corners[4];
};
