#pragma once
// The curve library's affine map: a 3x3 linear part (row-major: row i holds the x, y and z
// coefficients of output coordinate i) and a translation. A point p maps to M p + t, a vector v
// to M v.
#include "geometry/curves/Transform.h"

class CRealArray;

class CAffine : public CTransform {
 public:
  // The identity.
  CAffine();
  // Frame to world: the columns are the unit x axis, the unit y axis and the unit z axis (the
  // given one, or x cross y when none is given); the translation is the origin. Axes of length
  // at most 1e-6 are used as they are.
  CAffine(const C3Point& origin, const C3Point& xAxis, const C3Point& yAxis,
          const C3Point* zAxis = nullptr);
  // The arbitrary-axis frame of a plane normal: plane coordinates to world coordinates.
  explicit CAffine(const C3Point& normal);
  ~CAffine() override;

  bool IsAffine() const override { return true; }
  GeoStatus MapPoint(const C3Point& in, C3Point& out) const override;
  GeoStatus MapVector(const C3Point& in, C3Point& out) const override;

  // target := the inverse of source (target may be source). 2104 when |det| < 1e-9, the
  // target then unchanged.
  static GeoStatus Invert(CAffine& target, const CAffine& source);
  // M^-1 (p - t), the inverse computed on each call; 2104 (out unchanged) for a singular map.
  GeoStatus InverseMapPoint(const C3Point& in, C3Point& out) const;

  double Element(int row, int column) const { return m_matrix[3 * row + column]; }
  double& Element(int row, int column) { return m_matrix[3 * row + column]; }
  const C3Point& Translation() const { return m_translation; }
  void SetTranslation(const C3Point& t) { m_translation = t; }
  // Column j of the linear part: the image of axis j.
  C3Point Column(int j) const { return C3Point(m_matrix[j], m_matrix[3 + j], m_matrix[6 + j]); }

  // --- Operations of the server geometry (AffineExtra.cpp) ---
  // The rotation by the angle about the unit axis (right-handed, Rodrigues); no translation.
  CAffine(double angle, const C3Point& axis);
  // The arbitrary-axis frame of a normal given as three values.
  explicit CAffine(const CRealArray& normal);
  // The linear part row by row and the translation.
  void Set(const double linear[9], const double translation[3]);
  void Get(double linear[9], double translation[3]) const;
  // As a 4 x 4 matrix with public entry[4][4] (the geometry API's 3d matrix): the linear part
  // upper left, the translation in the last column, (0, 0, 0, 1) below.
  template <class Matrix4>
  Matrix4 ToMatrix() const {
    Matrix4 m;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) m.entry[i][j] = m_matrix[3 * i + j];
      m.entry[i][3] = m_translation[i];
      m.entry[3][i] = 0.0;
    }
    m.entry[3][3] = 1.0;
    return m;
  }

 private:
  void SetFrame(const C3Point& origin, const C3Point& xAxis, const C3Point& yAxis,
                const C3Point* zAxis);

  double m_matrix[9];
  C3Point m_translation;
};
