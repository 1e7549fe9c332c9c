#pragma once
// A point or vector of the curve library: three doubles x, y, z. Planar work keeps z = 0.
// Points and vectors share the one value type; the operations on them are the static members
// of CVector (Vector.h).

struct C3Point {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  constexpr C3Point() = default;
  constexpr C3Point(double ax, double ay, double az = 0.0) : x(ax), y(ay), z(az) {}

  double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  C3Point& operator+=(const C3Point& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  C3Point& operator-=(const C3Point& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  C3Point& operator*=(double f) {
    x *= f;
    y *= f;
    z *= f;
    return *this;
  }
};

inline C3Point operator+(const C3Point& a, const C3Point& b) {
  return C3Point(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline C3Point operator-(const C3Point& a, const C3Point& b) {
  return C3Point(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline C3Point operator-(const C3Point& a) { return C3Point(-a.x, -a.y, -a.z); }
inline C3Point operator*(const C3Point& a, double f) { return C3Point(a.x * f, a.y * f, a.z * f); }
inline C3Point operator*(double f, const C3Point& a) { return C3Point(f * a.x, f * a.y, f * a.z); }
// Exact comparison, coordinate by coordinate; tolerant equality is CVector::PointsEqual.
inline bool operator==(const C3Point& a, const C3Point& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
