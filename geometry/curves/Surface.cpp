#include "geometry/curves/Surface.h"

GeoStatus CSurface::TransformBy(const CTransform&) { return kGeoNotAvailable; }

GeoStatus CSurface::TransformedCopy(const CTransform&, CSurface** out) const {
  *out = nullptr;
  return kGeoNotAvailable;
}

GeoStatus CSurface::EvalPoint(double, double, C3Point*) const { return kGeoNotAvailable; }

GeoStatus CSurface::ClosestPoint(const C3Point&, C3Point*, double*, double*, double*) const {
  return kGeoNotAvailable;
}

bool CSurface::LineDistance(const CLine&, double*) const { return false; }

GeoStatus CSurface::ProjectAlong(const C3Point&, const C3Point&, C3Point*, bool) const {
  return kGeoNotAvailable;
}

GeoStatus CSurface::ProjectVectorAlong(const C3Point&, const C3Point&, C3Point*, bool) const {
  return kGeoNotAvailable;
}

bool CSurface::IsEqual(const CSurface&) const { return false; }

double CSurface::SignedDistance(const C3Point&) const { return -1.0; }
