// Matrices and planes of the server geometry API, checked against independent computations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "server/geometry/curves/QyGeLine2d.h"
#include "server/geometry/values/QyGeMatrix2d.h"
#include "server/geometry/values/QyGeMatrix3d.h"
#include "server/geometry/values/QyGePlane.h"

namespace {

constexpr double kPi = 3.141592653589793;

// A small deterministic generator for the random cases.
class Lcg {
 public:
  // A fixed seed repeats the same cases on every run, so a failure can be reproduced.
  explicit Lcg(uint64_t seed) : m_state(seed) {}
  // Uniform in [lo, hi).
  double Next(double lo, double hi) {
    // Unsigned arithmetic wraps modulo 2 to the 64th, which is the generator's modulus.
    m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The shift keeps the upper 53 bits, as many as a double holds exactly, and the divisor is 2
    // to the 53rd. So u is at least 0 and below 1.
    const double u = static_cast<double>(m_state >> 11) / 9007199254740992.0;
    return lo + (hi - lo) * u;
  }

 private:
  uint64_t m_state;
};

// The inverse by cofactors in long double: an independent computation.
void ReferenceInverse(const double (&m)[4][4], double (&out)[4][4]) {
  // Determinant of the 3 by 3 matrix left when row r and column c are struck out. ii and jj count
  // only the kept rows and columns; with r = 1, the source rows 0, 2, 3 land in 0, 1, 2.
  auto minor3 = [&](int r, int c) {
    long double a[3][3];
    for (int i = 0, ii = 0; i < 4; ++i) {
      if (i == r) continue;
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
  long double det = 0;
  // Expansion along the first row with signs +, -, +, -. The matrix must be regular, as det is the
  // divisor below.
  for (int j = 0; j < 4; ++j) det += ((j % 2) ? -1 : 1) * m[0][j] * minor3(0, j);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      out[j][i] = static_cast<double>((((i + j) % 2) ? -1 : 1) * minor3(i, j) / det);
}

void ExpectNearMatrix(const QyGeMatrix3d& a, const double (&b)[4][4], double tol) {
  // Indices are added to the message so that a failure names its entry.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.entry[i][j], b[i][j], tol) << i << "," << j;
}

TEST(QyGeMatrix3d, InverseAgreesWithCofactors) {
  Lcg rng(7);
  for (int n = 0; n < 200; ++n) {
    QyGeMatrix3d m;
    // The added 4 puts each diagonal entry between 3 and 5 while the other three of its row stay
    // within 1 in size. That keeps the matrices well away from singular, so an absolute tolerance
    // of 1e-12 is reasonable.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) m.entry[i][j] = rng.Next(-1, 1) + (i == j ? 4.0 : 0.0);
    double ref[4][4];
    ReferenceInverse(m.entry, ref);
    ExpectNearMatrix(m.inverse(), ref, 1e-12);
    QyGeMatrix3d out;
    // The reporting form must succeed and agree with the form that returns the inverse.
    ASSERT_TRUE(m.inverse(out, 1e-12));
    ExpectNearMatrix(out, ref, 1e-12);
  }
}

TEST(QyGeMatrix3d, InverseOfAffineTransforms) {
  // A general affine map whose pivots are far from the diagonal, and a tiny scale that a
  // single-precision pivot search would mishandle.
  QyGeMatrix3d m = QyGeMatrix3d::rotation(0.7, QyGeVector3d(0, 0.6, 0.8), QyGePoint3d(1, 2, 3));
  // The scaling is multiplied on the right, so it acts on a point before the rotation does. The
  // upper entries shrink to about 1e-7.
  m.postMultBy(QyGeMatrix3d::scaling(1e-7, QyGePoint3d(4, 5, 6)));
  double ref[4][4];
  ReferenceInverse(m.entry, ref);
  const QyGeMatrix3d inv = m.inverse();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      EXPECT_NEAR(inv.entry[i][j], ref[i][j], 1e-12 * std::fmax(1.0, std::fabs(ref[i][j])));
  const QyGeMatrix3d half = QyGeMatrix3d::scaling(2, QyGePoint3d::kOrigin).inverse();
  // Halves are exact in binary, so plain equality is asked for.
  EXPECT_EQ(half.entry[0][0], 0.5);
  EXPECT_EQ(half.entry[2][2], 0.5);
}

TEST(QyGeMatrix3d, SingularInverseIsReportedAndLeavesMatricesAlone) {
  QyGeMatrix3d m = QyGeMatrix3d::translation(QyGeVector3d(1, 2, 3));
  m.entry[1][0] = m.entry[1][1] = m.entry[1][2] = m.entry[1][3] = 0.0;  // a zero row
  // Given a recognisable value beforehand, so that a refused inverse that still wrote to its
  // output would show up.
  QyGeMatrix3d result = QyGeMatrix3d::scaling(3);
  EXPECT_FALSE(m.inverse(result, 1e-10));
  EXPECT_TRUE(result == QyGeMatrix3d::scaling(3));
  // The form without a status has no way to report failure; it answers the matrix itself, and
  // invert() likewise changes nothing.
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
    const double len = std::sqrt(ax * ax + ay * ay + az * az);
    // The formula below holds for a unit axis only.
    ax /= len;
    ay /= len;
    az /= len;
    // Goes beyond a full turn both ways, so large and negative angles are covered.
    const double a = rng.Next(-10, 10);
    const QyGePoint3d c(rng.Next(-5, 5), rng.Next(-5, 5), rng.Next(-5, 5));
    const QyGePoint3d p(rng.Next(-5, 5), rng.Next(-5, 5), rng.Next(-5, 5));
    // The centre is seldom the origin, so this also checks the translation part of the matrix.
    const QyGePoint3d r = QyGeMatrix3d::rotation(a, QyGeVector3d(ax, ay, az), c) * p;
    // v cos a + (k x v) sin a + k (k . v)(1 - cos a), about the centre.
    const double vx = p.x - c.x, vy = p.y - c.y, vz = p.z - c.z;
    // The dot product of axis and offset: the length of the part along the axis, which the
    // rotation leaves unchanged.
    const double kv = ax * vx + ay * vy + az * vz;
    const double cs = std::cos(a), sn = std::sin(a);
    // The bracket is the x component of the cross product k x v; the next two lines take y and z
    // by cyclic exchange.
    const double ex = c.x + vx * cs + (ay * vz - az * vy) * sn + ax * kv * (1 - cs);
    const double ey = c.y + vy * cs + (az * vx - ax * vz) * sn + ay * kv * (1 - cs);
    const double ez = c.z + vz * cs + (ax * vy - ay * vx) * sn + az * kv * (1 - cs);
    EXPECT_NEAR(r.x, ex, 1e-12);
    EXPECT_NEAR(r.y, ey, 1e-12);
    EXPECT_NEAR(r.z, ez, 1e-12);
  }
}

TEST(QyGeMatrix3d, RotationAboutTheZAxisAndItsOpposite) {
  const QyGePoint3d p(2, 0, 0);
  // The offset from the centre is (1, 0); a quarter turn makes it (0, 1), and adding the centre
  // gives (1, 1).
  const QyGePoint3d up =
      QyGeMatrix3d::rotation(kPi / 2, QyGeVector3d::kZAxis, QyGePoint3d(1, 0, 0)) * p;
  EXPECT_NEAR(up.x, 1, 1e-15);
  EXPECT_NEAR(up.y, 1, 1e-15);
  // The reversed axis turns the other way: the offset becomes (0, -1) and the point (1, -1).
  const QyGePoint3d down =
      QyGeMatrix3d::rotation(kPi / 2, -QyGeVector3d::kZAxis, QyGePoint3d(1, 0, 0)) * p;
  EXPECT_NEAR(down.x, 1, 1e-15);
  EXPECT_NEAR(down.y, -1, 1e-15);
  QyGeMatrix3d m;
  m.setToRotation(kPi / 2, QyGeVector3d::kZAxis, QyGePoint3d(1, 0, 0));
  EXPECT_TRUE(m * p == up);
  EXPECT_NEAR(QyGeMatrix3d::rotation(kPi, QyGeVector3d::kZAxis).scale(), 1.0, 1e-15);
}

TEST(QyGeMatrix3d, SettersAndQueries) {
  QyGeMatrix3d m = QyGeMatrix3d::rotation(0.3, QyGeVector3d::kZAxis);
  // Starts from a rotation to show that the setter replaces the whole matrix and does not add to
  // it.
  m.setToTranslation(QyGeVector3d(1, 2, 3));
  EXPECT_TRUE(m == QyGeMatrix3d::translation(QyGeVector3d(1, 2, 3)));
  EXPECT_TRUE(m.translation() == QyGeVector3d(1, 2, 3));
  m.setToScaling(2, QyGePoint3d(1, 1, 1));
  // About the centre 1, the coordinate 2 goes to 1 + 2 * (2 - 1) = 3.
  EXPECT_TRUE(m * QyGePoint3d(2, 2, 2) == QyGePoint3d(3, 3, 3));
  EXPECT_EQ(m.scale(), 2.0);
  // The factor 2 counts once for each axis: 2 * 2 * 2 = 8.
  EXPECT_EQ(m.det(), 8.0);
  EXPECT_EQ(m.norm(), 2.0);
  EXPECT_TRUE(m.isUniScaledOrtho());
  EXPECT_FALSE(m.isSingular());
  QyGeMatrix3d cs;
  // The axes are perpendicular but have lengths 1, 1 and 2, which separates the two checks below:
  // scaled orthogonal holds, uniformly scaled does not.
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
  const QyGeMatrix2d local = cs.convertToLocalXYPlane();
  // The plane form leaves out z: the y axis (-1, 0) becomes the second column and the origin (1,
  // 2) the third.
  EXPECT_EQ(local.entry[0][1], -1.0);
  EXPECT_EQ(local.entry[1][2], 2.0);
}

TEST(QyGeMatrix3d, ProductsDropTheIdentity) {
  QyGeMatrix3d nearIdentity;
  // Small enough to count as identity, yet an ordinary product would shift p.entry[0][1] by about
  // 0.9e-12. The exact comparison below thus shows that the factor was skipped.
  nearIdentity.entry[0][1] = 1e-12;
  const QyGeMatrix3d r = QyGeMatrix3d::rotation(0.5, QyGeVector3d::kZAxis);
  const QyGeMatrix3d p = r * nearIdentity;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(p.entry[i][j], r.entry[i][j]);
  // preMultBy applies the argument last.
  QyGeMatrix3d m = QyGeMatrix3d::translation(QyGeVector3d(1, 0, 0));
  // The origin first moves to (1, 0, 0) and is then doubled to (2, 0, 0). In the opposite order it
  // would end at (1, 0, 0).
  m.preMultBy(QyGeMatrix3d::scaling(2));
  EXPECT_TRUE(m * QyGePoint3d(0, 0, 0) == QyGePoint3d(2, 0, 0));
}

TEST(QyGeMatrix3d, Mirroring) {
  // The two points are not on the mirror line: it passes through the first, at right angles to the
  // direction towards the second. Here that is the y axis, so x changes sign.
  const QyGeMatrix3d m = QyGeMatrix3d::mirroring(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
  EXPECT_TRUE(m * QyGePoint3d(3, 4, 0) == QyGePoint3d(-3, 4, 0));
  // Two points at different z give no mirroring, only the identity; the same goes for coinciding
  // points below, which set no direction.
  EXPECT_TRUE(QyGeMatrix3d::mirroring(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 5)) ==
              QyGeMatrix3d::kIdentity);
  EXPECT_TRUE(QyGeMatrix3d::mirroring(QyGePoint3d(2, 2, 0), QyGePoint3d(2, 2, 0)) ==
              QyGeMatrix3d::kIdentity);
  const QyGeMatrix3d q = QyGeMatrix3d::mirroring(QyGePoint3d(1, 1, 0), QyGePoint3d(2, 3, 0));
  EXPECT_TRUE(q * QyGePoint3d(2, 3, 0) == QyGePoint3d(0, -1, 0));  // q maps to 2p - q
  const QyGePoint3d p(3, 4, 5);
  // Each coordinate plane flips the one coordinate that is measured across it.
  EXPECT_TRUE(QyGeMatrix3d::mirroring(QyGePlane::kYZPlane) * p == QyGePoint3d(-3, 4, 5));
  EXPECT_TRUE(QyGeMatrix3d::mirroring(QyGePlane::kZXPlane) * p == QyGePoint3d(3, -4, 5));
  EXPECT_TRUE(QyGeMatrix3d::mirroring(QyGePlane::kXYPlane) * p == QyGePoint3d(3, 4, -5));
  // These coefficients equal none of the three coordinate planes, as the plane test further down
  // confirms, and the result is the identity.
  EXPECT_TRUE(QyGeMatrix3d::mirroring(QyGePlane(0, 0, 1, 0)) == QyGeMatrix3d::kIdentity);
}

TEST(QyGeMatrix2d, StandardTransforms) {
  EXPECT_TRUE(QyGeMatrix2d::rotation(kPi / 2, QyGePoint2d(1, 1)) * QyGePoint2d(2, 1) ==
              QyGePoint2d(1, 2));
  EXPECT_TRUE(QyGeMatrix2d::scaling(2, QyGePoint2d(1, 1)) * QyGePoint2d(2, 2) == QyGePoint2d(3, 3));
  // x grows by 0.5 times y: 0 + 0.5 * 2 = 1, with y unchanged.
  EXPECT_TRUE(QyGeMatrix2d::shear(0.5, 0) * QyGePoint2d(0, 2) == QyGePoint2d(1, 2));
  QyGeMatrix2d m = QyGeMatrix2d::rotation(0.4);
  m.setTranslation(QyGeVector2d(5, 6));
  // The earlier rotation by 0.4 is gone: setTranslation leaves a pure translation.
  EXPECT_TRUE(m == QyGeMatrix2d::translation(QyGeVector2d(5, 6)));
  EXPECT_TRUE(m.translation() == QyGeVector2d(5, 6));
  QyGeMatrix2d r;
  r.setToRotation(kPi / 2, QyGePoint2d(1, 1));
  EXPECT_TRUE(r == QyGeMatrix2d::rotation(kPi / 2, QyGePoint2d(1, 1)));
  r.setToScaling(3);
  EXPECT_TRUE(r == QyGeMatrix2d::scaling(3));
  r.setToTranslation(QyGeVector2d(1, 2));
  EXPECT_TRUE(r == QyGeMatrix2d::translation(QyGeVector2d(1, 2)));
  // A pure translation answers a quarter of pi and not 0; the shift of 100 shows neither in this
  // angle nor in the scale of 1 below.
  EXPECT_NEAR(QyGeMatrix2d::getMatrixAngle(QyGeMatrix2d::translation(QyGeVector2d(0, 100))),
              kPi / 4, 1e-15);
  EXPECT_EQ(QyGeMatrix2d::getMatrixScale(QyGeMatrix2d::translation(QyGeVector2d(0, 100))), 1.0);
  const QyGeMatrix2d inv = QyGeMatrix2d::rotation(0.3, QyGePoint2d(2, 7)).inverse();
  // The inverse turns back about the same centre, so the translation parts have to match as well.
  EXPECT_TRUE(inv == QyGeMatrix2d::rotation(-0.3, QyGePoint2d(2, 7)));
  QyGeMatrix2d flat;
  flat.entry[1][0] = 2;
  // Empties the second column: the rows (1, 0) and (2, 0) are parallel and the determinant is 1 *
  // 0 - 0 * 2 = 0.
  flat.entry[1][1] = 0;
  flat.entry[0][0] = 1;
  flat.entry[0][1] = 0;
  EXPECT_TRUE(flat.isSingular());
  EXPECT_FALSE(QyGeMatrix2d::rotation(1).isSingular());
}

TEST(QyGeMatrix2d, MirroringReflectsInTheLineItself) {
  // Along the x axis: turned upside down about the line.
  const QyGeMatrix2d a = QyGeMatrix2d::mirroring(QyGeLine2d(QyGePoint2d(1, 2), QyGePoint2d(11, 2)));
  // The point lies 1 above the line y = 2 and lands 1 below it.
  EXPECT_TRUE(a * QyGePoint2d(5, 3) == QyGePoint2d(5, 1));
  // Along the y axis: written backwards about the line.
  const QyGeMatrix2d b = QyGeMatrix2d::mirroring(QyGeLine2d(QyGePoint2d(1, 2), QyGePoint2d(1, 12)));
  // About x = 1 the coordinate 5 goes to 2 * 1 - 5 = -3.
  EXPECT_TRUE(b * QyGePoint2d(5, 3) == QyGePoint2d(-3, 3));
  // A slanted line keeps its own points.
  const QyGeMatrix2d c = QyGeMatrix2d::mirroring(QyGeLine2d(QyGePoint2d(0, 1), QyGePoint2d(2, 2)));
  EXPECT_TRUE(c * QyGePoint2d(4, 3) == QyGePoint2d(4, 3));
  // The foot of the origin on the line y = 1 + x / 2 is (-0.4, 0.8); the image lies twice as far
  // out.
  EXPECT_TRUE(c * QyGePoint2d(0, 0) == QyGePoint2d(-0.8, 1.6));
}

TEST(QyGePlane, EqualityWithinTheFloor) {
  EXPECT_TRUE(QyGePlane(1, 1, 0, 0) == QyGePlane::kXYPlane);
  EXPECT_TRUE(QyGePlane() == QyGePlane::kXYPlane);
  const QyGePlane odd(0, 0, 1, 0);
  // Compared with all three, since a plane may match none of them.
  EXPECT_FALSE(odd == QyGePlane::kXYPlane);
  EXPECT_FALSE(odd == QyGePlane::kYZPlane);
  EXPECT_FALSE(odd == QyGePlane::kZXPlane);
  // An error of 5e-11 in one coefficient still counts as equal.
  EXPECT_TRUE(QyGePlane(0, 1 + 5e-11, 1, 0) == QyGePlane::kYZPlane);
}

}  // namespace

// The value types are one class for both families; these are the forms the server keeps.
TEST(QyGeValueTypes, ServerFormsOfTheFamilyDifferences) {
  QyGeMatrix2d m = QyGeMatrix2d::rotation(0.5);
  // The rotation is no identity, so a setter that reset the matrix would be noticed as well as one
  // that mirrored it.
  const QyGeMatrix2d before = m;
  m.setToMirroring(QyGeLine2d(QyGePoint2d(0, 1), QyGePoint2d(1, 1)));  // kept without behaviour
  for (unsigned i = 0; i < 3; ++i)
    for (unsigned j = 0; j < 3; ++j) EXPECT_EQ(m(i, j), before(i, j));
  QyGeMatrix2d scaled;
  scaled.setToScaling(3, QyGePoint2d(1, 2));
  // About (1, 2): x goes to 1 + 3 * (2 - 1) = 4, and y sits on the centre and stays 2.
  EXPECT_TRUE(scaled * QyGePoint2d(2, 2) == QyGePoint2d(4, 2));
  // scale() answers 1 for a scaling by 3, so the factor cannot be read back through it.
  EXPECT_EQ(QyGeMatrix2d::scaling(3).scale(), 1.0);

  QyGePoint2d p(3, 4);
  p.scaleBy(2.0, QyGePoint2d(1, 1));
  // From the centre (1, 1) the offset (2, 3) doubles to (4, 6), giving (5, 7).
  EXPECT_TRUE(p == QyGePoint2d(5, 7));

  // The unit vector scales by the reciprocal of the length: 3 * (1 / 5) rounds above 0.6.
  EXPECT_EQ(QyGeVector2d(3, 4).normal().x, 3.0 * (1.0 / 5.0));
  EXPECT_NE(QyGeVector2d(3, 4).normal().x, 0.6);
  EXPECT_EQ(QyGeVector3d(3, 4, 0).normal().x, 3.0 * (1.0 / 5.0));
  const QyGeVector3d perp = QyGeVector3d(1, 2, 3).perpVector();
  // With x = -2 and z = 0, a vector perpendicular to (1, 2, 3) has y = 1, since -2 * 1 + 1 * 2 =
  // 0.
  EXPECT_EQ(perp.x, -2.0);
  EXPECT_EQ(perp.z, 0.0);
}
