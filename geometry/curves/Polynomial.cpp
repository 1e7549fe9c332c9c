/*
 * Finds real roots of polynomials, by closed forms up to degree four or by bisection inside an
 * interval for any degree. Roots trims the leading coefficients and picks a solver by degree; the
 * quartic solver relies on the cubic one, which falls back to the quadratic when zero is a root.
 * RootsIn instead recurses through derivatives, whose roots split the interval into pieces for
 * Bisect. m_count alone says which coefficients are live, since the buffer may be longer after the
 * degree drops, and a count of 0 is the empty polynomial of degree -1.
 */
#include "geometry/curves/Polynomial.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSmall = 1e-6;  // coefficient, discriminant and root-coincidence threshold

// A slope within the threshold counts as a constant and adds no root.
void LinearRoots(double c0, double c1, std::vector<double>& out) {
  if (std::fabs(c1) <= kSmall) return;
  out.push_back(-c0 / c1);
}

void QuadraticRoots(double c0, double c1, double c2, std::vector<double>& out) {
  if (std::fabs(c2) <= kSmall) {
    LinearRoots(c0, c1, out);
    return;
  }
  double disc = c1 * c1 - 4.0 * c2 * c0;
  // Rounding can turn a double root into a tiny positive or negative discriminant; zeroing it
  // lists the root once instead of as a close pair or not at all.
  if (std::fabs(disc) < kSmall) disc = 0.0;
  if (disc > 0.0) {
    const double s = std::sqrt(disc);
    out.push_back((s - c1) / (2.0 * c2));
    out.push_back((-c1 - s) / (2.0 * c2));
  } else if (disc == 0.0) {
    out.push_back(-c1 / (2.0 * c2));
  }
}

// Appends 0 unless a root listed from index `from` on already lies within the threshold of it.
void AppendZeroRoot(std::vector<double>& out, size_t from) {
  for (size_t i = from; i < out.size(); ++i)
    if (std::fabs(out[i]) <= kSmall) return;
  out.push_back(0.0);
}

// Expects c3 to be clearly nonzero, as it divides by it. Roots ensures this by trimming, and the
// quartic's resolvent passes 1.
void CubicRoots(double c0, double c1, double c2, double c3, std::vector<double>& out) {
  const size_t first = out.size();
  // Zero is a root here, so x is divided out: x^3 - x leaves x^2 - 1, giving 1 and -1, and then 0
  // is added.
  if (std::fabs(c0) <= kSmall) {
    QuadraticRoots(c1, c2, c3, out);
    AppendZeroRoot(out, first);
    return;
  }
  const double A = c2 / c3, B = c1 / c3, C = c0 / c3;
  // Substituting x = t - A/3 removes the square term and leaves t^3 + p t + q. The sign of D then
  // tells one real root (positive), three distinct ones (negative) or a repeated one (zero).
  const double p = (3.0 * B - A * A) / 3.0;
  const double q = (2.0 * A * A * A - 9.0 * A * B + 27.0 * C) / 27.0;
  double D = p * p * p / 27.0 + q * q / 4.0;
  if (std::fabs(D) <= kSmall) D = 0.0;
  if (D > 0.0) {
    const double s = std::sqrt(D);
    out.push_back(std::cbrt(s - q / 2.0) + std::cbrt(-q / 2.0 - s) - A / 3.0);
  } else if (D < 0.0) {
    // D below zero forces p below zero, so the square root is real. For x^3 - 6x^2 + 11x - 6, p =
    // -1 and q = 0 give an angle f / 3 of 30 degrees and the roots 3, 1 and 2, in that order.
    const double h = std::sqrt(-p / 3.0);
    const double f = std::atan2(std::sqrt(-D), -q / 2.0);
    const double c = std::cos(f / 3.0), s = std::sin(f / 3.0);
    const double r3 = std::sqrt(3.0);
    out.push_back(2.0 * h * c - A / 3.0);
    out.push_back(-A / 3.0 - h * (c + r3 * s));
    out.push_back(-A / 3.0 - h * (c - r3 * s));
  } else {
    // The simple root comes first, then the double one: x^3 - 3x + 2 gives u = -1 and the roots -2
    // and 1. A triple root makes u zero and is listed twice.
    const double u = -std::cbrt(q / 2.0);
    out.push_back(2.0 * u - A / 3.0);
    out.push_back(-u - A / 3.0);
  }
}

