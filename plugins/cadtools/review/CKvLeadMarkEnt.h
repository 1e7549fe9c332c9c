#pragma once
// A review mark that is a straight lead line from the first point to the second.
#include "plugins/cadtools/review/CKvTwoPtBaseMark.h"

namespace CKvReviewcomments {

class CKvLeadMarkEnt : public CKvTwoPtBaseMark {
  QYRX_DECLARE_MEMBERS(CKvLeadMarkEnt)
 public:
  CKvLeadMarkEnt();
  ~CKvLeadMarkEnt() override;

  static QyRxObject* Create();

  // The label point, the first point, the second point.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // The line, then the label parts from the end nearer the label.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;
};

}  // namespace CKvReviewcomments
