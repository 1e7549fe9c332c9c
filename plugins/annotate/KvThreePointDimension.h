#pragma once
// What the aligned, linear and point-to-line dimensions share: their three points (the two
// measured points and the point that places the dimension line), read and set, filed after the
// dimension base, gripped, snapped to and transformed. Not a registered class: each of the three
// is registered under the dimension base itself, so this class adds no level to their class tree.
#include "plugins/annotate/KvCADDimension.h"
#include "plugins/annotate/KvThreePoints.h"

class KvThreePointDimension : public KvCADDimension {
 public:
  KvThreePointDimension();
  ~KvThreePointDimension() override;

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

 protected:
  // The points without the read check, for the explode and extents of the derived classes
  // (which make that check themselves).
  const KvThreePoints& points() const { return m_points; }

 private:
  KvThreePoints m_points;
};
