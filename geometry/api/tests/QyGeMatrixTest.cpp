// The matrices of the geometry API, one class each for both families: this source is compiled
// into the test programs of both. Where the families differ (the desktop goes through the kit
// and reports its refusals; the server family computes itself), the cases say which family.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePlane.h"
#ifndef KV_SERVER_FAMILY
#include "geometry/api/QyGeEntity3dImp.h"
#include "geometry/api/QyGeLine2d.h"
#include "geometry/kit/OdGePlane.h"
#include "platform/win/Debug.h"
#endif

namespace {

// Shared by the tests that call Random(), so the numbers a test sees depend on which tests ran
// before it. The fixed start keeps a full run repeatable, but a filtered run draws other values.
uint32_t g_seed = 2024;
// Uniform in [-1, 1). The unsigned state wraps modulo 2^32; its upper 24 bits divided by 2^24 give
// [0, 1), which is then stretched. Upper bits of 8388608 give 0.5 and so 0.0.
double Random() {
  g_seed = g_seed * 1664525u + 1013904223u;
  return (g_seed >> 8) / 16777216.0 * 2.0 - 1.0;
}

// Fills the last row too, with entries in [-4, 4), so the result is a general 4x4 matrix and not
// an affine transform. It may be close to singular; tests that invert it have to filter.
QyGeMatrix3d RandomMatrix() {
  QyGeMatrix3d m;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m(i, j) = Random() * 4;
  return m;
}

// Reference products and transforms written out with long double sums.
void ReferenceProduct(const QyGeMatrix3d& a, const QyGeMatrix3d& b, double (&out)[4][4]) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      long double s = 0;
      // The cast comes before the multiplication, so the products as well as the sum are formed in
      // long double.
      for (int k = 0; k < 4; ++k) s += static_cast<long double>(a(i, k)) * b(k, j);
      out[i][j] = static_cast<double>(s);
    }
}

// Rodrigues' formula applied to a point directly.
// A rotation axis: the desktop rotation takes any length, the server one a unit axis.
QyGeVector3d Axis(double x, double y, double z) {
  const QyGeVector3d v(x, y, z);
#ifdef KV_SERVER_FAMILY
  // Axis(1, 2, 3) has length sqrt(14), about 3.742, and becomes about (0.267, 0.535, 0.802). A
  // zero vector would divide by zero; the callers here pass a z that is not 0.
  return v / v.length();
#else
  return v;
#endif
}

// The one caller is compiled for the desktop only, so the attribute keeps the server build free of
// an unused-function warning.
[[maybe_unused]] QyGePoint3d ReferenceRotate(const QyGePoint3d& p, double a, QyGeVector3d k,
                                             const QyGePoint3d& c) {
  // The formula holds for a unit axis only. The parameter is a copy, so the caller's axis keeps
  // its length.
  k = k / k.length();
  const QyGeVector3d w = p - c;
  // With k = (0, 0, 1), a = pi/2 and w = (1, 0, 0), the first and last terms vanish and k x w
  // leaves (0, 1, 0).
  const QyGeVector3d r =
      w * std::cos(a) + k.crossProduct(w) * std::sin(a) + k * (k.dotProduct(w) * (1 - std::cos(a)));
  return c + r;
}

// A small deterministic generator for the random cases.
class Lcg {
 public:
  // Each test seeds its own generator, so its values do not depend on other tests, unlike those
  // drawn from g_seed.
  explicit Lcg(uint64_t seed) : m_state(seed) {}
  // Uniform in [lo, hi).
  double Next(double lo, double hi) {
    // The unsigned product wraps modulo 2^64, which is the modulus the generator relies on.
    m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The upper 53 bits fit a double exactly; divided by 2^53 they give u in [0, 1).
    const double u = static_cast<double>(m_state >> 11) / 9007199254740992.0;
    return lo + (hi - lo) * u;
  }

 private:
  uint64_t m_state;
};

// The inverse by cofactors in long double: an independent computation.
void ReferenceInverse(const double (&m)[4][4], double (&out)[4][4]) {
  // Determinant of what remains after striking out row r and column c. For r = 1 the rows 0, 2 and
  // 3 land in rows 0, 1 and 2 of the small array.
  auto minor3 = [&](int r, int c) {
    long double a[3][3];
    for (int i = 0, ii = 0; i < 4; ++i) {
      if (i == r) continue;
      // jj restarts for each kept row, while ii moves on only after a kept row, because the
      // continue above skips its increment.
      for (int j = 0, jj = 0; j < 4; ++j) {
        if (j == c) continue;
        a[ii][jj++] = m[i][j];
      }
      ++ii;
    }
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
           a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  };
  // Expansion along row 0 with alternating signs. The matrix must be invertible, since det divides
  // every entry below and is not tested for zero.
  long double det = 0;
  for (int j = 0; j < 4; ++j) det += ((j % 2) ? -1 : 1) * m[0][j] * minor3(0, j);
  // The indices are swapped on writing: the cofactor of (i, j) belongs at (j, i) of the inverse.
  // Without the swap the result would be the transposed inverse.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      out[j][i] = static_cast<double>((((i + j) % 2) ? -1 : 1) * minor3(i, j) / det);
}

// The tolerance is absolute, so it suits entries of moderate size. The checks do not stop at the
// first miss, and each failure prints its row and column.
void ExpectNearMatrix(const QyGeMatrix3d& a, const double (&b)[4][4], double tol) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.entry[i][j], b[i][j], tol) << i << "," << j;
}

}  // namespace

