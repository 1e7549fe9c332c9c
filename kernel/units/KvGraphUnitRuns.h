#pragma once
// Line lists from the point runs of the property records (integer logic coordinates).
#include <list>

#include "kernel/units/KvGraphUnitBuild.h"

namespace KvGraphUnitBuild {

// Segments between consecutive points of the run; false when it has fewer than 2 points or
// cannot be stored (nothing appended then).
template <class Run>
bool AppendRun(const Target& target, const Run* run, double z, KvVboList& out) {
  const bool usable = run != nullptr && run->count >= 2 && run->x != nullptr && run->y != nullptr;
  return AppendLineSegments(
      target, usable ? run->count - 1 : 0,
      [&](uint64_t k) {
        return Segment{double(run->x[k]),     double(run->y[k]),     z,
                       double(run->x[k + 1]), double(run->y[k + 1]), z};
      },
      out);
}

// Pairs of points of the run (points 2k and 2k + 1); an odd last point is left out. False
// when there is no pair or it cannot be stored.
template <class Run>
bool AppendPairs(const Target& target, const Run* run, double z, KvVboList& out) {
  const bool usable = run != nullptr && run->x != nullptr && run->y != nullptr;
  return AppendLineSegments(
      target, usable ? run->count / 2 : 0,
      [&](uint64_t k) {
        return Segment{double(run->x[2 * k]),     double(run->y[2 * k]),     z,
                       double(run->x[2 * k + 1]), double(run->y[2 * k + 1]), z};
      },
      out);
}

// The elevation of the builder's logic origin.
double OriginZ(const class GraphUnitOpt* builder);

}  // namespace KvGraphUnitBuild
