#pragma once
// Measures the distance between two extension-line points along the line through them.
#include "cadapi/dimension/QyDbDimension.h"

class QyDbAlignedDimensionImp {
 public:
  QyDbAlignedDimensionImp() = default;
  QyDbAlignedDimensionImp(const QyDbAlignedDimensionImp&) = delete;
  QyDbAlignedDimensionImp& operator=(const QyDbAlignedDimensionImp&) = delete;
  virtual ~QyDbAlignedDimensionImp() = default;

  QyGePoint3d m_xLine1Point{0, 0, 0};
  QyGePoint3d m_xLine2Point{0, 0, 0};
  QyGePoint3d m_dimLinePoint{0, 0, 0};
  double m_oblique = 0.0;
};

class QyDbAlignedDimension : public QyDbDimension {
  QYRX_DECLARE_MEMBERS(QyDbAlignedDimension)
 public:
  QyDbAlignedDimension();
  QyDbAlignedDimension(const QyGePoint3d& xLine1Point, const QyGePoint3d& xLine2Point,
                       const QyGePoint3d& dimLinePoint, const TCHAR* dimText,
                       QyDbObjectId dimStyle);
  ~QyDbAlignedDimension() override;

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;

  QyGePoint3d xLine1Point() const;
  Qycore::ErrorStatus setXLine1Point(const QyGePoint3d& value);
  QyGePoint3d xLine2Point() const;
  Qycore::ErrorStatus setXLine2Point(const QyGePoint3d& value);
  QyGePoint3d dimLinePoint() const;
  Qycore::ErrorStatus setDimLinePoint(const QyGePoint3d& value);
  double oblique() const;
  Qycore::ErrorStatus setOblique(double value);

  QyDbAlignedDimensionImp* ownImp() const { return m_imp; }

 private:
  QyDbAlignedDimensionImp* m_imp;
};
