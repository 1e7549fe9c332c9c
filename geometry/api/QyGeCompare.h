#pragma once
// The comparison rules shared by the points and vectors of the geometry API, inline because
// they run in the innermost loops of every module.
#include <cmath>

#include "base/core/KvNumeric.h"

namespace QyGeCompare {

// Points: the distance q = sqrt(d2) is equal when IsZero(q, 1e-10) or q <= t. The root is only
// taken when d2 lies within a few units in the last place of the limit squared; elsewhere the
// squared comparison gives the same answer.
inline bool DistanceWithin(double d2, double t) {
  const double limit = t > KvBase::kDblEpsilon ? t : KvBase::kDblEpsilon;
  const double l2 = limit * limit;
  // Plain '&' and '|' keep the common case free of branches that depend on the data.
  const bool inside = (d2 < l2 * (1.0 - 0x1p-49)) & (limit <= 1e100);
  const bool outside = (d2 > l2 * (1.0 + 0x1p-49)) & (limit <= 1e100);
  if (__builtin_expect(inside | outside, 1)) return inside;
  const double q = std::sqrt(d2);
  return KvT::IsZero(q, KvBase::kDblEpsilon) || q <= t;
}

// Vectors: the squared length q of the difference is equal when IsZero(q, 1e-10) or q <= t.
// A sum of squares is never negative, so this is q <= max(1e-10, t): one comparison.
inline bool SquaredWithin(double q, double t) {
  const double limit = t > KvBase::kDblEpsilon ? t : KvBase::kDblEpsilon;
  return q <= limit;
}

}  // namespace QyGeCompare
