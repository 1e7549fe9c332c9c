#pragma once
// A tessellation sink that decides whether a NURBS curve passes within a radius of a point and
// stops the tessellation at the first hit.
#include "geometry/curves/Cache.h"

class CNURBS;

class CHitTestCache : public CCache {
 public:
  CHitTestCache(const CNURBS* curve, const C3Point& point, double radius);
  ~CHitTestCache() override = default;

  // A point within the radius, or a chord passing near the point whose local projection onto
  // the curve lands within it, is a hit: 14 stops the tessellation.
  GeoStatus AddPoint(const C3Point& point, double t) override;

  bool IsHit() const { return m_hit != 0; }

 private:
  C3Point m_hitPoint;
  double m_radius;
  double m_radiusSquared;
  C3Point m_previous;
  double m_previousParam = 0.0;
  int32_t m_hit = 0;
  int32_t m_noPrevious = 1;
  const CNURBS* m_curve;
};
