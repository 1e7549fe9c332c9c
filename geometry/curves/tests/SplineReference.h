#pragma once
// Independent references for the spline tests: B-spline evaluation by the plain Cox-de Boor
// recursion over a full knot vector (with the quotient rule for rational curves), and cubic
// spline interpolation by the classic second-derivative (moment) equations. They share no code
// with the library.
#include <array>
#include <cmath>
#include <vector>

namespace splineref {

using Vec3 = std::array<double, 3>;

struct Spline {
  int p = 3;
  std::vector<double> U;  // full knot vector, size n + p + 1
  std::vector<Vec3> P;    // Cartesian control points
  std::vector<double> W;  // weights (empty: all 1)
  double Start() const { return U[p]; }
  double End() const { return U[P.size()]; }
};

// The span index k with U[k] <= t < U[k + 1], the last non-empty one at the end of the domain.
inline int SpanOf(const Spline& s, double t) {
  const int n = static_cast<int>(s.P.size());
  int k = s.p;
  for (int i = s.p; i < n; ++i) {
    if (s.U[i] < s.U[i + 1] && s.U[i] <= t) k = i;
  }
  return k;
}

// N_{i,q}(t) and its derivatives of order d (0..2), by recursion; deg-0 functions are the
// indicator of the span that holds t (span k).
inline double Basis(const Spline& s, int i, int q, double t, int d, int k) {
  const std::vector<double>& U = s.U;
  if (q == 0) return d == 0 && i == k ? 1.0 : 0.0;
  double v = 0.0;
  const double a = U[i + q] - U[i];
  const double b = U[i + q + 1] - U[i + 1];
  if (d == 0) {
    if (a != 0.0) v += (t - U[i]) / a * Basis(s, i, q - 1, t, 0, k);
    if (b != 0.0) v += (U[i + q + 1] - t) / b * Basis(s, i + 1, q - 1, t, 0, k);
  } else {
    if (a != 0.0) v += q / a * Basis(s, i, q - 1, t, d - 1, k);
    if (b != 0.0) v -= q / b * Basis(s, i + 1, q - 1, t, d - 1, k);
  }
  return v;
}

// Point and the first two derivatives.
inline void Eval(const Spline& s, double t, Vec3 out[3]) {
  const int n = static_cast<int>(s.P.size());
  const int k = SpanOf(s, t);
  Vec3 A[3] = {};
  double w[3] = {0, 0, 0};
  for (int i = 0; i < n; ++i) {
    for (int d = 0; d < 3; ++d) {
      const double N = Basis(s, i, s.p, t, d, k);
      if (N == 0.0) continue;
      const double wi = s.W.empty() ? 1.0 : s.W[i];
      for (int c = 0; c < 3; ++c) A[d][c] += N * wi * s.P[i][c];
      w[d] += N * wi;
    }
  }
  for (int c = 0; c < 3; ++c) {
    const double C0 = A[0][c] / w[0];
    const double C1 = (A[1][c] - w[1] * C0) / w[0];
    const double C2 = (A[2][c] - 2.0 * w[1] * C1 - w[2] * C0) / w[0];
    out[0][c] = C0;
    out[1][c] = C1;
    out[2][c] = C2;
  }
}

// Natural (no tangent given) or clamped cubic spline through y at the strictly increasing
// parameters x, one coordinate; evaluated at t.
struct Cubic {
  std::vector<double> x, y, M;
  Cubic(const std::vector<double>& xs, const std::vector<double>& ys, const double* d0,
        const double* d1)
      : x(xs), y(ys), M(xs.size(), 0.0) {
    const int m = static_cast<int>(x.size());
    std::vector<double> a(m, 0.0), b(m, 0.0), c(m, 0.0), r(m, 0.0);
    for (int i = 1; i < m - 1; ++i) {
      const double h0 = x[i] - x[i - 1], h1 = x[i + 1] - x[i];
      a[i] = h0;
      b[i] = 2.0 * (h0 + h1);
      c[i] = h1;
      r[i] = 6.0 * ((y[i + 1] - y[i]) / h1 - (y[i] - y[i - 1]) / h0);
    }
    const double hs = x[1] - x[0], he = x[m - 1] - x[m - 2];
    if (d0 != nullptr) {
      b[0] = 2.0 * hs;
      c[0] = hs;
      r[0] = 6.0 * ((y[1] - y[0]) / hs - *d0);
    } else {
      b[0] = 1.0;
    }
    if (d1 != nullptr) {
      a[m - 1] = he;
      b[m - 1] = 2.0 * he;
      r[m - 1] = 6.0 * (*d1 - (y[m - 1] - y[m - 2]) / he);
    } else {
      b[m - 1] = 1.0;
    }
    // Thomas algorithm.
    for (int i = 1; i < m; ++i) {
      const double f = a[i] / b[i - 1];
      b[i] -= f * c[i - 1];
      r[i] -= f * r[i - 1];
    }
    M[m - 1] = r[m - 1] / b[m - 1];
    for (int i = m - 2; i >= 0; --i) M[i] = (r[i] - c[i] * M[i + 1]) / b[i];
  }
  double operator()(double t) const {
    int i = 0;
    while (i + 2 < static_cast<int>(x.size()) && t > x[i + 1]) ++i;
    const double h = x[i + 1] - x[i];
    const double A = (x[i + 1] - t) / h, B = (t - x[i]) / h;
    return A * y[i] + B * y[i + 1] +
           ((A * A * A - A) * M[i] + (B * B * B - B) * M[i + 1]) * h * h / 6.0;
  }
};

}  // namespace splineref
