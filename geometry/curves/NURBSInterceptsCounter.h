#pragma once
// Counts the distinct crossings of a NURBS curve with a ray beyond the ray's origin.
#include "geometry/curves/NURBSInterceptor.h"
#include "geometry/curves/RealArray.h"

class CNURBSInterceptsCounter : public CNURBSInterceptor, public CRealArray {
 public:
  CNURBSInterceptsCounter(const CNURBS* curve, const CCurve* line, GeoStatus* status)
      : CNURBSInterceptor(curve, line, status) {}
  ~CNURBSInterceptsCounter() override = default;

  // Line parameters up to 1e-9 are left out (crossings at or before the origin); the others go
  // into the sorted list unless one within 1e-9 is there.
  GeoStatus Record(double u) override;
};
