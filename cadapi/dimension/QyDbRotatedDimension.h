#pragma once
// Measures the distance between two extension-line points along its rotation.
#include "cadapi/dimension/QyDbLinearDimensionBase.h"

class QyDbRotatedDimensionImp : public QyDbLinearDimensionBaseImp {
 public:
  double m_rotation = 0.0;
};

class QyDbRotatedDimension : public QyDbLinearDimensionBase {
  QYRX_DECLARE_MEMBERS(QyDbRotatedDimension)
 public:
  QyDbRotatedDimension();
  QyDbRotatedDimension(double rotation, const QyGePoint3d& xLine1Point,
                       const QyGePoint3d& xLine2Point, const QyGePoint3d& dimLinePoint,
                       const TCHAR* dimText, QyDbObjectId dimStyle);
  ~QyDbRotatedDimension() override;

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
#ifndef KV_SERVER_FAMILY
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
#endif

  double rotation() const;
  Qycore::ErrorStatus setRotation(double value);

  QyDbRotatedDimensionImp* ownImp() const {
    return static_cast<QyDbRotatedDimensionImp*>(linearImp());
  }
};