TEST(QyGeMatrix3d, ProductsAgreeWithAReferenceOnRandomMatrices) {
  for (int n = 0; n < 300; ++n) {
    const QyGeMatrix3d a = RandomMatrix(), b = RandomMatrix();
    double ref[4][4];
    ReferenceProduct(a, b, ref);
    const QyGeMatrix3d ab = a * b;
    // Starts from b because preMultBy puts its argument on the left, giving a * b; the postMultBy
    // form below starts from a for the same product.
    QyGeMatrix3d pre = b;
    pre.preMultBy(a);
    QyGeMatrix3d post = a;
    post.postMultBy(b);
    QyGeMatrix3d set;
    set.setToProduct(a, b);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        // Entries stay below 4 in size, so a sum of four products stays within 64 and double
        // rounding lies well under 1e-12.
        ASSERT_NEAR(ab(i, j), ref[i][j], 1e-12);
        // The other three forms must match operator* exactly, not just within a tolerance, so a
        // change to the order of summation in one of them alone can fail here.
        ASSERT_EQ(pre(i, j), ab(i, j));
        ASSERT_EQ(post(i, j), ab(i, j));
        ASSERT_EQ(set(i, j), ab(i, j));
      }
  }
}

TEST(QyGeMatrix3d, InversesAgreeWithAReferenceOnRandomMatrices) {
  // Counts the matrices that pass the filter, so the test cannot succeed by skipping nearly all of
  // them.
  int checked = 0;
  for (int n = 0; n < 300; ++n) {
    const QyGeMatrix3d a = RandomMatrix();
    if (std::fabs(a.det()) < 0.5) continue;  // keep the reference well conditioned
    const QyGeMatrix3d inv = a.inverse();
    double ref[4][4];
    // The product is formed by the reference and not by operator*, so an error in the matrix
    // product cannot hide one in the inverse.
    ReferenceProduct(a, inv, ref);  // a * a^-1 = I
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) ASSERT_NEAR(ref[i][j], i == j ? 1.0 : 0.0, 1e-12) << n;
    QyGeMatrix3d out;
    ASSERT_TRUE(a.inverse(out, 1e-12));
    // Both inverse overloads must give the same entries: the tolerance is 0.
    ASSERT_TRUE(out.isEqualTo(inv, QyGeTol(0.0)));
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

#ifndef KV_SERVER_FAMILY
// The desktop rotation takes any axis; the server one expects a unit axis (tested below).
TEST(QyGeMatrix3d, RotationsAgreeWithRodrigues) {
  for (int n = 0; n < 300; ++n) {
    const double a = Random() * 10;
    const QyGeVector3d axis(Random(), Random(), Random() + 0.1);
    // C++ leaves the evaluation order of arguments open, so compilers may hand the draws to x, y
    // and z differently. That is harmless here because the reference uses the same finished
    // values.
    const QyGePoint3d c(Random() * 10, Random() * 10, Random() * 10);
    const QyGePoint3d p(Random() * 10, Random() * 10, Random() * 10);
    const QyGePoint3d got = QyGeMatrix3d::rotation(a, axis, c) * p;
    const QyGePoint3d ref = ReferenceRotate(p, a, axis, c);
    ASSERT_NEAR(got.x, ref.x, 1e-12);
    ASSERT_NEAR(got.y, ref.y, 1e-12);
    ASSERT_NEAR(got.z, ref.z, 1e-12);
    // Rotating the point in place has to reproduce the matrix result exactly, which is checked on
    // x.
    QyGePoint3d q = p;
    q.rotateBy(a, axis, c);
    ASSERT_EQ(q.x, got.x);
  }
  // Multiplied out, this angle would leave about 5e-11 off the diagonal; the result still has to
  // compare equal to the identity.
  EXPECT_TRUE(QyGeMatrix3d::rotation(5e-11, QyGeVector3d(0, 0, 1)) == QyGeMatrix3d::kIdentity);
}
#endif

TEST(QyGeMatrix3d, IdentityRuleOfProducts) {
  const QyGeMatrix3d m = RandomMatrix();
  QyGeMatrix3d nearly;
  // A factor this close to the identity counts as the identity, and the other factor comes back
  // untouched. Multiplied out, column 2 of m * nearly would gain 1e-12 times column 1, up to
  // 4e-12, which the zero tolerance below would notice.
  nearly(1, 2) = 1e-12;
  const QyGeMatrix3d r = m * nearly;
  EXPECT_TRUE(r.isEqualTo(m, QyGeTol(0.0)));
  const QyGeMatrix3d l = nearly * m;
  EXPECT_TRUE(l.isEqualTo(m, QyGeTol(0.0)));
  QyGeMatrix3d p = nearly;
  // Multiplied out, entry (1, 2) would become 1e-12 + 1e-12 = 2e-12.
  p.postMultBy(nearly);
  EXPECT_EQ(p(1, 2), 1e-12);  // M unchanged: the factor counts as the identity
}

TEST(QyGeMatrix3d, PreAndPostMultiplicationOrder) {
  const QyGeMatrix3d move = QyGeMatrix3d::translation(QyGeVector3d(10, 0, 0));
  const QyGeMatrix3d turn = QyGeMatrix3d::rotation(std::numbers::pi / 2, QyGeVector3d(0, 0, 1));
  // Points are columns to the right of the matrix, so the leftmost factor acts last. Here the
  // origin moves to (10, 0, 0) and then turns to (0, 10, 0).
  QyGeMatrix3d pre = move;
  pre.preMultBy(turn);  // move first, then turn
  const QyGePoint3d a = pre * QyGePoint3d(0, 0, 0);
  EXPECT_NEAR(a.x, 0, 1e-12);
  EXPECT_NEAR(a.y, 10, 1e-12);
  // In this order (1, 0, 0) turns to (0, 1, 0) first and then moves to (10, 1, 0).
  QyGeMatrix3d post = move;
  post.postMultBy(turn);  // turn first, then move
  const QyGePoint3d b = post * QyGePoint3d(1, 0, 0);
  EXPECT_NEAR(b.x, 10, 1e-12);
  EXPECT_NEAR(b.y, 1, 1e-12);
}

TEST(QyGeMatrix3d, TranslationCoordSystemConversion) {
  QyGeMatrix3d r = QyGeMatrix3d::rotation(1, QyGeVector3d(0, 0, 1));
  // The 3D setter replaces the whole matrix: entry (0, 0) goes from cos 1, about 0.54, to 1. The
  // desktop's 2D setTranslation keeps its rotation block instead.
  r.setTranslation(QyGeVector3d(1, 2, 3));
  EXPECT_EQ(r(0, 0), 1.0);  // the rotation is gone
  EXPECT_EQ(r(2, 3), 3.0);
  EXPECT_EQ(r.translation().y, 2.0);

  const QyGePoint3d o(1, 2, 3);
  const QyGeVector3d x(0, 1, 0), y(-1, 0, 0), z(0, 0, 2);
  QyGeMatrix3d cs;
  // The axes become columns 0 to 2 and the origin column 3. They are stored as given, so the z
  // axis of length 2 comes back with length 2.
  cs.setCoordSystem(o, x, y, z);
  QyGePoint3d o2;
  QyGeVector3d x2, y2, z2;
  cs.getCoordSystem(o2, x2, y2, z2);
  EXPECT_EQ(o2.z, 3.0);
  EXPECT_EQ(x2.y, 1.0);
  EXPECT_EQ(y2.x, -1.0);
  EXPECT_EQ(z2.z, 2.0);

  QyGeVector3d n(0, 0, 1);
  double elevation = 0;
  // The 2D result takes the x and y parts: the origin's x lands in (0, 2), the x axis' y part in
  // (1, 0), and the corner stays 1.
  const QyGeMatrix2d local = cs.convertToLocal(n, elevation);
  EXPECT_EQ(local(0, 2), 1.0);
  EXPECT_EQ(local(1, 0), 1.0);
  EXPECT_EQ(local(2, 2), 1.0);

  QyGeMatrix3d from;
  from.copyFrom(QyGeMatrix2d::scaling(2, QyGePoint2d(0, 0)));
  const QyGePoint3d scaled = from * QyGePoint3d(1, 1, 1);
  EXPECT_EQ(scaled.z, 2.0);  // z scaled as well

  QyGeMatrix3d t = RandomMatrix();
  // Also serves as the saved original: after two in-place transpositions t(1, 3) must again equal
  // tt(3, 1).
  const QyGeMatrix3d tt = t.transpose();
  EXPECT_EQ(tt(1, 3), t(3, 1));
  t.transposeIt().transposeIt();
  EXPECT_EQ(t(1, 3), tt(3, 1));
}

// The two tests a block transform is checked with: a zero determinant, and orthogonal axes of
// one common length.
TEST(QyGeMatrix3d, SingularAndUniformlyScaledOrthogonal) {
  struct Case {
    const char* name;
    QyGeMatrix3d m;
    // The three answers are separate: a non-uniform scale is scaledOrtho but not uniScaledOrtho,
    // and a shear is neither although it is not singular.
    bool singular, uniScaledOrtho, scaledOrtho;
  };
  QyGeMatrix3d flatZ;
  flatZ(2, 2) = 0;
  QyGeMatrix3d parallel;
  parallel(0, 1) = 1;
  parallel(1, 1) = 0;  // y axis = x axis
  QyGeMatrix3d nonUniform = QyGeMatrix3d::scaling(2);
  nonUniform(2, 2) = 3;
  QyGeMatrix3d sheared;
  // The y axis becomes (0.5, 1, 0), whose dot product with the x axis is 0.5, while the
  // determinant stays 1.
  sheared(0, 1) = 0.5;
  // The determinant is -1 here, so the orthogonality tests must not demand a right-handed system.
  QyGeMatrix3d mirrored = QyGeMatrix3d::mirroring(QyGePlane::kYZPlane);
  // The determinant is 1e-15, yet the matrix is invertible and must not count as singular. Raising
  // the singularity threshold above that value would break this case.
  QyGeMatrix3d tinyScale = QyGeMatrix3d::scaling(1e-5, QyGePoint3d(3, 4, 5));
  const Case cases[] = {
      {"identity", QyGeMatrix3d(), false, true, true},
      {"rotation", QyGeMatrix3d::rotation(0.7, Axis(1, 2, 3), QyGePoint3d(5, 6, 7)), false, true,
       true},
      {"uniform scale and move", QyGeMatrix3d::scaling(2.5, QyGePoint3d(1, 2, 3)), false, true,
       true},
      {"tiny uniform scale", tinyScale, false, true, true},
      {"mirror", mirrored, false, true, true},
      {"flattened", flatZ, true, false, false},
      {"parallel axes", parallel, true, false, false},
      {"non-uniform scale", nonUniform, false, false, true},
      {"shear", sheared, false, false, false},
      {"zero", QyGeMatrix3d::scaling(0), true, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.m.isSingular(), c.singular) << c.name;
    EXPECT_EQ(c.m.isUniScaledOrtho(), c.uniScaledOrtho) << c.name;
    EXPECT_EQ(c.m.isScaledOrtho(), c.scaledOrtho) << c.name;
  }
  // Products of rotations stay uniformly scaled and orthogonal despite rounding.
  QyGeMatrix3d chain;
  // Fifty turns with angles from 0.3 to 5.2 let rounding build up. The fixed z of 1 keeps the
  // random axis from being zero.
  for (int i = 0; i < 50; ++i)
    chain *= QyGeMatrix3d::rotation(0.1 * i + 0.3, Axis(Random(), Random(), 1));
  EXPECT_TRUE(chain.isUniScaledOrtho());
  EXPECT_FALSE(chain.isSingular());
}

TEST(QyGeMatrix3d, DeterminantAgreesWithTheKitInverse) {
  for (int n = 0; n < 50; ++n) {
    const QyGeMatrix3d a = RandomMatrix();
    const QyGeMatrix3d b = RandomMatrix();
    // The tolerance grows with the result: entries up to 4 allow determinants up to 8^4 = 4096, so
    // a product of two can reach about 1.7e7, where a fixed 1e-9 would be below rounding.
    EXPECT_NEAR((a * b).det(), a.det() * b.det(), 1e-9 * (1 + std::fabs(a.det() * b.det())));
  }
  // Only the three axis entries are scaled and the corner stays 1, so the determinant is 2^3 and
  // not 2^4.
  EXPECT_DOUBLE_EQ(QyGeMatrix3d::scaling(2).det(), 8.0);
}

#ifndef KV_SERVER_FAMILY
// The desktop keeps the rotation block under setTranslation and reads coordinate systems back.
TEST(QyGeMatrix2d, StandardTransforms) {
  // The offset from the centre is (1, 0); a quarter turn makes it (0, 1), which lands on (1, 2).
  const QyGePoint2d r =
      QyGeMatrix2d::rotation(std::numbers::pi / 2, QyGePoint2d(1, 1)) * QyGePoint2d(2, 1);
  EXPECT_NEAR(r.x, 1, 1e-15);
  EXPECT_NEAR(r.y, 2, 1e-15);
  const QyGePoint2d s = QyGeMatrix2d::shear(0.5, 0, QyGePoint2d(0, 0)) * QyGePoint2d(0, 2);
  EXPECT_EQ(s.x, 1.0);
  EXPECT_EQ(s.y, 2.0);
  // Offsets count from the base point, and the y shear uses the original x. (3, 4) gives x = 3 +
  // 0.5 * 2 = 4 and y = 4 + 0.25 * 2 = 4.5.
  const QyGePoint2d s2 = QyGeMatrix2d::shear(0.5, 0.25, QyGePoint2d(1, 2)) * QyGePoint2d(3, 4);
  EXPECT_EQ(s2.x, 3 + 0.5 * (4 - 2));
  EXPECT_EQ(s2.y, 4 + 0.25 * (3 - 1));

  const QyGeMatrix2d move = QyGeMatrix2d::translation(QyGeVector2d(0, 100));
  // A plain move answers pi/4 and not 0, so the result is not a turn counted from zero. The
  // distance of 100 has no influence on the angle or on the scale.
  EXPECT_DOUBLE_EQ(QyGeMatrix2d::getMatrixAngle(move), std::numbers::pi / 4);
  EXPECT_EQ(QyGeMatrix2d::getMatrixScale(move), 1.0);
  EXPECT_DOUBLE_EQ(QyGeMatrix2d::getMatrixScale(QyGeMatrix2d::scaling(3)), 3.0);

  QyGeMatrix2d rot = QyGeMatrix2d::rotation(0.5);
  rot.setTranslation(QyGeVector2d(5, 6));
  EXPECT_EQ(rot(0, 0), std::cos(0.5));  // the rotation block stays
  EXPECT_EQ(rot.translation().y, 6.0);
  EXPECT_DOUBLE_EQ(QyGeMatrix2d::scaling(2).scale(), 2.0);

  QyGeMatrix2d cs;
  cs.setCoordSystem(QyGePoint2d(1, 2), QyGeVector2d(0, 1), QyGeVector2d(-1, 0));
  QyGePoint2d o;
  QyGeVector2d x, y;
  cs.getCoordSystem(o, x, y);
  EXPECT_EQ(o.y, 2.0);
  EXPECT_EQ(x.y, 1.0);
  EXPECT_EQ(y.x, -1.0);
}
#endif

TEST(QyGeMatrix2d, InverseProductsAndTests) {
  for (int n = 0; n < 200; ++n) {
    // Starts as the identity and only rows 0 and 1 are filled, so the last row stays 0, 0, 1 and
    // the matrix is affine.
    QyGeMatrix2d a;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 3; ++j) a(i, j) = Random() * 3;
    // With that last row the determinant of the 2x2 block is the determinant of the whole matrix.
    // Small values are skipped because they would magnify rounding beyond 1e-12.
    const double det = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
    if (std::fabs(det) < 0.3) continue;
    const QyGeMatrix2d p = a * a.inverse();
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) ASSERT_NEAR(p(i, j), i == j ? 1.0 : 0.0, 1e-12);
    QyGeMatrix2d pre = a;
    // This is the inverse on the left, the opposite order to p above; its translation entry has to
    // cancel as well.
    pre.preMultBy(a.inverse());
    ASSERT_NEAR(pre(0, 2), 0.0, 1e-12);
  }
  // Unlike the 3D inverse, the 2D one does not leave a singular matrix as it was: at least one
  // diagonal entry ends up infinite or NaN, so callers should ask isSingular first.
  QyGeMatrix2d singular;
  singular(1, 1) = 0;
  singular.invert();
  EXPECT_FALSE(std::isfinite(singular(0, 0)) && std::isfinite(singular(1, 1)) &&
               std::isfinite(singular(2, 2)));

  EXPECT_FALSE(QyGeMatrix2d::rotation(1.1).isSingular());
  EXPECT_TRUE(QyGeMatrix2d::rotation(1.1).isUniScaledOrtho());
  EXPECT_TRUE(QyGeMatrix2d::scaling(0).isSingular());
  QyGeMatrix2d stretch = QyGeMatrix2d::scaling(2);
  stretch(1, 1) = 5;
  EXPECT_FALSE(stretch.isUniScaledOrtho());
  EXPECT_TRUE(stretch.isScaledOrtho());
  EXPECT_FALSE(QyGeMatrix2d::shear(0.5, 0).isScaledOrtho());
  EXPECT_TRUE(QyGeMatrix2d::kIdentity == QyGeMatrix2d());
  // A rotation holds -sin in (0, 1) and sin in (1, 0), so the transposed matrix shows +sin in (0,
  // 1).
  EXPECT_EQ(QyGeMatrix2d::rotation(0.3).transpose()(0, 1), std::sin(0.3));
}

