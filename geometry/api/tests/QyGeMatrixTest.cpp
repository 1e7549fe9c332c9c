#include <gtest/gtest.h>

#include <cmath>

#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGeEntity3dImp.h"
#include "geometry/api/QyGeLine2d.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePlane.h"
#include "platform/kit/OdGePlane.h"
#include "platform/win/Debug.h"

namespace {

uint32_t g_seed = 2024;
double Random() {
  g_seed = g_seed * 1664525u + 1013904223u;
  return (g_seed >> 8) / 16777216.0 * 2.0 - 1.0;
}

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
      for (int k = 0; k < 4; ++k) s += static_cast<long double>(a(i, k)) * b(k, j);
      out[i][j] = static_cast<double>(s);
    }
}

// Rodrigues' formula applied to a point directly.
QyGePoint3d ReferenceRotate(const QyGePoint3d& p, double a, QyGeVector3d k, const QyGePoint3d& c) {
  k = k / k.length();
  const QyGeVector3d w = p - c;
  const QyGeVector3d r =
      w * std::cos(a) + k.crossProduct(w) * std::sin(a) + k * (k.dotProduct(w) * (1 - std::cos(a)));
  return c + r;
}

}  // namespace

TEST(QyGeMatrix3d, ProductsAgreeWithAReferenceOnRandomMatrices) {
  for (int n = 0; n < 300; ++n) {
    const QyGeMatrix3d a = RandomMatrix(), b = RandomMatrix();
    double ref[4][4];
    ReferenceProduct(a, b, ref);
    const QyGeMatrix3d ab = a * b;
    QyGeMatrix3d pre = b;
    pre.preMultBy(a);
    QyGeMatrix3d post = a;
    post.postMultBy(b);
    QyGeMatrix3d set;
    set.setToProduct(a, b);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        ASSERT_NEAR(ab(i, j), ref[i][j], 1e-12);
        ASSERT_EQ(pre(i, j), ab(i, j));
        ASSERT_EQ(post(i, j), ab(i, j));
        ASSERT_EQ(set(i, j), ab(i, j));
      }
  }
}