// Ferrari's method: a real root of a resolvent cubic splits the quartic into two quadratics. The
// result only says whether the resolvent gave a root; whether the quartic has real roots shows in
// out.
bool QuarticRoots(double c0, double c1, double c2, double c3, double c4, std::vector<double>& out) {
  const size_t first = out.size();
  if (std::fabs(c0) <= kSmall) {
    CubicRoots(c1, c2, c3, c4, out);
    AppendZeroRoot(out, first);
    return true;
  }
  const double d = c3 / c4, c = c2 / c4, b = c1 / c4, a = c0 / c4;
  // The resolvent's roots are helper values, so they are kept apart from out.
  std::vector<double> resolvent;
  CubicRoots(4.0 * a * c - a * d * d - b * b, b * d - 4.0 * a, -c, 1.0, resolvent);
  if (resolvent.empty()) return false;
  const double y = resolvent[0];
  double g = d * d / 4.0 - c + y;
  if (std::fabs(g) <= kSmall) g = 0.0;
  if (g > 0.0) {
    const double R = std::sqrt(g);
    // For x^4 - 5x^2 + 4 the resolvent gives y = 4, hence g = 9, R = 3 and t = 0. E1 and E2 are
    // both 1, which yields 2 and 1, then -1 and -2.
    const double t = (4.0 * d * c - 8.0 * b - d * d * d) / (4.0 * R);
    double E1 = 3.0 * d * d / 4.0 - R * R - 2.0 * c + t;
    double E2 = 3.0 * d * d / 4.0 - R * R - 2.0 * c - t;
    if (std::fabs(E1) <= kSmall) E1 = 0.0;
    if (std::fabs(E2) <= kSmall) E2 = 0.0;
    if (E1 >= 0.0) {
      const double e = std::sqrt(E1);
      out.push_back(-d / 4.0 + (R + e) / 2.0);
      out.push_back(-d / 4.0 + (R - e) / 2.0);
    }
    if (E2 >= 0.0) {
      const double e = std::sqrt(E2);
      out.push_back(-d / 4.0 + (e - R) / 2.0);
      out.push_back(-d / 4.0 - (R + e) / 2.0);
    }
  } else if (g == 0.0) {
    // R is zero here and t cannot be formed by dividing by it, so y supplies the split. For x^4 -
    // 1, y = 0 and F = 4 give the values 4 and -4; the first yields 1 and -1, the second is
    // skipped.
    const double F = y * y - 4.0 * a;
    if (F < -kSmall) return true;
    const double r = std::sqrt(std::max(F, 0.0));
    const double H = 3.0 * d * d / 4.0 - 2.0 * c;
    for (double v : {H + 2.0 * r, H - 2.0 * r}) {
      if (v < -kSmall) continue;
      const double e = std::sqrt(std::max(v, 0.0));
      if (e != 0.0) {
        out.push_back(e / 2.0 - d / 4.0);
        out.push_back(-d / 4.0 - e / 2.0);
      } else {
        out.push_back(-d / 4.0);
      }
    }
  }
  return true;
}

}  // namespace

// A negative degree leaves no buffer and a count of 0; otherwise all coefficients start at zero.
CPolynomial::CPolynomial(int degree) {
  if (degree < 0) return;
  m_count = degree + 1;
  m_coefs = new double[m_count]();
}

CPolynomial::CPolynomial(double c0, double c1, double c2) : CPolynomial(2) {
  m_coefs[0] = c0;
  m_coefs[1] = c1;
  m_coefs[2] = c2;
}

