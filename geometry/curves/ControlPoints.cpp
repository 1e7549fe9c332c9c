/*
 * Constructs control polygons, setting the growth step to 4 in each constructor after the base has
 * built the array.
 */
#include "geometry/curves/ControlPoints.h"

CControlPoints::CControlPoints() { SetGrowBy(4); }

CControlPoints::CControlPoints(const CPointArray& other, GeoStatus* status)
    : CPointArray(other, status) {
  SetGrowBy(4);
}

CControlPoints::CControlPoints(int32_t n, GeoStatus* status) : CPointArray(n, status) {
  SetGrowBy(4);
}

CControlPoints::~CControlPoints() = default;
