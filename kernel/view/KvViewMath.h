#pragma once
// Small matrix helpers of the view code.
#include <cmath>

#include "kernel/core/KvKernelGeometry.h"

namespace KvViewMath {

inline QyGeMatrix3d Translation(double x, double y, double z = 0.0) {
  return QyGeMatrix3d::translation(QyGeVector3d(x, y, z));
}

inline QyGeMatrix3d Scaling(double s, const QyGePoint3d& center = QyGePoint3d::kOrigin) {
  return QyGeMatrix3d::scaling(s, center);
}

// A turn by `angle` radians about the z axis through the origin.
inline QyGeMatrix3d Rotation(double angle) {
  QyGeMatrix3d m;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  m.entry[0][0] = c;
  m.entry[0][1] = -s;
  m.entry[1][0] = s;
  m.entry[1][1] = c;
  return m;
}

inline bool IsFinite(const QyGeMatrix3d& m) {
  for (const auto& row : m.entry) {
    for (double value : row) {
      if (!std::isfinite(value)) return false;
    }
  }
  return true;
}

// The inverse into `inverse` when the matrix and its inverse are finite.
inline bool FiniteInverse(const QyGeMatrix3d& m, QyGeMatrix3d& inverse) {
  QyGeMatrix3d result;
  if (!IsFinite(m) || !m.inverse(result, 0.0) || !IsFinite(result)) return false;
  inverse = result;
  return true;
}

// The map that puts the document point `center` at the centre of the logic square with
// `scale` logic units per document unit.
inline QyGeMatrix3d DocumentToLogic(double logicSide, double scale, const QyGePoint3d& center) {
  return Translation(logicSide * 0.5, logicSide * 0.5) * Scaling(scale) *
         Translation(-center.x, -center.y, -center.z);
}

}  // namespace KvViewMath
