#pragma once
// Measures a diameter between two opposite points on the curve.
#include "cadapi/dimension/QyDbTwoPointDimension.h"

// The fields: the chord point first, the far chord point second.
class QyDbDiametricDimensionImp : public QyDbTwoPointDimensionImp {};

class QyDbDiametricDimension : public QyDbTwoPointDimension {
  QYRX_DECLARE_MEMBERS(QyDbDiametricDimension)
 public:
  QyDbDiametricDimension();
  QyDbDiametricDimension(const QyGePoint3d& chordPoint, const QyGePoint3d& farChordPoint,
                         double leaderLength, const TCHAR* dimText, QyDbObjectId dimStyle);
  ~QyDbDiametricDimension() override;

  QyGePoint3d chordPoint() const;
  Qycore::ErrorStatus setChordPoint(const QyGePoint3d& value);
  QyGePoint3d farChordPoint() const;
  Qycore::ErrorStatus setFarChordPoint(const QyGePoint3d& value);

  QyDbDiametricDimensionImp* ownImp() const {
    return static_cast<QyDbDiametricDimensionImp*>(twoPointImp());
  }
};
