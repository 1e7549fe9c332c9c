/*
 * Appends a point and its parameter together, removing the point if the parameter fails.
 */
#include "geometry/curves/4dPointArray.h"

GeoStatus C4dPointArray::AddPoint(const C3Point& point, double t) {
  GeoStatus st = m_points.Append(point);
  if (st != kGeoOk) return st;
  st = m_params.Append(t);
  if (st != kGeoOk) m_points.Remove(m_points.Count() - 1, 1);
  return st;
}
