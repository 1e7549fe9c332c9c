#pragma once
// Watches a walk along a curve for a change of side of a line (segment, ray or unbounded line:
// only its origin and direction count) and estimates where the step crossed it.
#include "geometry/curves/GeoDefs.h"
#include "geometry/curves/GeoPoint.h"

class CCurve;

class CInterceptor {
 public:
  // *status 2103 for a line of (near) zero direction, -1 for a curve that is not straight.
  CInterceptor(const CCurve* line, GeoStatus* status);
  virtual ~CInterceptor() = default;
  CInterceptor(const CInterceptor&) = delete;
  CInterceptor& operator=(const CInterceptor&) = delete;

  // Whether the step from the previous point to P crosses the line (a strict change of side in
  // the XY plane); then *u is the line parameter of the crossing and *d the weight of the
  // previous point in it (X = d previous + (1 - d) P). P becomes the previous point.
  bool Crossing(const C3Point& P, double* u, double* d);

  const CCurve* Line() const { return m_line; }

 protected:
  const CCurve* m_line;
  C3Point m_side;
  double m_offset = 0.0;
  C3Point m_previous;
  double m_previousSide = 0.0;
  double m_directionSquared = 0.0;
  int32_t m_first = 1;
  C3Point m_origin;
  C3Point m_direction;
};
