#pragma once
// The perpendicular distance from a point to a line: its first point is the measured point, its
// second the foot on the line, its third places the dimension line, which runs parallel to the
// two through the third's projection, with extension lines and two ticks.
#include "plugins/annotate/KvCADDimension.h"
#include "plugins/annotate/KvThreePoints.h"

class KvCADPtToLineDimension : public KvCADDimension {
  QYRX_DECLARE_MEMBERS(KvCADPtToLineDimension)
 public:
  KvCADPtToLineDimension();
  ~KvCADPtToLineDimension() override;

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
  // The box of the three points, flat at z = 0.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // The text, then the two extension lines, the dimension line and the two ticks (weight 25);
  // the caller owns them. 0.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;

 private:
  KvThreePoints m_points;
};
