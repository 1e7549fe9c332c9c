#pragma once
// Test curves shared by the NURBS tests: definitions, the library curve of a definition and the
// independent reference spline of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/curves/NURBS.h"
#include "geometry/curves/tests/SplineReference.h"

namespace nurbscases {

using splineref::Vec3;

struct Definition {
  const char* name;
  int p;
  std::vector<double> knots;  // stored knots k[0..n-1] then the end knot k[0] + L
  std::vector<Vec3> points;
  std::vector<double> weights;
};

// The reference spline of a definition: the full knot sequence knot(i) = k[i mod n] + (i div n) L
// from knot(-p) for a periodic vector, from knot(0) for a clamped one.
inline splineref::Spline ReferenceOf(const Definition& d) {
  const int n = static_cast<int>(d.points.size());
  const double L = d.knots[n] - d.knots[0];
  const bool periodic = d.knots[d.p] != d.knots[0];
  auto knot = [&](int i) {
    const int q = static_cast<int>(std::floor(static_cast<double>(i) / n));
    return d.knots[i - q * n] + q * L;
  };
  splineref::Spline s;
  s.p = d.p;
  const int off = periodic ? -d.p : 0;
  const int count = n - off;
  for (int i = 0; i <= count + d.p; ++i) s.U.push_back(knot(i + off));
  for (int i = 0; i < count; ++i) {
    const int j = ((i + off) % n + n) % n;
    s.P.push_back(d.points[j]);
    if (!d.weights.empty()) s.W.push_back(d.weights[j]);
  }
  return s;
}

inline std::unique_ptr<CNURBS> Make(const Definition& d) {
  CRealArray knots;
  for (double k : d.knots) knots.Append(k);
  CPointArray points;
  for (const Vec3& p : d.points) points.Append(C3Point(p[0], p[1], p[2]));
  CRealArray weights;
  for (double w : d.weights) weights.Append(w);
  CNURBS* out = nullptr;
  const GeoStatus st = CNURBS::FromDefinition(d.p, knots, points, &weights, &out);
  EXPECT_EQ(st, kGeoOk) << d.name;
  return std::unique_ptr<CNURBS>(out);
}

inline const std::vector<Definition>& Cases() {
  static const std::vector<Definition> cases = {
      {"clamped cubic, uneven knots",
       3,
       {0, 0, 0, 0, 0.7, 1.1, 2.5, 4},
       {{0, 0, 0}, {1, 2, 0.5}, {2.5, 2.2, 0}, {3, -1, 1}, {4.5, 0.3, 0}, {6, 2, -1}, {7, 0, 0}},
       {}},
      {"clamped quadratic, rational quarter circles",
       2,
       {0, 0, 0, 1, 1, 2},
       {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-1, 1, 0}, {-1, 0, 0}},
       {1, std::sqrt(0.5), 1, std::sqrt(0.5), 1}},
      {"periodic cubic, uniform",
       3,
       {0, 1, 2, 3, 4, 5, 6},
       {{0, 0, 0}, {2, -1, 0}, {4, 0, 1}, {5, 2, 0}, {3, 4, 0}, {0, 3, -1}},
       {}},
      {"periodic quadratic, rational, uneven",
       2,
       {0.5, 1, 2.25, 3, 4.5},
       {{0, 0, 0}, {3, 0, 0}, {3, 2, 1}, {0, 3, 0}},
       {1, 2.5, 0.5, 1.5}},
      {"clamped quintic, rational",
       5,
       {1, 1, 1, 1, 1, 1, 1.5, 2.5, 3},
       {{0, 0, 0}, {1, 1, 0}, {2, -1, 0}, {3, 2, 2}, {4, 0, 0}, {5, 1, 0}, {6, -2, 1}, {7, 0, 0}},
       {1, 0.8, 1.3, 2, 0.6, 1.1, 1.7, 1}},
      {"clamped linear", 1, {0, 0, 1, 3, 3.5}, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {4, 3, 0}}, {}},
  };
  return cases;
}

inline void ExpectNear(const C3Point& a, const Vec3& b, double tol, const char* what, double t) {
  const double scale = std::max({1.0, std::fabs(b[0]), std::fabs(b[1]), std::fabs(b[2])});
  EXPECT_NEAR(a.x, b[0], tol * scale) << what << " at " << t;
  EXPECT_NEAR(a.y, b[1], tol * scale) << what << " at " << t;
  EXPECT_NEAR(a.z, b[2], tol * scale) << what << " at " << t;
}

}  // namespace nurbscases
