#pragma once
// A tessellation sink that records every point with its parameter, index-aligned (the samples
// of the NURBS nearest-point search).
#include "geometry/curves/Cache.h"
#include "geometry/curves/PointArray.h"
#include "geometry/curves/RealArray.h"

class C4dPointArray : public CCache {
 public:
  C4dPointArray() = default;
  ~C4dPointArray() override = default;
  C4dPointArray(const C4dPointArray&) = delete;
  C4dPointArray& operator=(const C4dPointArray&) = delete;

  // Appends the point and the parameter; 2 when memory fails.
  GeoStatus AddPoint(const C3Point& point, double t) override;

  int32_t Count() const { return m_points.Count(); }
  const C3Point& Point(int32_t i) const { return m_points.GetPoint(i); }
  double Param(int32_t i) const { return m_params.GetAt(i); }
  const CPointArray& Points() const { return m_points; }
  const CRealArray& Params() const { return m_params; }

 private:
  CPointArray m_points;
  CRealArray m_params;
};
