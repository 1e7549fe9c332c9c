/*
 * Reflects points through the stored plane, and vectors as the difference of two reflected points,
 * so the plane's distance from the origin cancels out.
 */
#include "geometry/api/KvMirrorPlane.h"

KvMirrorPlane::KvMirrorPlane(const C3Point& origin, const C3Point& normal)
    : m_plane(origin, normal) {}

KvMirrorPlane::~KvMirrorPlane() = default;

GeoStatus KvMirrorPlane::MapPoint(const C3Point& in, C3Point& out) const {
  out = m_plane.Reflect(in);
  return kGeoOk;
}

GeoStatus KvMirrorPlane::MapVector(const C3Point& in, C3Point& out) const {
  C3Point tip, origin;
  MapPoint(in, tip);
  MapPoint(C3Point(0.0, 0.0, 0.0), origin);
  out = C3Point(tip.x - origin.x, tip.y - origin.y, tip.z - origin.z);
  return kGeoOk;
}
