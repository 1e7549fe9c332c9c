/*
 * Checks the solvers for banded, full and bordered square matrices, first on small systems with
 * known answers and then on random ones compared with a dense elimination that pivots. Entries are
 * written through Element, and a solve then replaces the right-hand side with the solution. The
 * first solve also factorises the matrix, and later solves reuse that result. The random systems
 * are diagonally dominant, which keeps the pivots away from zero.
 */
#include "geometry/curves/AugmentedArray.h"
#include "geometry/curves/BandedArray.h"
#include "geometry/curves/FullSqArray.h"
#include "geometry/curves/PointArray.h"
#include "geometry/curves/RealArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

CRealArray Reals(std::initializer_list<double> values) {
  CRealArray a;
  for (double v : values) a.Append(v);
  return a;
}

// Gaussian elimination with partial pivoting on a dense copy: the reference solution.
std::vector<double> Reference(std::vector<std::vector<double>> a, std::vector<double> b) {
  const size_t n = b.size();
  for (size_t c = 0; c < n; ++c) {
    size_t p = c;
    for (size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    // The right-hand side must be swapped together with the rows, or the equations no longer
    // match.
    std::swap(a[c], a[p]);
    std::swap(b[c], b[p]);
    for (size_t r = c + 1; r < n; ++r) {
      const double f = a[r][c] / a[c][c];
      for (size_t k = c; k < n; ++k) a[r][k] -= f * a[c][k];
      b[r] -= f * b[c];
    }
  }
  std::vector<double> x(n);
  // The index is unsigned, so it is tested before the decrement; the body runs from n - 1 down to
  // 0 and an empty system is skipped.
  for (size_t i = n; i-- > 0;) {
    double s = b[i];
    for (size_t k = i + 1; k < n; ++k) s -= a[i][k] * x[k];
    x[i] = s / a[i][i];
  }
  return x;
}

}  // namespace

