#pragma once
// Measures a radius from the centre to a point on the curve.
#include "cadapi/dimension/QyDbTwoPointDimension.h"

// The fields: the centre first, the chord point second.
class QyDbRadialDimensionImp : public QyDbTwoPointDimensionImp {};

class QyDbRadialDimension : public QyDbTwoPointDimension {
  QYRX_DECLARE_MEMBERS(QyDbRadialDimension)
 public:
  QyDbRadialDimension();
  QyDbRadialDimension(const QyGePoint3d& center, const QyGePoint3d& chordPoint, double leaderLength,
                      const TCHAR* dimText, QyDbObjectId dimStyle);
  ~QyDbRadialDimension() override;

  QyGePoint3d center() const;
  Qycore::ErrorStatus setCenter(const QyGePoint3d& value);
  QyGePoint3d chordPoint() const;
  Qycore::ErrorStatus setChordPoint(const QyGePoint3d& value);

  QyDbRadialDimensionImp* ownImp() const {
    return static_cast<QyDbRadialDimensionImp*>(twoPointImp());
  }
};
