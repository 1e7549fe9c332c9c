#include "geometry/curves/Transform.h"

#include "geometry/curves/PointArray.h"

GeoStatus CTransform::MapVector(const C3Point&, C3Point&) const { return kGeoNotAvailable; }

GeoStatus CTransform::MapPoints(CPointArray& points) const {
  for (int32_t i = 0; i < points.Count(); ++i) {
    const C3Point in = points.GetPoint(i);
    const GeoStatus st = MapPoint(in, points.GetPoint(i));
    if (st != kGeoOk) return st;
  }
  return kGeoOk;
}

GeoStatus CTransform::MapPointsTo(const CPointArray& src, CPointArray& dst) const {
  if (dst.Count() < src.Count()) return kGeoOutOfDomain;
  for (int32_t i = 0; i < src.Count(); ++i) {
    const C3Point in = src.GetPoint(i);
    const GeoStatus st = MapPoint(in, dst.GetPoint(i));
    if (st != kGeoOk) return st;
  }
  return kGeoOk;
}
