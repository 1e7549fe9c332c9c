#pragma once
// Measures a radius from the centre to a point on the curve.
#include "base/KvNumeric.h"
#include "cadapi/dimension/QyDbDimension.h"

class QyDbRadialDimensionImp {
 public:
  QyDbRadialDimensionImp() = default;
  QyDbRadialDimensionImp(const QyDbRadialDimensionImp&) = delete;
  QyDbRadialDimensionImp& operator=(const QyDbRadialDimensionImp&) = delete;
  virtual ~QyDbRadialDimensionImp() = default;

  QyGePoint3d m_center{0, 0, 0};
  QyGePoint3d m_chordPoint{0, 0, 0};
  double m_leaderLength = 1.0;
  double m_extArcStartAngle = 0.0;
  double m_extArcEndAngle = KvBase::k2PI;
};

class QyDbRadialDimension : public QyDbDimension {
  QYRX_DECLARE_MEMBERS(QyDbRadialDimension)
 public:
  QyDbRadialDimension();
  QyDbRadialDimension(const QyGePoint3d& center, const QyGePoint3d& chordPoint, double leaderLength,
                      const TCHAR* dimText, QyDbObjectId dimStyle);
  ~QyDbRadialDimension() override;

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
#ifndef KV_SERVER_FAMILY
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
#endif

  QyGePoint3d center() const;
  Qycore::ErrorStatus setCenter(const QyGePoint3d& value);
  QyGePoint3d chordPoint() const;
  Qycore::ErrorStatus setChordPoint(const QyGePoint3d& value);
  double leaderLength() const;
  Qycore::ErrorStatus setLeaderLength(double value);
  double extArcStartAngle() const;
  Qycore::ErrorStatus setExtArcStartAngle(double value);
  double extArcEndAngle() const;
  Qycore::ErrorStatus setExtArcEndAngle(double value);

  QyDbRadialDimensionImp* ownImp() const { return m_imp; }

 private:
  QyDbRadialDimensionImp* m_imp;
};
