#pragma once
// An area bounded by loops: an array of owned paths (the outer boundary first, then the holes),
// with the classification of a point against it.
#include "geometry/curves/GeoObjectArray.h"
#include "geometry/curves/GeoPoint.h"

class CPath;

class CRegion : public CGeoObjectArray {
 public:
  CRegion() = default;
  ~CRegion() override = default;
  CRegion(const CRegion&) = delete;
  CRegion& operator=(const CRegion&) = delete;

  enum : int32_t { kOutside = 0, kOnBoundary = 1, kInside = 2 };

  // The loop at index (null outside the array or for an entry that is not a path).
  CPath* Loop(int32_t index) const;

  // 2 inside: a ray from the point in a random direction crosses the loops an odd number of
  // times (up to five rays, until one whose crossings can be counted; the random sequence starts
  // from seed 0 on every call, so a point always gets the same answer); else 1 on the boundary
  // (within 1e-6 of a loop); else 0.
  int32_t Classify(const C3Point& point) const;
};
