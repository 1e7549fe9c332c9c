#pragma once
// Walks a NURBS curve with forward differences, span by span, and hands every homogeneous point
// to Probe: the fast path of the line interceptors.
#include "geometry/curves/GeoDefs.h"
#include "geometry/curves/GeoPoint.h"

class CNURBS;

class CProber {
 public:
  explicit CProber(const CNURBS* curve) : m_curve(curve) {}
  virtual ~CProber() = default;
  CProber(const CProber&) = delete;
  CProber& operator=(const CProber&) = delete;

  // One point of the walk: homogeneous point, its weight and its parameter; the last argument is
  // reserved (0). A non-zero answer stops the walk.
  virtual GeoStatus Probe(const C3Point& point, double weight, double t, int32_t reserved) = 0;

  // The walk: 3 x degree steps per non-empty knot span (the last step of a span left to the
  // next span's start), then the end of the last span.
  GeoStatus Run();

 protected:
  const CNURBS* m_curve;
  double m_previousParam = 0.0;
};
