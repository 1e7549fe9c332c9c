#pragma once
// Walks a NURBS curve (CProber) watching for crossings of a line (CInterceptor); each crossing
// step is refined by the local two-curve solve and its line parameter recorded.
#include "geometry/curves/Interceptor.h"
#include "geometry/curves/Prober.h"

class CNURBSInterceptor : public CProber, public CInterceptor {
 public:
  CNURBSInterceptor(const CNURBS* curve, const CCurve* line, GeoStatus* status)
      : CProber(curve), CInterceptor(line, status) {}
  ~CNURBSInterceptor() override = default;

  GeoStatus Probe(const C3Point& point, double weight, double t, int32_t reserved) override;
  // A crossing of the line at line parameter u.
  virtual GeoStatus Record(double u) = 0;
};
