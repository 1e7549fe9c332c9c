#pragma once
// The control polygon of a spline: a point array that grows four points at a time.
#include "geometry/curves/PointArray.h"

class CControlPoints : public CPointArray {
 public:
  CControlPoints();
  CControlPoints(const CPointArray& other, GeoStatus* status);
  CControlPoints(int32_t n, GeoStatus* status);
  ~CControlPoints() override;
};
