#pragma once
// A review cloud around the rectangle of two corners.
#include "plugins/cadtools/review/CKvTwoPtBaseMark.h"

class QyDbPolyline;

namespace CKvReviewcomments {

class CKvViewMarkEnt : public CKvTwoPtBaseMark {
  QYRX_DECLARE_MEMBERS(CKvViewMarkEnt)
 public:
  CKvViewMarkEnt();
  ~CKvViewMarkEnt() override;

  static QyRxObject* Create();

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // The label point, the four corners from the upper right round, the centre.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  // Rewrites the two points as a low and a high corner, the moved one taking the offset.
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // The cloud, then the label parts.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;

  // The cloud of the rectangle: bottom edge, right, top, left, open, its last vertex its first.
  QyDbPolyline* MakeCloud() const;

  double m_cloudStep = 0;
};

}  // namespace CKvReviewcomments