TEST(SquareMatrix, BandedTridiagonalExample) {
  GeoStatus st = -1;
  CBandedArray m(3, 1, &st);
  ASSERT_EQ(st, kGeoOk);
  for (int32_t i = 0; i < 3; ++i) {
    m.Element(i, i) = 4;
    if (i > 0) m.Element(i, i - 1) = 1;
    if (i < 2) m.Element(i, i + 1) = 1;
  }
  EXPECT_EQ(m.Element(0, 2), 0.0);  // outside the band
  m.Element(0, 2) = 5.0;            // a stray write is not kept
  EXPECT_EQ(m.Element(0, 2), 0.0);
  // These are the row sums 4 + 1, 1 + 4 + 1 and 1 + 4, so the solution is all ones.
  CRealArray rhs = Reals({5, 6, 5});
  EXPECT_EQ(m.SolveReals(rhs), kGeoOk);
  for (int32_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(rhs[i], 1.0);
  EXPECT_TRUE(m.IsFactorised());
  EXPECT_EQ(m.Factorise(), kGeoOk);  // the flag: nothing happens

  // Solved with the factors already in place. The x values repeat the system above and the y
  // values double it, giving 1 and 2.
  CPointArray pts;
  pts.Append(C3Point(5, 10, 0));
  pts.Append(C3Point(6, 12, 0));
  pts.Append(C3Point(5, 10, 1));
  EXPECT_EQ(m.SolvePoints(pts), kGeoOk);
  EXPECT_DOUBLE_EQ(pts.GetPoint(1).x, 1.0);
  EXPECT_DOUBLE_EQ(pts.GetPoint(1).y, 2.0);

  // Two values for a system of size three are refused.
  CRealArray shortRhs = Reals({1, 2});
  EXPECT_EQ(m.SolveReals(shortRhs), kGeoNotAvailable);
}

TEST(SquareMatrix, FullMatrixWrapsAndRefusesZeroPivot) {
  GeoStatus st = -1;
  // This matrix can be inverted, but its first pivot is zero and rows are not exchanged, so both
  // factorising and solving are refused.
  CFullSqArray swap(2, &st);
  swap.Element(0, 1) = 1;
  swap.Element(1, 0) = 1;
  EXPECT_EQ(swap.Factorise(), kGeoNotAvailable);
  CRealArray rhs = Reals({1, 2});
  EXPECT_EQ(swap.SolveReals(rhs), kGeoNotAvailable);

  CFullSqArray m(3, &st);
  // Indices wrap modulo the size: column -1 is column 2, and row 3 is row 0.
  m.Element(0, -1) = 7;
  EXPECT_EQ(m.Element(0, 2), 7.0);
  EXPECT_EQ(m.Element(3, 0), m.Element(0, 0));
}

TEST(SquareMatrix, WideBandIsFull) {
  GeoStatus st = -1;
  CBandedArray m(3, 5, &st);
  // The half bandwidth is cut to size - 1, here from 5 to 2, which already covers every entry.
  EXPECT_EQ(m.HalfBandwidth(), 2);
  m.Element(0, 2) = 3;
  EXPECT_EQ(m.Element(0, 2), 3.0);
}

// Random diagonally dominant systems: banded and cyclic (bordered) solves against a pivoting
// reference.
TEST(SquareMatrix, BandedAndBorderedSolvesAgreeWithReference) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> off(-1.0, 1.0);
  for (int trial = 0; trial < 20; ++trial) {
    const int32_t n = 4 + trial % 7;
    const int32_t w = 1 + trial % 3 < n ? 1 + trial % 3 : n - 1;
    std::vector<std::vector<double>> dense(n, std::vector<double>(n, 0.0));
    GeoStatus st = -1;
    CBandedArray band(n, w, &st);
    ASSERT_EQ(st, kGeoOk);
    for (int32_t i = 0; i < n; ++i)
      for (int32_t j = std::max(0, i - w); j <= std::min(n - 1, i + w); ++j) {
        // A row has at most 2w other entries, each of magnitude at most 1, so a diagonal of 3w + 1
        // always dominates.
        const double v = i == j ? 3.0 * w + 1.0 : off(gen);
        band.Element(i, j) = v;
        dense[i][j] = v;
      }
    std::vector<double> b(n);
    CRealArray rhs;
    for (int32_t i = 0; i < n; ++i) {
      b[i] = off(gen) * 10;
      rhs.Append(b[i]);
    }
    ASSERT_EQ(band.SolveReals(rhs), kGeoOk);
    const std::vector<double> want = Reference(dense, b);
    for (int32_t i = 0; i < n; ++i) EXPECT_NEAR(rhs[i], want[i], 1e-12) << "banded trial " << trial;
  }

  // Cyclic tridiagonal of size m: a tridiagonal core of size m - 1 bordered by one row and one
  // column; the corners are filled through the wrapping element operation.
  for (int32_t m = 4; m <= 9; ++m) {
    GeoStatus st = -1;
    // The bordered matrix receives a pointer to this local object, so the core is declared first
    // and outlives it.
    CBandedArray core(m - 1, 1, &st);
    CAugmentedArray cyclic(&core, 1, &st);
    ASSERT_EQ(st, kGeoOk);
    ASSERT_EQ(cyclic.Size(), m);
    std::vector<std::vector<double>> dense(m, std::vector<double>(m, 0.0));
    for (int32_t i = 0; i < m; ++i) {
      const double a = off(gen), c = off(gen);
      // In row 0 the column -1 wraps to m - 1, and in the last row i + 1 wraps to 0; these are the
      // two corners. The dense copy adds m before the modulo because % keeps a negative sign.
      cyclic.Element(i, i - 1) = a;
      cyclic.Element(i, i) = 4.0;
      cyclic.Element(i, i + 1) = c;
      dense[i][(i + m - 1) % m] = a;
      dense[i][i] = 4.0;
      dense[i][(i + 1) % m] = c;
    }
    std::vector<double> b(m);
    CPointArray rhs;
    for (int32_t i = 0; i < m; ++i) {
      b[i] = off(gen);
      // The three coordinates are 1, 2 and -1 times one right-hand side, so by linearity a single
      // reference solution checks them all.
      rhs.Append(C3Point(b[i], 2 * b[i], -b[i]));
    }
    ASSERT_EQ(cyclic.SolvePoints(rhs), kGeoOk);
    const std::vector<double> want = Reference(dense, b);
    for (int32_t i = 0; i < m; ++i) {
      EXPECT_NEAR(rhs.GetPoint(i).x, want[i], 1e-12) << "cyclic size " << m;
      EXPECT_NEAR(rhs.GetPoint(i).y, 2 * want[i], 1e-12);
      EXPECT_NEAR(rhs.GetPoint(i).z, -want[i], 1e-12);
    }
  }
}