TEST(QyGeMatrix3d, InverseAgreesWithCofactors) {
  Lcg rng(7);
  for (int n = 0; n < 200; ++n) {
    QyGeMatrix3d m;
    // The added 4 puts the diagonal in [3, 5), while the other three entries of a row sum to at
    // most 3 in size. The matrices stay clear of singular, so no draw has to be skipped.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) m.entry[i][j] = rng.Next(-1, 1) + (i == j ? 4.0 : 0.0);
    double ref[4][4];
    ReferenceInverse(m.entry, ref);
    ExpectNearMatrix(m.inverse(), ref, 1e-12);
    QyGeMatrix3d out;
    ASSERT_TRUE(m.inverse(out, 1e-12));
    ExpectNearMatrix(out, ref, 1e-12);
  }
}

TEST(QyGeMatrix3d, InverseOfAffineTransforms) {
  // A general affine map whose pivots are far from the diagonal, and a tiny scale that a
  // single-precision pivot search would mishandle.
  QyGeMatrix3d m = QyGeMatrix3d::rotation(0.7, QyGeVector3d(0, 0.6, 0.8), QyGePoint3d(1, 2, 3));
  m.postMultBy(QyGeMatrix3d::scaling(1e-7, QyGePoint3d(4, 5, 6)));
  double ref[4][4];
  ReferenceInverse(m.entry, ref);
  const QyGeMatrix3d inv = m.inverse();
  // The scale of 1e-7 gives inverse entries around 1e7. The tolerance is relative for entries
  // above 1 in size, about 1e-5 at 1e7, and stays at 1e-12 for smaller ones.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      EXPECT_NEAR(inv.entry[i][j], ref[i][j], 1e-12 * std::fmax(1.0, std::fabs(ref[i][j])));
  const QyGeMatrix3d half = QyGeMatrix3d::scaling(2, QyGePoint3d::kOrigin).inverse();
  EXPECT_EQ(half.entry[0][0], 0.5);
  EXPECT_EQ(half.entry[2][2], 0.5);
}

