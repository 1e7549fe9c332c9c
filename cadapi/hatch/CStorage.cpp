/*
 * Refuses each step with kGeoNotAvailable; AddLoopCurve still deletes the curve it was given,
 * which needs the full CCurve type from Curve.h.
 */
#include "cadapi/hatch/CStorage.h"

#include "geometry/curves/Curve.h"

GeoStatus CStorage::StartFace(const void*) { return kGeoNotAvailable; }

GeoStatus CStorage::StartLoop(bool) { return kGeoNotAvailable; }

GeoStatus CStorage::AddLoopCurve(CCurve* curve, int64_t) {
  delete curve;
  return kGeoNotAvailable;
}

GeoStatus CStorage::EndLoop() { return kGeoNotAvailable; }

GeoStatus CStorage::EndFace(const void*) { return kGeoNotAvailable; }
