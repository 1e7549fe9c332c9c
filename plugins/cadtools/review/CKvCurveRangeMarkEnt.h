#pragma once
// A review cloud along a smooth closed curve through the picked points.
#include "plugins/cadtools/review/CKvMultiPtBaseMark.h"

class QyDbPolyline;

namespace CKvReviewcomments {

class CKvCurveRangeMarkEnt : public CKvMultiPtBaseMark {
  QYRX_DECLARE_MEMBERS(CKvCurveRangeMarkEnt)
 public:
  CKvCurveRangeMarkEnt();
  ~CKvCurveRangeMarkEnt() override;

  static QyRxObject* Create();

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // The label point, then every vertex.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // The closed cloud along the fitted curve (nothing below two vertices), then the label parts.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;
  void removeLastPoint() override;

  // The closed cloud; null below two vertices.
  QyDbPolyline* MakeCloud() const;

  double m_cloudStep = 0;
};

}  // namespace CKvReviewcomments