TEST(QyGeMatrix3d, SingularInverseIsReportedAndLeavesMatricesAlone) {
  QyGeMatrix3d m = QyGeMatrix3d::translation(QyGeVector3d(1, 2, 3));
  m.entry[1][0] = m.entry[1][1] = m.entry[1][2] = m.entry[1][3] = 0.0;  // a zero row
  // A recognisable value, so that a refused inverse writing to its result would show.
  QyGeMatrix3d result = QyGeMatrix3d::scaling(3);
  EXPECT_FALSE(m.inverse(result, 1e-10));
  EXPECT_TRUE(result == QyGeMatrix3d::scaling(3));
  // The form without a result matrix has no way to signal failure: it hands back the singular
  // matrix itself.
  EXPECT_TRUE(m.inverse() == m);
  QyGeMatrix3d copy = m;
  copy.invert();
  EXPECT_TRUE(copy == m);
  EXPECT_TRUE(m.isSingular());
  EXPECT_EQ(m.det(), 0.0);
  // A pivot below the caller's tolerance is refused too.
  EXPECT_FALSE(QyGeMatrix3d::scaling(1e-9).inverse(result, 1e-6));
  EXPECT_TRUE(QyGeMatrix3d::scaling(1e-9).inverse(result, 1e-12));
}

