/*
 * Splits a 4x4 matrix into the 3x3 linear part and the translation that the curve library expects,
 * and applies them to the curve.
 */
#include "geometry/server/curves/MyGeCurve3d.h"

#include "geometry/curves/Affine.h"
#include "geometry/curves/Curve.h"

MyGeCurve3d::~MyGeCurve3d() = default;

void MyGeCurve3d::TransformBy(const QyGeMatrix3d& m) const {
  if (m_curve == nullptr) return;
  // Row by row; the matrix's bottom row is not read.
  const double linear[9] = {m.entry[0][0], m.entry[0][1], m.entry[0][2],
                            m.entry[1][0], m.entry[1][1], m.entry[1][2],
                            m.entry[2][0], m.entry[2][1], m.entry[2][2]};
  const double translation[3] = {m.entry[0][3], m.entry[1][3], m.entry[2][3]};
  CAffine affine;
  affine.Set(linear, translation);
  m_curve->TransformBy(&affine);
}
