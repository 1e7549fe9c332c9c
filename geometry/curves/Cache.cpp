/*
 * Gives point sinks their default behaviour, in which AddFarPoint and AddPlainPoint both end in
 * the virtual AddPoint, which rejects points until a derived sink overrides it.
 */
#include "geometry/curves/Cache.h"

#include <algorithm>
#include <cmath>

namespace {
double StepToBound(double p, double d) {
  if (std::fabs(d) <= kGeoZeroLength) return 32767.0;
  const double bound = d >= 0.0 ? 32767.0 : -32768.0;
  return (bound - p) / d;
}
}  // namespace

GeoStatus CCache::AddFarPoint(const C3Point& origin, const C3Point& direction) {
  // The smaller step is the edge reached first; an axis with almost no direction answers 32767.
  const double step =
      std::min(StepToBound(origin.x, direction.x), StepToBound(origin.y, direction.y));
  return AddPoint(origin + step * direction, 0.0);
}

GeoStatus CCache::AddPoint(const C3Point&, double) { return kGeoNotAvailable; }

GeoStatus CCache::AddPlainPoint(const C3Point& point) { return AddPoint(point, 0.0); }

bool CCache::SkipsFirstPoint() const { return true; }