TEST(QyGeMatrix3d, RotationAgreesWithTheAxisAngleFormula) {
  Lcg rng(11);
  for (int n = 0; n < 200; ++n) {
    double ax = rng.Next(-1, 1), ay = rng.Next(-1, 1), az = rng.Next(-1, 1);
    // Normalised by hand, since the server rotation and the formula below both need a unit axis.
    const double len = std::sqrt(ax * ax + ay * ay + az * az);
    ax /= len;
    ay /= len;
    az /= len;
    // Reaches past a full turn of about 6.28 in both directions, so angles are not limited to one
    // period.
    const double a = rng.Next(-10, 10);
    const QyGePoint3d c(rng.Next(-5, 5), rng.Next(-5, 5), rng.Next(-5, 5));
    const QyGePoint3d p(rng.Next(-5, 5), rng.Next(-5, 5), rng.Next(-5, 5));
    const QyGePoint3d r = QyGeMatrix3d::rotation(a, QyGeVector3d(ax, ay, az), c) * p;
    // v cos a + (k x v) sin a + k (k . v)(1 - cos a), about the centre.
    const double vx = p.x - c.x, vy = p.y - c.y, vz = p.z - c.z;
    const double kv = ax * vx + ay * vy + az * vz;
    const double cs = std::cos(a), sn = std::sin(a);
    const double ex = c.x + vx * cs + (ay * vz - az * vy) * sn + ax * kv * (1 - cs);
    const double ey = c.y + vy * cs + (az * vx - ax * vz) * sn + ay * kv * (1 - cs);
    const double ez = c.z + vz * cs + (ax * vy - ay * vx) * sn + az * kv * (1 - cs);
    EXPECT_NEAR(r.x, ex, 1e-12);
    EXPECT_NEAR(r.y, ey, 1e-12);
    EXPECT_NEAR(r.z, ez, 1e-12);
  }
}

