#pragma once
// The abstract point map that curves are transformed and stroked with. CAffine (Affine.h) is
// the affine map.
#include "geometry/curves/GeoObject.h"
#include "geometry/curves/GeoPoint.h"

class CPointArray;

class CTransform : public CGeoObject {
 public:
  CTransform() = default;
  ~CTransform() override = default;

  virtual bool IsAffine() const { return false; }
  virtual GeoStatus MapPoint(const C3Point& in, C3Point& out) const = 0;
  // The linear part only.
  virtual GeoStatus MapVector(const C3Point& in, C3Point& out) const;
  // Maps every point of the array in place.
  virtual GeoStatus MapPoints(CPointArray& points) const;
  // Maps point i of src into point i of dst; 2100 when dst holds fewer points than src.
  virtual GeoStatus MapPointsTo(const CPointArray& src, CPointArray& dst) const;
};
