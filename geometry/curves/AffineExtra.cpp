// The rotation, the entry access and the normal frame from a real array that the server
// geometry asks of affine maps.
#include <cmath>

#include "geometry/curves/Affine.h"
#include "geometry/curves/RealArray.h"

CAffine::CAffine(double angle, const C3Point& axis) : CAffine() {
  // Rodrigues: R = cos a I + sin a [k]x + (1 - cos a) k k^T, right-handed about the unit axis k.
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double t = 1.0 - c;
  const double x = axis.x, y = axis.y, z = axis.z;
  const double m[9] = {c + t * x * x,     t * x * y - s * z, t * x * z + s * y,
                       t * x * y + s * z, c + t * y * y,     t * y * z - s * x,
                       t * x * z - s * y, t * y * z + s * x, c + t * z * z};
  for (int i = 0; i < 9; ++i) m_matrix[i] = m[i];
}

CAffine::CAffine(const CRealArray& normal)
    : CAffine(normal.Count() >= 3 ? C3Point(normal[0], normal[1], normal[2]) : C3Point(0, 0, 1)) {}

void CAffine::Set(const double linear[9], const double translation[3]) {
  for (int i = 0; i < 9; ++i) m_matrix[i] = linear[i];
  m_translation = C3Point(translation[0], translation[1], translation[2]);
}

void CAffine::Get(double linear[9], double translation[3]) const {
  for (int i = 0; i < 9; ++i) linear[i] = m_matrix[i];
  translation[0] = m_translation.x;
  translation[1] = m_translation.y;
  translation[2] = m_translation.z;
}
