/*
 * Filters crossings by line parameter and leaves order and duplicates to InsertSorted.
 */
#include "geometry/curves/NURBSInterceptsCounter.h"

GeoStatus CNURBSInterceptsCounter::Record(double u) {
  if (u <= kGeoZeroLength) return kGeoOk;
  int32_t index = 0;
  return InsertSorted(u, kGeoZeroLength, &index);
}