TEST(QyGeMatrix3d, RotationAboutTheZAxisAndItsOpposite) {
  // One unit to the right of the centre (1, 0, 0): a quarter turn about +z leads to (1, 1, 0), and
  // about -z to (1, -1, 0).
  const QyGePoint3d p(2, 0, 0);
  const QyGePoint3d up =
      QyGeMatrix3d::rotation(std::numbers::pi / 2, QyGeVector3d::kZAxis, QyGePoint3d(1, 0, 0)) * p;
  EXPECT_NEAR(up.x, 1, 1e-15);
  EXPECT_NEAR(up.y, 1, 1e-15);
  const QyGePoint3d down =
      QyGeMatrix3d::rotation(std::numbers::pi / 2, -QyGeVector3d::kZAxis, QyGePoint3d(1, 0, 0)) * p;
  EXPECT_NEAR(down.x, 1, 1e-15);
  EXPECT_NEAR(down.y, -1, 1e-15);
  QyGeMatrix3d m;
  m.setToRotation(std::numbers::pi / 2, QyGeVector3d::kZAxis, QyGePoint3d(1, 0, 0));
  EXPECT_TRUE(m * p == up);
  EXPECT_NEAR(QyGeMatrix3d::rotation(std::numbers::pi, QyGeVector3d::kZAxis).scale(), 1.0, 1e-15);
}

TEST(QyGeMatrix3d, SettersAndQueries) {
  // Starts as a rotation so that a setter leaving old entries behind would be caught by the
  // comparison below.
  QyGeMatrix3d m = QyGeMatrix3d::rotation(0.3, QyGeVector3d::kZAxis);
  m.setToTranslation(QyGeVector3d(1, 2, 3));
  EXPECT_TRUE(m == QyGeMatrix3d::translation(QyGeVector3d(1, 2, 3)));
  EXPECT_TRUE(m.translation() == QyGeVector3d(1, 2, 3));
  // The offset of (2, 2, 2) from the centre doubles from (1, 1, 1) to (2, 2, 2), which ends at (3,
  // 3, 3).
  m.setToScaling(2, QyGePoint3d(1, 1, 1));
  EXPECT_TRUE(m * QyGePoint3d(2, 2, 2) == QyGePoint3d(3, 3, 3));
  EXPECT_EQ(m.scale(), 2.0);
  EXPECT_EQ(m.det(), 8.0);
#ifdef KV_SERVER_FAMILY
  EXPECT_EQ(m.norm(), 2.0);
#else
  EXPECT_EQ(m.norm(), 0.0);  // left without behaviour
#endif
  EXPECT_TRUE(m.isUniScaledOrtho());
  EXPECT_FALSE(m.isSingular());
  QyGeMatrix3d cs;
  // The axes are perpendicular with lengths 1, 1 and 2, which is why the matrix passes
  // isScaledOrtho below but not isUniScaledOrtho.
  cs.setCoordSystem(QyGePoint3d(1, 2, 3), QyGeVector3d(0, 1, 0), QyGeVector3d(-1, 0, 0),
                    QyGeVector3d(0, 0, 2));
  QyGePoint3d o;
  QyGeVector3d x, y, z;
  cs.getCoordSystem(o, x, y, z);
  EXPECT_TRUE(o == QyGePoint3d(1, 2, 3));
  EXPECT_TRUE(x == QyGeVector3d(0, 1, 0));
  EXPECT_TRUE(z == QyGeVector3d(0, 0, 2));
  EXPECT_TRUE(cs.isScaledOrtho());
  EXPECT_FALSE(cs.isUniScaledOrtho());
  QyGeVector3d normal = QyGeVector3d::kZAxis;
  double elevation = 0.0;
  const QyGeMatrix2d local = cs.convertToLocal(normal, elevation);
  EXPECT_EQ(local.entry[0][1], -1.0);
  EXPECT_EQ(local.entry[1][2], 2.0);
#ifdef KV_SERVER_FAMILY
  const QyGeMatrix2d xy = cs.convertToLocalXYPlane();
  EXPECT_EQ(xy.entry[0][1], -1.0);
  EXPECT_EQ(xy.entry[1][2], 2.0);
#endif
}

TEST(QyGeMatrix3d, ProductsDropTheIdentity) {
  QyGeMatrix3d nearIdentity;
  // Multiplied out, entry (0, 1) of the product would shift by cos 0.5 * 1e-12, about 8.8e-13, and
  // the exact comparison would fail.
  nearIdentity.entry[0][1] = 1e-12;
  const QyGeMatrix3d r = QyGeMatrix3d::rotation(0.5, QyGeVector3d::kZAxis);
  const QyGeMatrix3d p = r * nearIdentity;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(p.entry[i][j], r.entry[i][j]);
  // preMultBy applies the argument last.
  QyGeMatrix3d m = QyGeMatrix3d::translation(QyGeVector3d(1, 0, 0));
  // The origin moves to (1, 0, 0) and is then doubled to (2, 0, 0); in the opposite order it would
  // end at (1, 0, 0).
  m.preMultBy(QyGeMatrix3d::scaling(2));
  EXPECT_TRUE(m * QyGePoint3d(0, 0, 0) == QyGePoint3d(2, 0, 0));
}

