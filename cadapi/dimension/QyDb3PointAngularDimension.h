#pragma once
// Measures the angle at a centre point between two points.
#include "cadapi/dimension/QyDbDimension.h"

class QyDb3PointAngularDimensionImp {
 public:
  QyDb3PointAngularDimensionImp() = default;
  QyDb3PointAngularDimensionImp(const QyDb3PointAngularDimensionImp&) = delete;
  QyDb3PointAngularDimensionImp& operator=(const QyDb3PointAngularDimensionImp&) = delete;
  virtual ~QyDb3PointAngularDimensionImp() = default;

  QyGePoint3d m_centerPoint{0, 0, 0};
  QyGePoint3d m_xLine1Point{0, 0, 0};
  QyGePoint3d m_xLine2Point{0, 0, 0};
  QyGePoint3d m_arcPoint{0, 0, 0};
  bool m_extArcOn = false;
};

class QyDb3PointAngularDimension : public QyDbDimension {
  QYRX_DECLARE_MEMBERS(QyDb3PointAngularDimension)
 public:
  QyDb3PointAngularDimension();
  QyDb3PointAngularDimension(const QyGePoint3d& centerPoint, const QyGePoint3d& xLine1Point,
                             const QyGePoint3d& xLine2Point, const QyGePoint3d& arcPoint,
                             const TCHAR* dimText, QyDbObjectId dimStyle);
  ~QyDb3PointAngularDimension() override;

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;

  QyGePoint3d centerPoint() const;
  Qycore::ErrorStatus setCenterPoint(const QyGePoint3d& value);
  QyGePoint3d xLine1Point() const;
  Qycore::ErrorStatus setXLine1Point(const QyGePoint3d& value);
  QyGePoint3d xLine2Point() const;
  Qycore::ErrorStatus setXLine2Point(const QyGePoint3d& value);
  QyGePoint3d arcPoint() const;
  Qycore::ErrorStatus setArcPoint(const QyGePoint3d& value);
  bool extArcOn() const;
  Qycore::ErrorStatus setExtArcOn(bool value);

  QyDb3PointAngularDimensionImp* ownImp() const { return m_imp; }

 private:
  QyDb3PointAngularDimensionImp* m_imp;
};