TEST(QyGeMatrix3d, InversesAgreeWithAReferenceOnRandomMatrices) {
  int checked = 0;
  for (int n = 0; n < 300; ++n) {
    const QyGeMatrix3d a = RandomMatrix();
    if (std::fabs(a.det()) < 0.5) continue;  // keep the reference well conditioned
    const QyGeMatrix3d inv = a.inverse();
    double ref[4][4];
    ReferenceProduct(a, inv, ref);  // a * a^-1 = I
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) ASSERT_NEAR(ref[i][j], i == j ? 1.0 : 0.0, 1e-12) << n;
    QyGeMatrix3d out;
    ASSERT_TRUE(a.inverse(out, 1e-12));
    ASSERT_TRUE(out.isEqualTo(inv, QyGeTol(0.0)));
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

TEST(QyGeMatrix3d, RotationsAgreeWithRodrigues) {
  for (int n = 0; n < 300; ++n) {
    const double a = Random() * 10;
    const QyGeVector3d axis(Random(), Random(), Random() + 0.1);
    const QyGePoint3d c(Random() * 10, Random() * 10, Random() * 10);
    const QyGePoint3d p(Random() * 10, Random() * 10, Random() * 10);
    const QyGePoint3d got = QyGeMatrix3d::rotation(a, axis, c) * p;
    const QyGePoint3d ref = ReferenceRotate(p, a, axis, c);
    ASSERT_NEAR(got.x, ref.x, 1e-12);
    ASSERT_NEAR(got.y, ref.y, 1e-12);
    ASSERT_NEAR(got.z, ref.z, 1e-12);
    QyGePoint3d q = p;
    q.rotateBy(a, axis, c);
    ASSERT_EQ(q.x, got.x);
  }
  EXPECT_TRUE(QyGeMatrix3d::rotation(5e-11, QyGeVector3d(0, 0, 1)) == QyGeMatrix3d::kIdentity);
}

TEST(QyGeMatrix3d, RefusedRotationGivesTheIdentity) {
  WinDebugCapture debug;
  const QyGeMatrix3d m = QyGeMatrix3d::rotation(2e10, QyGeVector3d(0, 0, 1));
  EXPECT_TRUE(m.isEqualTo(QyGeMatrix3d::kIdentity, QyGeTol(0.0)));
  EXPECT_TRUE(debug.Contains("QyGeMatrix3d::rotation error"));
  const QyGeMatrix3d zeroAxis = QyGeMatrix3d::rotation(1, QyGeVector3d(0, 0, 0));
  EXPECT_TRUE(zeroAxis.isEqualTo(QyGeMatrix3d::kIdentity, QyGeTol(0.0)));
}

TEST(QyGeMatrix3d, IdentityRuleOfProducts) {
  const QyGeMatrix3d m = RandomMatrix();
  QyGeMatrix3d nearly;
  nearly(1, 2) = 1e-12;
  const QyGeMatrix3d r = m * nearly;
  EXPECT_TRUE(r.isEqualTo(m, QyGeTol(0.0)));
  const QyGeMatrix3d l = nearly * m;
  EXPECT_TRUE(l.isEqualTo(m, QyGeTol(0.0)));
  QyGeMatrix3d p = nearly;
  p.postMultBy(nearly);
  EXPECT_EQ(p(1, 2), 1e-12);  // M unchanged: the factor counts as the identity
}

TEST(QyGeMatrix3d, PreAndPostMultiplicationOrder) {
  const QyGeMatrix3d move = QyGeMatrix3d::translation(QyGeVector3d(10, 0, 0));
  const QyGeMatrix3d turn = QyGeMatrix3d::rotation(M_PI / 2, QyGeVector3d(0, 0, 1));
  QyGeMatrix3d pre = move;
  pre.preMultBy(turn);  // move first, then turn
  const QyGePoint3d a = pre * QyGePoint3d(0, 0, 0);
  EXPECT_NEAR(a.x, 0, 1e-12);
  EXPECT_NEAR(a.y, 10, 1e-12);
  QyGeMatrix3d post = move;
  post.postMultBy(turn);  // turn first, then move
  const QyGePoint3d b = post * QyGePoint3d(1, 0, 0);
  EXPECT_NEAR(b.x, 10, 1e-12);
  EXPECT_NEAR(b.y, 1, 1e-12);
}

TEST(QyGeMatrix3d, SingularInverseStaysAndReports) {
  WinDebugCapture debug;
  QyGeMatrix3d m;
  m(0, 0) = 0;
  m(0, 3) = 5;
  const QyGeMatrix3d before = m;
  m.invert();
  EXPECT_TRUE(m.isEqualTo(before, QyGeTol(0.0)));
  EXPECT_TRUE(debug.Contains("QyGeMatrix3d::invert error"));
  EXPECT_TRUE(before.inverse().isEqualTo(before, QyGeTol(0.0)));
  QyGeMatrix3d out;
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
  bad(1, 1) = INFINITY;
  EXPECT_EQ(bad.scale(), 1.0);
  EXPECT_TRUE(debug.Contains("QyGeMatrix3d::scale error"));
}

TEST(QyGeMatrix3d, MirroringThroughTwoPoints) {
  EXPECT_TRUE(QyGeMatrix3d::mirroring(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 0, 5e-7)) ==
              QyGeMatrix3d::kIdentity);
  const QyGeMatrix3d m = QyGeMatrix3d::mirroring(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0));
  const QyGePoint3d p = m * QyGePoint3d(1, 0, 0);
  EXPECT_NEAR(p.x, 0, 1e-15);
  EXPECT_NEAR(p.y, 1, 1e-15);
  const QyGeMatrix3d shifted = QyGeMatrix3d::mirroring(QyGePoint3d(0, 2, 0), QyGePoint3d(4, 2, 0));
  const QyGePoint3d q = shifted * QyGePoint3d(1, 3, 2);
  EXPECT_NEAR(q.y, 1, 1e-15);
  EXPECT_NEAR(q.z, -2, 1e-15);
}

TEST(QyGeMatrix3d, MirroringInADegeneratePlaneReports) {
  WinDebugCapture debug;
  QyGePlane flat;
  *flat.imp()->GetOdGePlane() =
      OdGePlane(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(2, 0, 0));
  EXPECT_TRUE(QyGeMatrix3d::mirroring(flat).isEqualTo(QyGeMatrix3d::kIdentity, QyGeTol(0.0)));
  EXPECT_TRUE(debug.Contains("Error OdGeMatrix3d::mirroring"));
}