CPolynomial::CPolynomial(double c0, double c1, double c2, double c3) : CPolynomial(3) {
  m_coefs[0] = c0;
  m_coefs[1] = c1;
  m_coefs[2] = c2;
  m_coefs[3] = c3;
}

CPolynomial::CPolynomial(double c0, double c1, double c2, double c3, double c4) : CPolynomial(4) {
  m_coefs[0] = c0;
  m_coefs[1] = c1;
  m_coefs[2] = c2;
  m_coefs[3] = c3;
  m_coefs[4] = c4;
}

CPolynomial::CPolynomial(const CPolynomial& other) : CPolynomial(other.m_count - 1) {
  std::copy(other.m_coefs, other.m_coefs + other.m_count, m_coefs);
}

CPolynomial::~CPolynomial() { delete[] m_coefs; }

double CPolynomial::Evaluate(double x) const {
  if (m_count <= 0) return 0.0;
  double v = m_coefs[m_count - 1];
  for (int k = m_count - 2; k >= 0; --k) v = v * x + m_coefs[k];
  return v;
}

void CPolynomial::SetDegree(int n) {
  if (n < -1) n = -1;
  const int degree = m_count - 1;
  if (n < degree) {
    // Cleared because raising the degree from -1 to 0 reuses this buffer as it stands.
    for (int k = n + 1; k < m_count; ++k) m_coefs[k] = 0.0;
    m_count = n + 1;
    return;
  }
  // Only an unchanged degree of -1 or 0, or a step from -1 to 0, gets here, so one slot is enough.
  if (n <= 0) {
    // The buffer of a polynomial that never had coefficients must exist before it is read.
    if (n == 0 && m_coefs == nullptr) m_coefs = new double[1]();
    m_count = n + 1;
    return;
  }
  double* coefs = new double[n + 1]();
  for (int k = 0; k < m_count; ++k) coefs[k] = m_coefs[k];
  delete[] m_coefs;
  m_coefs = coefs;
  m_count = n + 1;
}

CPolynomial* CPolynomial::Derivative() const {
  // The derivative of a constant is the empty polynomial, not a constant 0.
  if (m_count <= 1) return new CPolynomial(-1);
  CPolynomial* d = new CPolynomial(m_count - 2);
  for (int k = 1; k < m_count; ++k) d->m_coefs[k - 1] = k * m_coefs[k];
  return d;
}

void CPolynomial::Trim() {
  while (m_count > 0 && std::fabs(m_coefs[m_count - 1]) <= kSmall) --m_count;
}

// Answers false for constants, for degrees above four and when no real root exists. Trimming first
// keeps the solvers from dividing by a tiny leading coefficient: 1e-7 x^2 + 2x - 4 is solved as
// linear and gives 2.
bool CPolynomial::Roots(std::vector<double>& out) {
  out.clear();
  Trim();
  const double* c = m_coefs;
  switch (m_count - 1) {
    case 1:
      LinearRoots(c[0], c[1], out);
      break;
    case 2:
      QuadraticRoots(c[0], c[1], c[2], out);
      break;
    case 3:
      CubicRoots(c[0], c[1], c[2], c[3], out);
      break;
    case 4:
      QuarticRoots(c[0], c[1], c[2], c[3], c[4], out);
      break;
    default:
      return false;
  }
  return !out.empty();
}

