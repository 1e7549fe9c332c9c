#include "geometry/curves/Matrix.h"
#include "geometry/curves/Polynomial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

std::vector<double> RootsOf(CPolynomial p) {
  std::vector<double> out;
  p.Roots(out);
  return out;
}

void ExpectRoots(const std::vector<double>& got, const std::vector<double>& want, double tol) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << "root " << i;
}

// Multiplies out lead * (x - r0)(x - r1)... into coefficients, constant first.
std::vector<double> FromRoots(const std::vector<double>& roots, double lead) {
  std::vector<double> c{lead};
  for (double r : roots) {
    std::vector<double> n(c.size() + 1, 0.0);
    for (size_t k = 0; k < c.size(); ++k) {
      n[k + 1] += c[k];
      n[k] -= r * c[k];
    }
    c = n;
  }
  return c;
}

CPolynomial Make(const std::vector<double>& c) {
  CPolynomial p(static_cast<int>(c.size()) - 1);
  for (size_t k = 0; k < c.size(); ++k) p.SetCoefficient(static_cast<int>(k), c[k]);
  return p;
}

// Newton polish of a root of the given coefficients in long double: an independent check that a
// reported value is a root of the polynomial that was actually built (not just of the intended
// one).
long double Polish(const std::vector<double>& c, long double x) {
  for (int it = 0; it < 50; ++it) {
    long double f = 0, d = 0;
    for (size_t k = c.size(); k-- > 0;) {
      d = d * x + f;
      f = f * x + c[k];
    }
    if (d == 0) break;
    const long double step = f / d;
    x -= step;
    if (std::fabs(static_cast<double>(step)) < 1e-18) break;
  }
  return x;
}

}  // namespace

TEST(PolynomialRoots, ClosedFormCases) {
  struct Case {
    std::vector<double> coefs;
    std::vector<double> roots;
  };
  const Case cases[] = {
      {{2, -3, 1}, {2, 1}},                // (x - 1)(x - 2), larger root first
      {{1, 0, 1}, {}},                     // x^2 + 1
      {{1, -2, 1}, {1}},                   // double root listed once
      {{6, -3, 1e-9}, {2}},                // trimmed to 6 - 3x
      {{-6, 11, -6, 1}, {3, 1, 2}},        // three real roots: largest, smallest, middle
      {{0, 1, 0, 1}, {0}},                 // x^3 + x: 0 although x^2 + 1 has no real root
      {{4, 0, -5, 0, 1}, {2, 1, -1, -2}},  // biquadratic
      {{1, 0, -2, 0, 1}, {1, 1, -1, -1}},  // (x^2 - 1)^2: double roots listed twice
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "degree " << c.coefs.size() - 1);
    CPolynomial p = Make(c.coefs);
    std::vector<double> out{99.0};
    EXPECT_EQ(p.Roots(out), !c.roots.empty());
    ExpectRoots(out, c.roots, 1e-9);
  }
}

TEST(PolynomialRoots, TrimmingChangesThePolynomial) {
  CPolynomial p(-6, 11, -6, 1, 1e-7);
  std::vector<double> out;
  EXPECT_TRUE(p.Roots(out));
  EXPECT_EQ(p.Degree(), 3);
  ExpectRoots(out, {3, 1, 2}, 1e-9);
  CPolynomial zero(0.0, 0.0, 1e-7);
  EXPECT_FALSE(zero.Roots(out));
  EXPECT_EQ(zero.Degree(), -1);
  EXPECT_TRUE(out.empty());
}

TEST(PolynomialRoots, ConstantAndHighDegreesHaveNoRoots) {
  CPolynomial constant(0);
  constant.SetCoefficient(0, 5.0);
  std::vector<double> out;
  EXPECT_FALSE(constant.Roots(out));
  CPolynomial quintic(5);
  quintic.SetCoefficient(5, 1.0);
  quintic.SetCoefficient(0, -1.0);
  EXPECT_FALSE(quintic.Roots(out));
  EXPECT_TRUE(out.empty());
}

// Random polynomials with separated real roots against the roots they were built from, each
// polished by long-double Newton on the built coefficients. The expected order is the one the
// closed forms produce: for a quadratic the root with +sqrt first (the larger one when the leading
// coefficient is positive); for a cubic the largest, the smallest, then the middle one; for a
// quartic with four real roots the pairing by the largest resolvent root, which lists them in
// decreasing order.
TEST(PolynomialRoots, RandomSeparatedRootsAgreeWithReference) {
  std::mt19937 gen(12345);
  std::uniform_real_distribution<double> root(-5.0, 5.0);
  std::uniform_real_distribution<double> lead(0.5, 3.0);
  for (int degree = 2; degree <= 4; ++degree) {
    for (int trial = 0; trial < 300; ++trial) {
      std::vector<double> roots;
      while (static_cast<int>(roots.size()) < degree) {
        const double r = root(gen);
        bool ok = std::fabs(r) >= 0.2;
        for (double q : roots) ok = ok && std::fabs(q - r) >= 0.5;
        if (ok) roots.push_back(r);
      }
      const double sign = (trial % 2) ? -1.0 : 1.0;
      const double a = sign * lead(gen);
      const std::vector<double> coefs = FromRoots(roots, a);
      std::vector<double> want;
      for (double r : roots) want.push_back(static_cast<double>(Polish(coefs, r)));
      std::sort(want.begin(), want.end(), std::greater<double>());
      if (degree == 2 && a < 0) std::swap(want[0], want[1]);
      if (degree == 3) want = {want[0], want[2], want[1]};
      SCOPED_TRACE(testing::Message() << "degree " << degree << " trial " << trial);
      ExpectRoots(RootsOf(Make(coefs)), want, 1e-8);
    }
  }
}

