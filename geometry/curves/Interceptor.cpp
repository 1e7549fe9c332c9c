/*
 * Tracks which side of a line successive points fall on and, when the sign flips, interpolates the
 * crossing from the two side values. The constructor caches the line's normal and offset; Crossing
 * carries the previous point and side from call to call.
 */
#include "geometry/curves/Interceptor.h"

#include <cmath>

#include "geometry/curves/Line.h"
#include "geometry/curves/Vector.h"

CInterceptor::CInterceptor(const CCurve* line, GeoStatus* status) : m_line(line) {
  GeoStatus st = kGeoOk;
  const CLine* straight = dynamic_cast<const CLine*>(line);
  if (straight == nullptr) {
    st = kGeoNotAvailable;
  } else {
    m_origin = straight->OriginRef();
    m_direction = straight->DirectionVector();
    // The direction turned a quarter, not normalised: side values are scaled distances, and the
    // scale cancels in the weights.
    m_side = C3Point(-m_direction.y, m_direction.x, 0.0);
    m_offset = CVector::Dot(m_origin, m_side);
    m_directionSquared = CVector::Dot(m_direction, m_direction);
    if (m_directionSquared < kGeoZeroLength) st = kGeoDegenerate;
  }
  if (status != nullptr) *status = st;
}

bool CInterceptor::Crossing(const C3Point& P, double* u, double* d) {
  const double s = P.x * m_side.x + P.y * m_side.y - m_offset;
  bool crossed = false;
  *u = 0.0;
  *d = 0.0;
  // A point exactly on the line gives a zero product, so neither the step to it nor the step from
  // it counts.
  if (m_first == 0 && s * m_previousSide < 0.0) {
    const double a1 = CVector::Dot(m_previous, m_direction);
    const double a2 = CVector::Dot(P, m_direction);
    const double c = std::fabs(s) + std::fabs(m_previousSide);
    double dPrev = 0.5;
    double dThis = 0.5;
    if (std::fabs(c) > kGeoZeroLength) {
      // The nearer point weighs more: sides 3 then -1 give dPrev 0.25 and dThis 0.75.
      dPrev = std::fabs(s) / c;
      dThis = std::fabs(m_previousSide) / c;
    }
    *u = (dPrev * a1 + dThis * a2 - CVector::Dot(m_origin, m_direction)) / m_directionSquared;
    *d = dPrev;
    crossed = true;
  }
  m_first = 0;
  m_previous = P;
  m_previousSide = s;
  return crossed;
}
