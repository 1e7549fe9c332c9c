/*
 * Tests each tessellated point, and the chord from the one before, against the radius, asking the
 * curve for a closest point only when the chord comes near. Points must arrive in curve order,
 * since each becomes the start of the next chord.
 */
#include "geometry/curves/HitTestCache.h"

#include "geometry/curves/NURBS.h"
#include "geometry/curves/Vector.h"

CHitTestCache::CHitTestCache(const CNURBS* curve, const C3Point& point, double radius)
    : m_hitPoint(point), m_radius(radius), m_radiusSquared(radius * radius), m_curve(curve) {}

GeoStatus CHitTestCache::AddPoint(const C3Point& point, double t) {
  bool hit = false;
  const C3Point toHit = point - m_hitPoint;
  if (CVector::Dot(toHit, toHit) < m_radiusSquared) {
    hit = true;
  } else if (m_noPrevious == 0) {
    const C3Point w = point - m_previous;
    const double ww = CVector::Dot(w, w);
    if (ww > kGeoZeroLength) {
      const C3Point hq = m_hitPoint - m_previous;
      // Foot of the hit point on the chord, as a fraction. Outside 0 to 1 an end point is nearest,
      // and those have their own test.
      const double s = CVector::Dot(w, hq) / ww;
      if (s > 0.0 && s < 1.0) {
        const C3Point residual = hq - s * w;
        // Doubling the squared limit lets chords up to about 1.41 radii away through, as the curve
        // may bulge nearer than its chord.
        if (CVector::Dot(residual, residual) < 2.0 * m_radiusSquared) {
          // The chord passes near: the curve itself decides.
          const double seed = (1.0 - s) * m_previousParam + s * t;
          C3Point foot;
          double footT = 0.0, distance = 0.0;
          if (m_curve->ClosestPointFrom(m_hitPoint, seed, foot, &footT, &distance,
                                        kGeoZeroLength) == kGeoOk &&
              distance * distance < m_radiusSquared) {
            hit = true;
          }
        }
      }
    }
  }
  m_previous = point;
  m_previousParam = t;
  m_noPrevious = 0;
  if (!hit) return kGeoOk;
  m_hit = 1;
  return kGeoNotFound;
}