#ifdef KV_SERVER_FAMILY
// The server family's setters replace the whole matrix.
TEST(QyGeMatrix2d, StandardTransformsAndTheirSetters) {
  EXPECT_TRUE(QyGeMatrix2d::rotation(std::numbers::pi / 2, QyGePoint2d(1, 1)) * QyGePoint2d(2, 1) ==
              QyGePoint2d(1, 2));
  EXPECT_TRUE(QyGeMatrix2d::scaling(2, QyGePoint2d(1, 1)) * QyGePoint2d(2, 2) == QyGePoint2d(3, 3));
  EXPECT_TRUE(QyGeMatrix2d::shear(0.5, 0) * QyGePoint2d(0, 2) == QyGePoint2d(1, 2));
  QyGeMatrix2d m = QyGeMatrix2d::rotation(0.4);
  m.setTranslation(QyGeVector2d(5, 6));
  EXPECT_TRUE(m == QyGeMatrix2d::translation(QyGeVector2d(5, 6)));
  EXPECT_TRUE(m.translation() == QyGeVector2d(5, 6));
  // The same matrix goes through three setters without a reset, so each one has to overwrite what
  // the previous one left.
  QyGeMatrix2d r;
  r.setToRotation(std::numbers::pi / 2, QyGePoint2d(1, 1));
  EXPECT_TRUE(r == QyGeMatrix2d::rotation(std::numbers::pi / 2, QyGePoint2d(1, 1)));
  r.setToScaling(3);
  EXPECT_TRUE(r == QyGeMatrix2d::scaling(3));
  r.setToTranslation(QyGeVector2d(1, 2));
  EXPECT_TRUE(r == QyGeMatrix2d::translation(QyGeVector2d(1, 2)));
  EXPECT_NEAR(QyGeMatrix2d::getMatrixAngle(QyGeMatrix2d::translation(QyGeVector2d(0, 100))),
              std::numbers::pi / 4, 1e-15);
  EXPECT_EQ(QyGeMatrix2d::getMatrixScale(QyGeMatrix2d::translation(QyGeVector2d(0, 100))), 1.0);
  // Undoing a rotation is the opposite angle about the same centre, so the translation part is
  // tested along with the block.
  const QyGeMatrix2d inv = QyGeMatrix2d::rotation(0.3, QyGePoint2d(2, 7)).inverse();
  EXPECT_TRUE(inv == QyGeMatrix2d::rotation(-0.3, QyGePoint2d(2, 7)));
  // The columns are (1, 2) and (0, 0), so the determinant is 1 * 0 - 0 * 2 = 0 although no row of
  // the block is zero.
  QyGeMatrix2d flat;
  flat.entry[1][0] = 2;
  flat.entry[1][1] = 0;
  flat.entry[0][0] = 1;
  flat.entry[0][1] = 0;
  EXPECT_TRUE(flat.isSingular());
  EXPECT_FALSE(QyGeMatrix2d::rotation(1).isSingular());
}
#endif

#ifndef KV_SERVER_FAMILY
// The desktop matrix goes through the kit: its refusals and the forms only it has.

TEST(QyGeMatrix3d, RefusedRotationGivesTheIdentity) {
  // Has to exist before the refused call, since it collects the debugger output that the check
  // below searches.
  WinDebugCapture debug;
  const QyGeMatrix3d m = QyGeMatrix3d::rotation(2e10, QyGeVector3d(0, 0, 1));
  EXPECT_TRUE(m.isEqualTo(QyGeMatrix3d::kIdentity, QyGeTol(0.0)));
  EXPECT_TRUE(debug.Contains("QyGeMatrix3d::rotation error"));
  const QyGeMatrix3d zeroAxis = QyGeMatrix3d::rotation(1, QyGeVector3d(0, 0, 0));
  EXPECT_TRUE(zeroAxis.isEqualTo(QyGeMatrix3d::kIdentity, QyGeTol(0.0)));
}

TEST(QyGeMatrix3d, SingularInverseStaysAndReports) {
  WinDebugCapture debug;
  QyGeMatrix3d m;
  // Leaves the x axis zero, hence no inverse, while the 5 in the translation column makes the
  // matrix differ from the identity.
  m(0, 0) = 0;
  m(0, 3) = 5;
  const QyGeMatrix3d before = m;
  m.invert();
  EXPECT_TRUE(m.isEqualTo(before, QyGeTol(0.0)));
  EXPECT_TRUE(debug.Contains("QyGeMatrix3d::invert error"));
  EXPECT_TRUE(before.inverse().isEqualTo(before, QyGeTol(0.0)));
  QyGeMatrix3d out;
  // A marker: it must survive, because a refused inverse does not touch its output.
  out(0, 0) = 42;
  EXPECT_FALSE(before.inverse(out, 1e-10));
  EXPECT_EQ(out(0, 0), 42.0);
}

TEST(QyGeMatrix3d, ScaleAndItsFailure) {
  const QyGeMatrix3d s = QyGeMatrix3d::scaling(3, QyGePoint3d(1, 1, 1));
  EXPECT_EQ(s.scale(), 3.0);
  const QyGePoint3d p = s * QyGePoint3d(2, 1, 1);
  EXPECT_EQ(p.x, 4.0);
  WinDebugCapture debug;
  QyGeMatrix3d bad;
  // An infinite entry leaves no usable scale; the answer is then 1 together with a debugger line,
  // so a result of 1 alone does not prove an unscaled matrix.
  bad(1, 1) = INFINITY;
  EXPECT_EQ(bad.scale(), 1.0);
  EXPECT_TRUE(debug.Contains("QyGeMatrix3d::scale error"));
}

