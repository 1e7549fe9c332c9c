#include "platform/server/KvOrient2d.h"

#include <cfloat>
#include <cmath>

namespace {

// Error bound of the plain evaluation relative to |detleft| + |detright|
// (3 + 16 eps) eps, eps being half the unit in the last place of 1.
constexpr double kEps = DBL_EPSILON / 2;
constexpr double kBoundA = (3.0 + 16.0 * kEps) * kEps;

// s + t exactly as hi + lo.
inline void TwoSum(double a, double b, double& hi, double& lo) {
  hi = a + b;
  const double bv = hi - a;
  const double av = hi - bv;
  lo = (a - av) + (b - bv);
}

// a * b exactly as hi + lo (fma is exact, whatever the hardware).
inline void TwoProduct(double a, double b, double& hi, double& lo) {
  hi = a * b;
  lo = std::fma(a, b, -hi);
}

// Adds one value to a nonoverlapping expansion of increasing magnitude, in place.
// The expansion grows by one component.
inline int GrowExpansion(double* e, int n, double b) {
  double q = b;
  for (int i = 0; i < n; ++i) {
    double hi, lo;
    TwoSum(q, e[i], hi, lo);
    e[i] = lo;
    q = hi;
  }
  e[n] = q;
  return n + 1;
}

double ExactOrient(double ax, double ay, double bx, double by, double cx, double cy) {
  // det = ax*by - ax*cy - cx*by - ay*bx + ay*cx + cy*bx, every product split exactly.
  const double f[6][2] = {{ax, by}, {-ax, cy}, {-cx, by}, {-ay, bx}, {ay, cx}, {cy, bx}};
  double e[12];
  int n = 0;
  for (const auto& p : f) {
    double hi, lo;
    TwoProduct(p[0], p[1], hi, lo);
    n = GrowExpansion(e, n, lo);
    n = GrowExpansion(e, n, hi);
  }
  // The components do not overlap and grow in magnitude: the last nonzero one
  // carries the sign of the sum.
  for (int i = n - 1; i >= 0; --i) {
    if (e[i] != 0.0) return e[i];
  }
  return 0.0;
}

}  // namespace

namespace KvT {

double Orient2d(double ax, double ay, double bx, double by, double cx, double cy) {
  const double detleft = (ax - cx) * (by - cy);
  const double detright = (ay - cy) * (bx - cx);
  const double det = detleft - detright;
  double detsum;
  if (detleft > 0.0) {
    if (detright <= 0.0) return det;
    detsum = detleft + detright;
  } else if (detleft < 0.0) {
    if (detright >= 0.0) return det;
    detsum = -detleft - detright;
  } else {
    return det;
  }
  const double bound = kBoundA * detsum;
  if (det >= bound || -det >= bound) return det;
  return ExactOrient(ax, ay, bx, by, cx, cy);
}

}  // namespace KvT