TEST(QyGeMatrix3d, TranslationCoordSystemConversion) {
  QyGeMatrix3d r = QyGeMatrix3d::rotation(1, QyGeVector3d(0, 0, 1));
  r.setTranslation(QyGeVector3d(1, 2, 3));
  EXPECT_EQ(r(0, 0), 1.0);  // the rotation is gone
  EXPECT_EQ(r(2, 3), 3.0);
  EXPECT_EQ(r.translation().y, 2.0);

  const QyGePoint3d o(1, 2, 3);
  const QyGeVector3d x(0, 1, 0), y(-1, 0, 0), z(0, 0, 2);
  QyGeMatrix3d cs;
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
  const QyGeMatrix2d local = cs.convertToLocal(n, elevation);
  EXPECT_EQ(local(0, 2), 1.0);
  EXPECT_EQ(local(1, 0), 1.0);
  EXPECT_EQ(local(2, 2), 1.0);

  QyGeMatrix3d from;
  from.copyFrom(QyGeMatrix2d::scaling(2, QyGePoint2d(0, 0)));
  const QyGePoint3d scaled = from * QyGePoint3d(1, 1, 1);
  EXPECT_EQ(scaled.z, 2.0);  // z scaled as well

  QyGeMatrix3d t = RandomMatrix();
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
  sheared(0, 1) = 0.5;
  QyGeMatrix3d mirrored = QyGeMatrix3d::mirroring(QyGePlane::kYZPlane);
  QyGeMatrix3d tinyScale = QyGeMatrix3d::scaling(1e-5, QyGePoint3d(3, 4, 5));
  const Case cases[] = {
      {"identity", QyGeMatrix3d(), false, true, true},
      {"rotation", QyGeMatrix3d::rotation(0.7, QyGeVector3d(1, 2, 3), QyGePoint3d(5, 6, 7)), false,
       true, true},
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
  for (int i = 0; i < 50; ++i)
    chain *= QyGeMatrix3d::rotation(0.1 * i + 0.3, QyGeVector3d(Random(), Random(), 1));
  EXPECT_TRUE(chain.isUniScaledOrtho());
  EXPECT_FALSE(chain.isSingular());
}

TEST(QyGeMatrix3d, DeterminantAgreesWithTheKitInverse) {
  for (int n = 0; n < 50; ++n) {
    const QyGeMatrix3d a = RandomMatrix();
    const QyGeMatrix3d b = RandomMatrix();
    EXPECT_NEAR((a * b).det(), a.det() * b.det(), 1e-9 * (1 + std::fabs(a.det() * b.det())));
  }
  EXPECT_DOUBLE_EQ(QyGeMatrix3d::scaling(2).det(), 8.0);
}

TEST(QyGeMatrix2d, StandardTransforms) {
  const QyGePoint2d r = QyGeMatrix2d::rotation(M_PI / 2, QyGePoint2d(1, 1)) * QyGePoint2d(2, 1);
  EXPECT_NEAR(r.x, 1, 1e-15);
  EXPECT_NEAR(r.y, 2, 1e-15);
  const QyGePoint2d s = QyGeMatrix2d::shear(0.5, 0, QyGePoint2d(0, 0)) * QyGePoint2d(0, 2);
  EXPECT_EQ(s.x, 1.0);
  EXPECT_EQ(s.y, 2.0);
  const QyGePoint2d s2 = QyGeMatrix2d::shear(0.5, 0.25, QyGePoint2d(1, 2)) * QyGePoint2d(3, 4);
  EXPECT_EQ(s2.x, 3 + 0.5 * (4 - 2));
  EXPECT_EQ(s2.y, 4 + 0.25 * (3 - 1));

  const QyGeMatrix2d move = QyGeMatrix2d::translation(QyGeVector2d(0, 100));
  EXPECT_DOUBLE_EQ(QyGeMatrix2d::getMatrixAngle(move), M_PI / 4);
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

TEST(QyGeMatrix2d, InverseProductsAndTests) {
  for (int n = 0; n < 200; ++n) {
    QyGeMatrix2d a;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 3; ++j) a(i, j) = Random() * 3;
    const double det = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
    if (std::fabs(det) < 0.3) continue;
    const QyGeMatrix2d p = a * a.inverse();
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) ASSERT_NEAR(p(i, j), i == j ? 1.0 : 0.0, 1e-12);
    QyGeMatrix2d pre = a;
    pre.preMultBy(a.inverse());
    ASSERT_NEAR(pre(0, 2), 0.0, 1e-12);
  }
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
  EXPECT_EQ(QyGeMatrix2d::rotation(0.3).transpose()(0, 1), std::sin(0.3));
}

// The value types are one class for both families; these are the forms the desktop keeps.
TEST(QyGeValueTypes, DesktopFormsOfTheFamilyDifferences) {
  QyGeMatrix2d m = QyGeMatrix2d::rotation(0.5);
  const QyGeMatrix2d before = m;
  m.setToScaling(3, QyGePoint2d(1, 2));  // left without behaviour
  for (unsigned i = 0; i < 3; ++i)
    for (unsigned j = 0; j < 3; ++j) EXPECT_EQ(m(i, j), before(i, j));
  QyGeMatrix2d mirrored;
  mirrored.setToMirroring(QyGeLine2d(QyGePoint2d(0, 1), QyGePoint2d(1, 1)));
  EXPECT_TRUE(mirrored * QyGePoint2d(5, 3) == QyGePoint2d(5, -1));
  EXPECT_DOUBLE_EQ(QyGeMatrix2d::scaling(3).scale(), 3.0);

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
