#pragma once
// Measures the angle between two lines given by two points each.
#include "cadapi/dimension/QyDbDimension.h"

class QyDb2LineAngularDimensionImp {
 public:
  QyDb2LineAngularDimensionImp() = default;
  QyDb2LineAngularDimensionImp(const QyDb2LineAngularDimensionImp&) = delete;
  QyDb2LineAngularDimensionImp& operator=(const QyDb2LineAngularDimensionImp&) = delete;
  virtual ~QyDb2LineAngularDimensionImp() = default;

  QyGePoint3d m_xLine1Start{0, 0, 0};
  QyGePoint3d m_xLine1End{0, 0, 0};
  QyGePoint3d m_xLine2Start{0, 0, 0};
  QyGePoint3d m_xLine2End{0, 0, 0};
  QyGePoint3d m_arcPoint{0, 0, 0};
  bool m_extArcOn = false;
};

class QyDb2LineAngularDimension : public QyDbDimension {
  QYRX_DECLARE_MEMBERS(QyDb2LineAngularDimension)
 public:
  QyDb2LineAngularDimension();
  QyDb2LineAngularDimension(const QyGePoint3d& xLine1Start, const QyGePoint3d& xLine1End,
                            const QyGePoint3d& xLine2Start, const QyGePoint3d& xLine2End,
                            const QyGePoint3d& arcPoint, const TCHAR* dimText,
                            QyDbObjectId dimStyle);
  ~QyDb2LineAngularDimension() override;

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
#ifndef KV_SERVER_FAMILY
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
#endif

  QyGePoint3d xLine1Start() const;
  Qycore::ErrorStatus setXLine1Start(const QyGePoint3d& value);
  QyGePoint3d xLine1End() const;
  Qycore::ErrorStatus setXLine1End(const QyGePoint3d& value);
  QyGePoint3d xLine2Start() const;
  Qycore::ErrorStatus setXLine2Start(const QyGePoint3d& value);
  QyGePoint3d xLine2End() const;
  Qycore::ErrorStatus setXLine2End(const QyGePoint3d& value);
  QyGePoint3d arcPoint() const;
  Qycore::ErrorStatus setArcPoint(const QyGePoint3d& value);
  bool extArcOn() const;
  Qycore::ErrorStatus setExtArcOn(bool value);

  QyDb2LineAngularDimensionImp* ownImp() const { return m_imp; }

 private:
  QyDb2LineAngularDimensionImp* m_imp;
};
