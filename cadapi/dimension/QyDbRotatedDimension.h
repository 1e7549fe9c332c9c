#pragma once
// Measures the distance between two extension-line points along its rotation.
#include "cadapi/dimension/QyDbDimension.h"

class QyDbRotatedDimensionImp {
 public:
  QyDbRotatedDimensionImp() = default;
  QyDbRotatedDimensionImp(const QyDbRotatedDimensionImp&) = delete;
  QyDbRotatedDimensionImp& operator=(const QyDbRotatedDimensionImp&) = delete;
  virtual ~QyDbRotatedDimensionImp() = default;

  double m_rotation = 0.0;
  QyGePoint3d m_xLine1Point{0, 0, 0};
  QyGePoint3d m_xLine2Point{0, 0, 0};
  QyGePoint3d m_dimLinePoint{0, 0, 0};
  double m_oblique = 0.0;
};

class QyDbRotatedDimension : public QyDbDimension {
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
  QyGePoint3d xLine1Point() const;
  Qycore::ErrorStatus setXLine1Point(const QyGePoint3d& value);
  QyGePoint3d xLine2Point() const;
  Qycore::ErrorStatus setXLine2Point(const QyGePoint3d& value);
  QyGePoint3d dimLinePoint() const;
  Qycore::ErrorStatus setDimLinePoint(const QyGePoint3d& value);
  double oblique() const;
  Qycore::ErrorStatus setOblique(double value);

  QyDbRotatedDimensionImp* ownImp() const { return m_imp; }

 private:
  QyDbRotatedDimensionImp* m_imp;
};
