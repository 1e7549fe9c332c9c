#pragma once
// Measures a diameter between two opposite points on the curve.
#include "base/KvNumeric.h"
#include "cadapi/dimension/QyDbDimension.h"

class QyDbDiametricDimensionImp {
 public:
  QyDbDiametricDimensionImp() = default;
  QyDbDiametricDimensionImp(const QyDbDiametricDimensionImp&) = delete;
  QyDbDiametricDimensionImp& operator=(const QyDbDiametricDimensionImp&) = delete;
  virtual ~QyDbDiametricDimensionImp() = default;

  QyGePoint3d m_chordPoint{0, 0, 0};
  QyGePoint3d m_farChordPoint{0, 0, 0};
  double m_leaderLength = 1.0;
  double m_extArcStartAngle = 0.0;
  double m_extArcEndAngle = KvBase::k2PI;
};

class QyDbDiametricDimension : public QyDbDimension {
  QYRX_DECLARE_MEMBERS(QyDbDiametricDimension)
 public:
  QyDbDiametricDimension();
  QyDbDiametricDimension(const QyGePoint3d& chordPoint, const QyGePoint3d& farChordPoint,
                         double leaderLength, const TCHAR* dimText, QyDbObjectId dimStyle);
  ~QyDbDiametricDimension() override;

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
#ifndef KV_SERVER_FAMILY
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
#endif

  QyGePoint3d chordPoint() const;
  Qycore::ErrorStatus setChordPoint(const QyGePoint3d& value);
  QyGePoint3d farChordPoint() const;
  Qycore::ErrorStatus setFarChordPoint(const QyGePoint3d& value);
  double leaderLength() const;
  Qycore::ErrorStatus setLeaderLength(double value);
  double extArcStartAngle() const;
  Qycore::ErrorStatus setExtArcStartAngle(double value);
  double extArcEndAngle() const;
  Qycore::ErrorStatus setExtArcEndAngle(double value);

  QyDbDiametricDimensionImp* ownImp() const { return m_imp; }

 private:
  QyDbDiametricDimensionImp* m_imp;
};
