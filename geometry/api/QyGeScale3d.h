/*
 * Combines and compares scales axis by axis without checking their values: zero and negative
 * factors are stored and multiplied as given. Products work factor by factor, so the order of the
 * operands does not matter and (2, 3, 4) * (0.5, 1, 2) gives (1, 3, 8). The compound forms change
 * the object and return it for chaining, the plain ones build a new scale.
 */
#pragma once
// Scale factors along x, y and z; equal when each pair agrees within 1e-10. One class for both
// families.
#include "base/core/KvNumeric.h"

class QyGeScale3d {
 public:
  constexpr QyGeScale3d() : sx(1.0), sy(1.0), sz(1.0) {}
  constexpr explicit QyGeScale3d(double s) : sx(s), sy(s), sz(s) {}
  constexpr QyGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}
  constexpr QyGeScale3d(const QyGeScale3d&) = default;
  QyGeScale3d& operator=(const QyGeScale3d&) = default;
  QyGeScale3d& operator=(QyGeScale3d&&) = default;

  static const QyGeScale3d kIdentity;  // (1, 1, 1)

  QyGeScale3d& set(double x, double y, double z) {
    sx = x;
    sy = y;
    sz = z;
    return *this;
  }
  // Factor i in x, y, z order; the caller keeps i below 3.
  double operator[](unsigned int i) const { return i == 0 ? sx : (i == 1 ? sy : sz); }
  // A write goes straight into the factor: s[1] = 2 changes sy.
  double& operator[](unsigned int i) { return i == 0 ? sx : (i == 1 ? sy : sz); }

  QyGeScale3d operator*(const QyGeScale3d& b) const {
    return QyGeScale3d(sx * b.sx, sy * b.sy, sz * b.sz);
  }
  QyGeScale3d& operator*=(const QyGeScale3d& b) {
    sx *= b.sx;
    sy *= b.sy;
    sz *= b.sz;
    return *this;
  }
  QyGeScale3d operator*(double s) const { return QyGeScale3d(sx * s, sy * s, sz * s); }
  QyGeScale3d& operator*=(double s) {
    sx *= s;
    sy *= s;
    sz *= s;
    return *this;
  }
  // Equality does not chain: with sx of 0, 0.8e-10 and 1.6e-10 each neighbouring pair matches, yet
  // the first and last differ.
  bool operator==(const QyGeScale3d& b) const {
    return KvT::IsEqual(sx, b.sx, KvBase::kDblEpsilon) &&
           KvT::IsEqual(sy, b.sy, KvBase::kDblEpsilon) &&
           KvT::IsEqual(sz, b.sz, KvBase::kDblEpsilon);
  }
  bool operator!=(const QyGeScale3d& b) const { return !(*this == b); }

  double sx;
  double sy;
  double sz;
};

inline QyGeScale3d operator*(double s, const QyGeScale3d& a) {
  return QyGeScale3d(s * a.sx, s * a.sy, s * a.sz);
}