TEST(PolynomialRootsIn, BracketsRootsInsideTheInterval) {
  CPolynomial p(-2, 0, 1);
  std::vector<double> out;
  EXPECT_TRUE(p.RootsIn(out, 0, 3));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NEAR(out[0], std::sqrt(2.0), 1e-6);

  out.clear();
  EXPECT_TRUE(p.RootsIn(out, 2, 3));
  EXPECT_TRUE(out.empty());

  // The stationary root 0 ends one piece and starts the next: found by both.
  CPolynomial square(0, 0, 1);
  out.clear();
  EXPECT_TRUE(square.RootsIn(out, -1, 1));
  ExpectRoots(out, {0, 0}, 1e-12);

  // No stationary point: one bisection over the whole interval.
  CPolynomial cubic(0, 1, 0, 1);
  out.clear();
  EXPECT_TRUE(cubic.RootsIn(out, -1, 2));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NEAR(out[0], 0.0, 1e-6);

  // Roots are appended, in increasing order of the monotone pieces.
  CPolynomial three(-6, 11, -6, 1);
  out.assign(1, 42.0);
  EXPECT_TRUE(three.RootsIn(out, 0, 4));
  ExpectRoots(out, {42, 1, 2, 3}, 1e-6);
}

TEST(PolynomialRootsIn, DegenerateIntervalsAndConstants) {
  CPolynomial line(-1, 1, 0);
  line.SetDegree(1);
  std::vector<double> out;
  // Narrower than the halving threshold with a sign change: the midpoint stands for the root.
  EXPECT_TRUE(line.RootsIn(out, 1 - 1e-7, 1 + 1e-7));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NEAR(out[0], 1.0, 1e-7);
  out.clear();
  EXPECT_FALSE(line.RootsIn(out, 3, 2));  // reversed, no sign change
  CPolynomial constant(0);
  EXPECT_FALSE(constant.RootsIn(out, -1, 1));
  CPolynomial none(-1);
  EXPECT_FALSE(none.RootsIn(out, -1, 1));
  EXPECT_TRUE(out.empty());
}

TEST(PolynomialAlgebra, DegreeDerivativeAndProducts) {
  CPolynomial q(1, 2, 3);
  q.SetDegree(4);
  EXPECT_EQ(q.Count(), 5);
  EXPECT_EQ(q.Coefficient(2), 3.0);
  EXPECT_EQ(q.Coefficient(3), 0.0);
  EXPECT_EQ(q.Coefficient(4), 0.0);
  q.SetDegree(1);
  EXPECT_EQ(q.Count(), 2);
  q.SetDegree(2);
  EXPECT_EQ(q.Coefficient(2), 0.0);  // cleared when the degree went down

  CPolynomial none(-1);
  none.SetDegree(0);
  EXPECT_EQ(none.Count(), 1);
  EXPECT_EQ(none.Evaluate(3.0), 0.0);

  CPolynomial a(1, 1, 0);
  a.SetDegree(1);
  CPolynomial b(1, -1, 0);
  b.SetDegree(1);
  a *= b;
  EXPECT_EQ(a, CPolynomial(1, 0, -1));
  EXPECT_EQ(a.Count(), 3);
  a *= 2.0;
  EXPECT_EQ(a, CPolynomial(2, 0, -2));
  EXPECT_NE(a, CPolynomial(2, 0, -2, 0));
  a *= CPolynomial(-1);
  EXPECT_EQ(a.Count(), 0);

  CPolynomial cubic(5, 4, 3, 2);
  CPolynomial* d = cubic.Derivative();
  EXPECT_EQ(*d, CPolynomial(4, 6, 6));
  delete d;
  EXPECT_DOUBLE_EQ(cubic.Evaluate(2.0), 5 + 8 + 12 + 16);

  CPolynomial copy(0);
  copy = cubic;
  EXPECT_EQ(copy, cubic);
  copy = copy;
  EXPECT_EQ(copy, cubic);
}

TEST(DenseMatrix, FilledOnConstruction) {
  CMatrix m(2, 3, 0.0);
  EXPECT_EQ(m.Rows(), 2);
  EXPECT_EQ(m.Columns(), 3);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(m.At(r, c), 0.0);
  CMatrix f(3, 2, 1.5);
  f.At(2, 1) = 4.0;
  EXPECT_EQ(f.Values()[5], 4.0);
  EXPECT_EQ(f.At(1, 0), 1.5);
}
