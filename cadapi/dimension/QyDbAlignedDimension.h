#pragma once
// Measures the distance between two extension-line points along the line through them.
#include "cadapi/dimension/QyDbLinearDimensionBase.h"

class QyDbAlignedDimensionImp : public QyDbLinearDimensionBaseImp {};

class QyDbAlignedDimension : public QyDbLinearDimensionBase {
  QYRX_DECLARE_MEMBERS(QyDbAlignedDimension)
 public:
  QyDbAlignedDimension();
  QyDbAlignedDimension(const QyGePoint3d& xLine1Point, const QyGePoint3d& xLine2Point,
                       const QyGePoint3d& dimLinePoint, const TCHAR* dimText,
                       QyDbObjectId dimStyle);
  ~QyDbAlignedDimension() override;

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;

  QyDbAlignedDimensionImp* ownImp() const {
    return static_cast<QyDbAlignedDimensionImp*>(linearImp());
  }
};
