#pragma once
// The reflection in a plane, as a transform of the curve library: a point q maps to
// q - 2 ((q - p) . n) n, with p the plane's origin and n its normal (scaled to unit length when
// it is longer than 1e-6, kept as it is otherwise); a vector maps to the image of its tip minus
// the image of the origin.
#include "geometry/curves/Plane.h"
#include "geometry/curves/Transform.h"

class KvMirrorPlane : public CTransform {
 public:
  KvMirrorPlane(const C3Point& origin, const C3Point& normal);
  ~KvMirrorPlane() override;
  KvMirrorPlane(const KvMirrorPlane&) = delete;
  KvMirrorPlane& operator=(const KvMirrorPlane&) = delete;

  GeoStatus MapPoint(const C3Point& in, C3Point& out) const override;
  GeoStatus MapVector(const C3Point& in, C3Point& out) const override;

 private:
  CPlane m_plane;
};
