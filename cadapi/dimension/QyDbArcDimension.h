#pragma once
// Measures the length of an arc.
#include "cadapi/dimension/QyDbDimension.h"

class QyDbArcDimensionImp {
 public:
  QyDbArcDimensionImp() = default;
  QyDbArcDimensionImp(const QyDbArcDimensionImp&) = delete;
  QyDbArcDimensionImp& operator=(const QyDbArcDimensionImp&) = delete;
  virtual ~QyDbArcDimensionImp() = default;

  QyGePoint3d m_arcPoint{0, 0, 0};
  QyGePoint3d m_xLine1Point{0, 0, 0};
  QyGePoint3d m_xLine2Point{0, 0, 0};
  QyGePoint3d m_centerPoint{0, 0, 0};
  bool m_isPartial = false;
  double m_arcStartParam = 0.0;
  double m_arcEndParam = 1.0;
  bool m_hasLeader = false;
  QyGePoint3d m_leader1Point{0, 0, 0};
  QyGePoint3d m_leader2Point{0, 0, 0};
  int m_arcSymbolType = 0;
};

class QyDbArcDimension : public QyDbDimension {
  QYRX_DECLARE_MEMBERS(QyDbArcDimension)
 public:
  QyDbArcDimension();
  QyDbArcDimension(const QyGePoint3d& centerPoint, const QyGePoint3d& xLine1Point,
                   const QyGePoint3d& xLine2Point, const QyGePoint3d& arcPoint,
                   const TCHAR* dimText, QyDbObjectId dimStyle);
  ~QyDbArcDimension() override;

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;

  QyGePoint3d arcPoint() const;
  Qycore::ErrorStatus setArcPoint(const QyGePoint3d& value);
  QyGePoint3d xLine1Point() const;
  Qycore::ErrorStatus setXLine1Point(const QyGePoint3d& value);
  QyGePoint3d xLine2Point() const;
  Qycore::ErrorStatus setXLine2Point(const QyGePoint3d& value);
  QyGePoint3d centerPoint() const;
  Qycore::ErrorStatus setCenterPoint(const QyGePoint3d& value);
  bool isPartial() const;
  Qycore::ErrorStatus setIsPartial(const bool& value);
  double arcStartParam() const;
  Qycore::ErrorStatus setArcStartParam(const double& value);
  double arcEndParam() const;
  Qycore::ErrorStatus setArcEndParam(const double& value);
  bool hasLeader() const;
  Qycore::ErrorStatus setHasLeader(const bool& value);
  QyGePoint3d leader1Point() const;
  Qycore::ErrorStatus setLeader1Point(const QyGePoint3d& value);
  QyGePoint3d leader2Point() const;
  Qycore::ErrorStatus setLeader2Point(const QyGePoint3d& value);
  int arcSymbolType() const;
  Qycore::ErrorStatus setArcSymbolType(int value);

  QyDbArcDimensionImp* ownImp() const { return m_imp; }

 private:
  QyDbArcDimensionImp* m_imp;
};
