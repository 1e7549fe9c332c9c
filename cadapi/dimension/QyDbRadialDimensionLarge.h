#pragma once
// A radius whose dimension line is drawn with a jog from an override centre.
#include "cadapi/dimension/QyDbDimension.h"

class QyDbRadialDimensionLargeImp {
 public:
  QyDbRadialDimensionLargeImp() = default;
  QyDbRadialDimensionLargeImp(const QyDbRadialDimensionLargeImp&) = delete;
  QyDbRadialDimensionLargeImp& operator=(const QyDbRadialDimensionLargeImp&) = delete;
  virtual ~QyDbRadialDimensionLargeImp() = default;

  QyGePoint3d m_center{0, 0, 0};
  QyGePoint3d m_chordPoint{0, 0, 0};
  QyGePoint3d m_overrideCenter{0, 0, 0};
  QyGePoint3d m_jogPoint{0, 0, 0};
  double m_jogAngle = 0.0;
  double m_extArcStartAngle = 0.0;
  double m_extArcEndAngle = 0.0;
};

class QyDbRadialDimensionLarge : public QyDbDimension {
  QYRX_DECLARE_MEMBERS(QyDbRadialDimensionLarge)
 public:
  QyDbRadialDimensionLarge();
  QyDbRadialDimensionLarge(const QyGePoint3d& center, const QyGePoint3d& chordPoint,
                           const QyGePoint3d& overrideCenter, const QyGePoint3d& jogPoint,
                           double jogAngle, const TCHAR* dimText, QyDbObjectId dimStyle);
  ~QyDbRadialDimensionLarge() override;

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;

  QyGePoint3d center() const;
  Qycore::ErrorStatus setCenter(const QyGePoint3d& value);
  QyGePoint3d chordPoint() const;
  Qycore::ErrorStatus setChordPoint(const QyGePoint3d& value);
  QyGePoint3d overrideCenter() const;
  Qycore::ErrorStatus setOverrideCenter(const QyGePoint3d& value);
  QyGePoint3d jogPoint() const;
  Qycore::ErrorStatus setJogPoint(const QyGePoint3d& value);
  double jogAngle() const;
  Qycore::ErrorStatus setJogAngle(double value);
  double extArcStartAngle() const;
  Qycore::ErrorStatus setExtArcStartAngle(double value);
  double extArcEndAngle() const;
  Qycore::ErrorStatus setExtArcEndAngle(double value);
  // Placing by these is not offered: 20017, nothing changes.
  Qycore::ErrorStatus setJogPointPP(const QyGePoint3d& point);
  Qycore::ErrorStatus setOverrideCenterPP(const QyGePoint3d& point);
  Qycore::ErrorStatus setTextPositionPP(const QyGePoint3d& point);

  QyDbRadialDimensionLargeImp* ownImp() const { return m_imp; }

 private:
  QyDbRadialDimensionLargeImp* m_imp;
};
