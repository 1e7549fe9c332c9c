#pragma once
// Planar points and vectors of the geometry kit, and the arrays the kit hands them out in.
#include <cmath>
#include <numbers>
#include <vector>

struct OdGeVector2d {
  double x = 0.0, y = 0.0;
  constexpr OdGeVector2d() = default;
  constexpr OdGeVector2d(double ax, double ay) : x(ax), y(ay) {}

  static const OdGeVector2d kXAxis;
  static const OdGeVector2d kYAxis;

  OdGeVector2d& set(double ax, double ay) {
    x = ax;
    y = ay;
    return *this;
  }
  double dotProduct(const OdGeVector2d& v) const { return x * v.x + y * v.y; }
  // The z of the cross product: positive when v lies counter-clockwise of this vector.
  double crossProduct(const OdGeVector2d& v) const { return x * v.y - y * v.x; }
  double length() const { return std::sqrt(x * x + y * y); }
  // Direction angle in [0, 2 pi).
  double angle() const {
    const double a = std::atan2(y, x);
    return a < 0.0 ? a + 2.0 * std::numbers::pi : a;
  }
  // A quarter turn counter-clockwise.
  OdGeVector2d perpVector() const { return OdGeVector2d(-y, x); }
  OdGeVector2d operator+(const OdGeVector2d& v) const { return OdGeVector2d(x + v.x, y + v.y); }
  OdGeVector2d operator-(const OdGeVector2d& v) const { return OdGeVector2d(x - v.x, y - v.y); }
  OdGeVector2d operator-() const { return OdGeVector2d(-x, -y); }
  OdGeVector2d operator*(double s) const { return OdGeVector2d(x * s, y * s); }
};

struct OdGePoint2d {
  double x = 0.0, y = 0.0;
  constexpr OdGePoint2d() = default;
  constexpr OdGePoint2d(double ax, double ay) : x(ax), y(ay) {}

  static const OdGePoint2d kOrigin;

  OdGePoint2d& set(double ax, double ay) {
    x = ax;
    y = ay;
    return *this;
  }
  OdGeVector2d operator-(const OdGePoint2d& p) const { return OdGeVector2d(x - p.x, y - p.y); }
  OdGePoint2d operator+(const OdGeVector2d& v) const { return OdGePoint2d(x + v.x, y + v.y); }
  OdGePoint2d operator-(const OdGeVector2d& v) const { return OdGePoint2d(x - v.x, y - v.y); }
  double distanceTo(const OdGePoint2d& p) const { return std::hypot(x - p.x, y - p.y); }
  OdGeVector2d asVector() const { return OdGeVector2d(x, y); }
  // Within tol of each other (the kit compares points by their distance).
  bool isEqualTo(const OdGePoint2d& p, double tol) const { return distanceTo(p) <= tol; }
};

using OdGePoint2dArray = std::vector<OdGePoint2d>;
using OdGeVector2dArray = std::vector<OdGeVector2d>;
using OdGeDoubleArray = std::vector<double>;