// Needs a near-zero value at an end or opposite signs at the two ends. A curve that only touches
// zero in between is not found, which is why RootsIn makes stationary points interval ends.
bool CPolynomial::Bisect(double a, double b, double* root) const {
  double fa = Evaluate(a);
  const double fb = Evaluate(b);
  if (std::fabs(fa) <= kSmall) {
    *root = a;
    return true;
  }
  if (std::fabs(fb) <= kSmall) {
    *root = b;
    return true;
  }
  if (fa * fb > 0.0) return false;
  // Halvings that bring the interval under 1e-6. An interval already that narrow (or empty,
  // or not a number) makes none, and its midpoint stands for the root it brackets.
  const double halvings = std::ceil((std::log(b - a) + 6.0 * std::log(10.0)) / std::log(2.0));
  int n = 0;
  // The cap keeps an infinite value from being converted to int.
  if (halvings > 0.0) n = halvings < 2100.0 ? static_cast<int>(halvings) : 2100;
  double m = 0.5 * (a + b);
  for (int i = 0; i < n; ++i) {
    m = 0.5 * (a + b);
    const double fm = Evaluate(m);
    if (std::fabs(fm) <= kSmall) break;
    // Opposite signs at a and m put the root in the left half. Otherwise a moves up, and fa must
    // follow it to keep the sign test valid.
    if (fm * fa < 0.0) {
      b = m;
    } else {
      a = m;
      fa = fm;
    }
  }
  *root = m;
  return true;
}

// Between neighbouring stationary points the polynomial is monotonic, so each piece holds at most
// one root. For x^2 - 4 on [-3, 3] the derivative gives 0, and the pieces [-3, 0] and [0, 3] give
// about -2 and 2. A root at a stationary point can be appended twice, once from each side.
bool CPolynomial::RootsIn(std::vector<double>& out, double a, double b) const {
  const int degree = m_count - 1;
  double root = 0.0;
  if (degree < 1) return false;  // a constant has no isolated roots
  if (degree == 1) {
    const bool found = Bisect(a, b, &root);
    if (found) out.push_back(root);
    return found;
  }
  CPolynomial* derivative = Derivative();
  std::vector<double> stationary;
  // The return value can be ignored, as an empty list already says that the interval needs no
  // splitting.
  derivative->RootsIn(stationary, a, b);
  delete derivative;
  if (!stationary.empty()) {
    if (Bisect(a, stationary[0], &root)) out.push_back(root);
    for (size_t i = 0; i + 1 < stationary.size(); ++i)
      if (Bisect(stationary[i], stationary[i + 1], &root)) out.push_back(root);
    a = stationary.back();
  }
  if (Bisect(a, b, &root)) out.push_back(root);
  // From degree two on the answer is true even if nothing was appended; out tells whether roots
  // were found.
  return true;
}

// Compares exactly, without a tolerance, and a coefficient that is not a number makes the
// polynomials unequal.
bool CPolynomial::operator==(const CPolynomial& other) const {
  if (m_count != other.m_count) return false;
  for (int k = 0; k < m_count; ++k)
    if (!(m_coefs[k] == other.m_coefs[k])) return false;
  return true;
}

CPolynomial& CPolynomial::operator=(const CPolynomial& other) {
  if (this == &other) return *this;
  // Allocated before the old buffer is released, so a failed allocation leaves this polynomial
  // intact.
  double* coefs = other.m_count > 0 ? new double[other.m_count] : nullptr;
  std::copy(other.m_coefs, other.m_coefs + other.m_count, coefs);
  delete[] m_coefs;
  m_coefs = coefs;
  m_count = other.m_count;
  return *this;
}

CPolynomial& CPolynomial::operator*=(double f) {
  for (int k = 0; k < m_count; ++k) m_coefs[k] *= f;
  return *this;
}

CPolynomial& CPolynomial::operator*=(const CPolynomial& other) {
  if (m_count <= 0 || other.m_count <= 0) {
    m_count = 0;
    return *this;
  }
  const int count = m_count + other.m_count - 1;
  // Products collect in a fresh buffer because the old coefficients are read until the end, which
  // also lets a polynomial be multiplied by itself. (1 + x)(2 + 3x) has 2 + 2 - 1 = 3
  // coefficients: 2, 5 and 3.
  double* coefs = new double[count]();
  for (int i = 0; i < m_count; ++i)
    for (int j = 0; j < other.m_count; ++j) coefs[i + j] += m_coefs[i] * other.m_coefs[j];
  delete[] m_coefs;
  m_coefs = coefs;
  m_count = count;
  return *this;
}
