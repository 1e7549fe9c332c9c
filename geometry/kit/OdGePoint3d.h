/*
 * Small value types that keep 3D positions and directions apart: subtracting two points gives a
 * vector, and products, length and scaling exist for vectors alone.
 */
#pragma once
// Points and vectors of the geometry kit.
#include <cmath>

struct OdGeVector3d {
  double x = 0.0, y = 0.0, z = 0.0;
  constexpr OdGeVector3d() = default;
  constexpr OdGeVector3d(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
  double dotProduct(const OdGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  // Right-handed: (1, 0, 0) x (0, 1, 0) = (0, 0, 1). Swapping the operands flips the sign, and
  // parallel or null ones give the zero vector.
  OdGeVector3d crossProduct(const OdGeVector3d& v) const {
    return OdGeVector3d(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
  }
  double length() const { return std::sqrt(x * x + y * y + z * z); }
  OdGeVector3d operator*(double s) const { return OdGeVector3d(x * s, y * s, z * s); }
  OdGeVector3d operator-() const { return OdGeVector3d(-x, -y, -z); }
};

struct OdGePoint3d {
  double x = 0.0, y = 0.0, z = 0.0;
  constexpr OdGePoint3d() = default;
  constexpr OdGePoint3d(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
  OdGeVector3d operator-(const OdGePoint3d& p) const {
    return OdGeVector3d(x - p.x, y - p.y, z - p.z);
  }
  OdGeVector3d asVector() const { return OdGeVector3d(x, y, z); }
};
