#include "geometry/curves/Region.h"

#include <cmath>

#include "platform/win/Random.h"
#include "geometry/curves/Path.h"
#include "geometry/curves/Ray.h"

CPath* CRegion::Loop(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<CPath*>(GetAt(index));
}

int32_t CRegion::Classify(const C3Point& point) const {
  bool onBoundary = false;
  for (int32_t i = 0; i < Count() && !onBoundary; ++i) {
    const CPath* loop = Loop(i);
    if (loop == nullptr || loop->Count() == 0) continue;
    double distance = kGeoInfinity;
    loop->ClosestPoint(point, &distance, nullptr, nullptr, nullptr, nullptr);
    onBoundary = distance <= 1e-6;
  }
  KvWinRandom random(0);
  for (int attempt = 0; attempt < 5; ++attempt) {
    const double angle = random.Next() / 32767.0 * kGeoTwoPi;
    const CRay ray(point, C3Point(std::cos(angle), std::sin(angle), 0.0));
    int32_t crossings = 0;
    bool reliable = true;
    for (int32_t i = 0; i < Count() && reliable; ++i) {
      const CPath* loop = Loop(i);
      if (loop == nullptr) continue;
      for (int32_t k = 0; k < loop->Count() && reliable; ++k) {
        const CCurve* curve = loop->GetAt(k);
        // A ray through an end point or along a curve cannot be counted: another direction.
        if (curve != nullptr && curve->CountIntercepts(&ray, &crossings) != kGeoOk)
          reliable = false;
      }
    }
    if (reliable) {
      if (crossings % 2 == 1) return kInside;
      break;
    }
  }
  return onBoundary ? kOnBoundary : kOutside;
}
