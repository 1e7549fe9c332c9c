/*
 * Checks the kit's matrix against answers obtained another way: inversion against a cofactor
 * expansion, rotation against Rodrigues' formula, scaling and mirroring against points worked out
 * by hand. The random tests draw from one seeded generator shared by the file, so the values a
 * test sees depend on the draws made before it in the same process. Refused input is expected to
 * surface as OdError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/kit/OdError.h"
#include "geometry/kit/OdGeMatrix3d.h"

namespace {

// The cofactor inverse, written independently of the kit's elimination.
bool ReferenceInverse(const double (&m)[4][4], double (&inv)[4][4]) {
  // Determinant of the 3x3 block left when row r and column c are struck out. si moves on only
  // after a kept row, so r = 1 packs rows 0, 2 and 3 into rows 0, 1 and 2 of s.
  auto minor3 = [&](int r, int c) {
    double s[3][3];
    for (int i = 0, si = 0; i < 4; ++i) {
      if (i == r) continue;
      for (int j = 0, sj = 0; j < 4; ++j) {
        if (j == c) continue;
        s[si][sj++] = m[i][j];
      }
      ++si;
    }
    return s[0][0] * (s[1][1] * s[2][2] - s[1][2] * s[2][1]) -
           s[0][1] * (s[1][0] * s[2][2] - s[1][2] * s[2][0]) +
           s[0][2] * (s[1][0] * s[2][1] - s[1][1] * s[2][0]);
  };
  double det = 0;
  for (int j = 0; j < 4; ++j) det += ((j % 2) ? -1 : 1) * m[0][j] * minor3(0, j);
  // An absolute cut-off; inv is still unwritten here, so the caller must skip the matrix.
  if (std::fabs(det) < 1e-12) return false;
  // The cofactor of (i, j) is stored at (j, i), because the inverse is the transposed cofactor
  // matrix divided by the determinant.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) inv[j][i] = (((i + j) % 2) ? -1 : 1) * minor3(i, j) / det;
  return true;
}

uint32_t g_seed = 1;
double Random() {
  // Unsigned arithmetic wraps modulo 2^32, which gives the same sequence on every run.
  g_seed = g_seed * 1664525u + 1013904223u;
  // Dropping the low 8 bits leaves 24, so the quotient lies in [0, 1) and the result in [-1, 1); a
  // shifted value of 8388608 gives 0.
  return (g_seed >> 8) / 16777216.0 * 2.0 - 1.0;
}

// Treats the point as having w = 1 and never reads the bottom row, so it suits affine matrices
// only.
void Apply(const OdGeMatrix3d& m, double x, double y, double z, double out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = m(i, 0) * x + m(i, 1) * y + m(i, 2) * z + m(i, 3);
}

}  // namespace

TEST(KitMatrix, InverseAgreesWithCofactorsOnRandomMatrices) {
  int checked = 0;
  for (int n = 0; n < 500; ++n) {
    OdGeMatrix3d m;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) m(i, j) = Random() * 10;
    double ref[4][4];
    if (!ReferenceInverse(m.entry, ref)) continue;
    OdGeMatrix3d inv = m;
    inv.invert();
    // Makes the tolerance relative to the largest reference entry but never tighter than 1e-11: a
    // largest entry of 40 allows 4e-10.
    double scale = 1;
    for (auto& row : ref)
      for (double v : row) scale = std::max(scale, std::fabs(v));
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) ASSERT_NEAR(inv(i, j), ref[i][j], 1e-12 * scale * 10) << n;
    ++checked;
  }
  // Keeps the test from passing on skipped matrices alone: at most 49 of the 500 may be skipped.
  EXPECT_GT(checked, 450);
}

TEST(KitMatrix, SingularMatrixRaisesAndStaysUnchanged) {
  OdGeMatrix3d m;
  m(2, 2) = 0;  // flattens z
  const OdGeMatrix3d before = m;
  EXPECT_THROW(m.invert(), OdError);
  // Zero tolerance, so a partly finished elimination left in m would show.
  EXPECT_TRUE(m.isEqualTo(before, OdGeTol(0.0)));
  try {
    m.invert();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotInvertible);
  }
  // Pivots down to 1e-300 are still inverted.
  OdGeMatrix3d tiny;
  tiny(0, 0) = 1e-299;
  EXPECT_NO_THROW(tiny.invert());
  EXPECT_DOUBLE_EQ(tiny(0, 0), 1e299);
  OdGeMatrix3d out;
  // The overload with a tolerance reports singularity by its return value instead of throwing.
  EXPECT_FALSE(before.inverse(out, 1e-10));
}

TEST(KitMatrix, RotationFollowsTheRightHandRule) {
  // Relative to the centre (1, 1), the point (2, 1) is (1, 0); a quarter turn makes it (0, 1),
  // which is (1, 2) again in absolute terms.
  const OdGeMatrix3d r =
      OdGeMatrix3d::rotation(std::numbers::pi / 2, OdGeVector3d(0, 0, 1), OdGePoint3d(1, 1, 0));
  double p[3];
  Apply(r, 2, 1, 0, p);
  EXPECT_NEAR(p[0], 1, 1e-15);
  EXPECT_NEAR(p[1], 2, 1e-15);
  // Random rotations against Rodrigues' formula applied to the vector directly.
  for (int n = 0; n < 200; ++n) {
    // Angles run from -7 to 7, a little more than a full turn either way.
    const double a = Random() * 7;
    // The axis is deliberately not of unit length, so the kit has to normalise it as the reference
    // does below.
    OdGeVector3d axis(Random(), Random(), Random());
    const OdGePoint3d c(Random() * 5, Random() * 5, Random() * 5);
    const double v[3] = {Random() * 3, Random() * 3, Random() * 3};
    const OdGeMatrix3d m = OdGeMatrix3d::rotation(a, axis, c);
    const double len = axis.length();
    const double k[3] = {axis.x / len, axis.y / len, axis.z / len};
    const double w[3] = {v[0] - c.x, v[1] - c.y, v[2] - c.z};
    const double kw = k[0] * w[0] + k[1] * w[1] + k[2] * w[2];
    const double kxw[3] = {k[1] * w[2] - k[2] * w[1], k[2] * w[0] - k[0] * w[2],
                           k[0] * w[1] - k[1] * w[0]};
    const double cc[3] = {c.x, c.y, c.z};
    Apply(m, v[0], v[1], v[2], p);
    for (int i = 0; i < 3; ++i) {
      const double ref =
          cc[i] + w[i] * std::cos(a) + kxw[i] * std::sin(a) + k[i] * kw * (1 - std::cos(a));
      ASSERT_NEAR(p[i], ref, 1e-12) << n;
    }
  }
}

TEST(KitMatrix, RotationRefusesInvalidInput) {
  EXPECT_NO_THROW(OdGeMatrix3d::rotation(1e10, OdGeVector3d(0, 0, 1)));
  // The limit of 1e10 is inclusive and applies to the magnitude, hence the negative angle next.
  EXPECT_THROW(OdGeMatrix3d::rotation(1.0000001e10, OdGeVector3d(0, 0, 1)), OdError);
  EXPECT_THROW(OdGeMatrix3d::rotation(-2e10, OdGeVector3d(0, 0, 1)), OdError);
  EXPECT_THROW(OdGeMatrix3d::rotation(NAN, OdGeVector3d(0, 0, 1)), OdError);
  EXPECT_THROW(OdGeMatrix3d::rotation(1, OdGeVector3d(0, 0, 0)), OdError);
}

TEST(KitMatrix, ScalingAndMirroring) {
  // About (1, 1, 1), x = 2 becomes 1 + 2 * (2 - 1) = 3, while y = 1 lies on the centre and stays.
  const OdGeMatrix3d s = OdGeMatrix3d::scaling(2, OdGePoint3d(1, 1, 1));
  double p[3];
  Apply(s, 2, 1, 1, p);
  EXPECT_EQ(p[0], 3);
  EXPECT_EQ(p[1], 1);
  EXPECT_EQ(s.scale(), 2);

  Apply(OdGeMatrix3d::mirroring(OdGePlane::kYZPlane), 1, 2, 0, p);
  EXPECT_EQ(p[0], -1);
  EXPECT_EQ(p[1], 2);
  // The plane z = 3 sends z = 1 to 2 * 3 - 1 = 5.
  const OdGePlane shifted(OdGePoint3d(0, 0, 3), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  Apply(OdGeMatrix3d::mirroring(shifted), 1, 2, 1, p);
  EXPECT_EQ(p[2], 5);
  const OdGePlane flat(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(1, 0, 0));
  EXPECT_THROW(OdGeMatrix3d::mirroring(flat), OdError);

  OdGeMatrix3d bad;
  bad(0, 0) = NAN;
  EXPECT_THROW(bad.scale(), OdError);
}
