#pragma once
// The comparisons of the server base library: the double forms shared with the desktop
// library, and forms for int and float.
#include "base/core/KvNumeric.h"

namespace KvT {

inline bool IsZero(const int& value) { return value == 0; }

// -tol <= x <= tol in single precision.
inline bool IsZero(const float& x, const float& tol) { return x >= -tol && x <= tol; }

// -tol <= a - b <= tol, the difference taken in single precision.
inline bool IsEqual(const float& a, const float& b, const float& tol) {
  const float d = a - b;
  return d >= -tol && d <= tol;
}

}  // namespace KvT