TEST(QyGeMatrix3d, MirroringThroughTwoPoints) {
  // Points only 5e-7 apart count as one and define no line, so the identity comes back.
  EXPECT_TRUE(QyGeMatrix3d::mirroring(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 0, 5e-7)) ==
              QyGeMatrix3d::kIdentity);
  const QyGeMatrix3d m = QyGeMatrix3d::mirroring(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0));
  const QyGePoint3d p = m * QyGePoint3d(1, 0, 0);
  EXPECT_NEAR(p.x, 0, 1e-15);
  EXPECT_NEAR(p.y, 1, 1e-15);
  // The mirror is a line, so both offsets across it change sign: relative to y = 2, z = 0 the
  // point (1, 3, 2) goes to (1, 1, -2). This equals a half turn about the line.
  const QyGeMatrix3d shifted = QyGeMatrix3d::mirroring(QyGePoint3d(0, 2, 0), QyGePoint3d(4, 2, 0));
  const QyGePoint3d q = shifted * QyGePoint3d(1, 3, 2);
  EXPECT_NEAR(q.y, 1, 1e-15);
  EXPECT_NEAR(q.z, -2, 1e-15);
}

TEST(QyGeMatrix3d, MirroringInADegeneratePlaneReports) {
  WinDebugCapture debug;
  // Its kit plane is overwritten through the pointer with two parallel axes, which span no plane
  // and have no normal.
  QyGePlane flat;
  *flat.imp()->GetOdGePlane() =
      OdGePlane(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(2, 0, 0));
  EXPECT_TRUE(QyGeMatrix3d::mirroring(flat).isEqualTo(QyGeMatrix3d::kIdentity, QyGeTol(0.0)));
  EXPECT_TRUE(debug.Contains("Error OdGeMatrix3d::mirroring"));
}

// The value types are one class for both families; these are the forms the desktop keeps.
TEST(QyGeValueTypes, DesktopFormsOfTheFamilyDifferences) {
  QyGeMatrix2d m = QyGeMatrix2d::rotation(0.5);
  const QyGeMatrix2d before = m;
  m.setToScaling(3, QyGePoint2d(1, 2));  // left without behaviour
  for (unsigned i = 0; i < 3; ++i)
    for (unsigned j = 0; j < 3; ++j) EXPECT_EQ(m(i, j), before(i, j));
  QyGeMatrix2d mirrored;
  // The line is y = 1, so y = 3 maps to 2 * 1 - 3 = -1 and x stays.
  mirrored.setToMirroring(QyGeLine2d(QyGePoint2d(0, 1), QyGePoint2d(1, 1)));
  EXPECT_TRUE(mirrored * QyGePoint2d(5, 3) == QyGePoint2d(5, -1));
  EXPECT_DOUBLE_EQ(QyGeMatrix2d::scaling(3).scale(), 3.0);

  // In the desktop family rotateBy and scaleBy leave a 2D point where it is, so code shared by
  // both families cannot count on them to move it.
  QyGePoint2d p(3, 4);
  p.rotateBy(1.0);
  p.scaleBy(2.0, QyGePoint2d(1, 1));
  EXPECT_EQ(p.x, 3.0);
  EXPECT_EQ(p.y, 4.0);

  // The unit vector divides by the length (3 / 5 is 0.6 exactly rounded; 3 * (1 / 5) is not).
  EXPECT_EQ(QyGeVector2d(3, 4).normal().x, 0.6);
  EXPECT_EQ(QyGeVector3d(3, 4, 0).normal().x, 0.6);
  const QyGeVector3d perp = QyGeVector3d(1, 2, 3).perpVector();
  EXPECT_EQ(perp.x, -2.0);
  EXPECT_EQ(perp.z, 3.0);
}

#else
// The server matrix mirrors in planes through two points and in the three coordinate planes.

TEST(QyGeMatrix3d, MirroringInPlanes) {
  // The step from the first point to the second is the plane's normal and the plane passes through
  // the first, so here x changes sign.
  const QyGeMatrix3d m = QyGeMatrix3d::mirroring(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
  EXPECT_TRUE(m * QyGePoint3d(3, 4, 0) == QyGePoint3d(-3, 4, 0));
  // Points at different z give the identity, as do two equal points, which have no direction
  // between them.
  EXPECT_TRUE(QyGeMatrix3d::mirroring(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 5)) ==
              QyGeMatrix3d::kIdentity);
  EXPECT_TRUE(QyGeMatrix3d::mirroring(QyGePoint3d(2, 2, 0), QyGePoint3d(2, 2, 0)) ==
              QyGeMatrix3d::kIdentity);
  const QyGeMatrix3d q = QyGeMatrix3d::mirroring(QyGePoint3d(1, 1, 0), QyGePoint3d(2, 3, 0));
  EXPECT_TRUE(q * QyGePoint3d(2, 3, 0) == QyGePoint3d(0, -1, 0));  // q maps to 2p - q
  const QyGePoint3d p(3, 4, 5);
  // For the three coordinate planes the coordinate missing from the plane's name is the one that
  // changes sign.
  EXPECT_TRUE(QyGeMatrix3d::mirroring(QyGePlane::kYZPlane) * p == QyGePoint3d(-3, 4, 5));
  EXPECT_TRUE(QyGeMatrix3d::mirroring(QyGePlane::kZXPlane) * p == QyGePoint3d(3, -4, 5));
  EXPECT_TRUE(QyGeMatrix3d::mirroring(QyGePlane::kXYPlane) * p == QyGePoint3d(3, 4, -5));
  EXPECT_TRUE(QyGeMatrix3d::mirroring(QyGePlane(0, 0, 1, 0)) == QyGeMatrix3d::kIdentity);
}
#endif  // KV_SERVER_FAMILY
