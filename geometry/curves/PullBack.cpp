/*
 * Computes the parameter step m_dt towards the point of a curve nearest a target, and tests the
 * distance left, in space or in XY alone.
 */
#include "geometry/curves/PullBack.h"

#include <cmath>

#include "geometry/curves/Vector.h"

GeoStatus CPullBack::StepOnLine() {
  m_dt = CVector::Dot(m_T, m_target - m_P) / m_speed;
  return kGeoOk;
}

GeoStatus CPullBack::StepOnCircle() {
  double angle = 0.0;
  // Without an angle there is no direction to turn in, so the solve ends with a zero step.
  if (CVector::AngleInFrame(m_P - m_C, m_target - m_C, nullptr, &angle) != kGeoOk) {
    m_done = 1;
    m_dt = 0.0;
    return kGeoOk;
  }
  m_dt = m_R * angle / m_speed;
  return kGeoOk;
}

bool CPullBack::IsConverged() {
  const C3Point d = m_P - m_target;
  m_lastSquaredDistance = CVector::Dot(d, d);
  return m_lastSquaredDistance < m_squaredTolerance;
}

GeoStatus CXYPullBack::StepOnLine() {
  const C3Point txy(m_T.x, m_T.y, 0.0);
  // The XY part of the tangent can be shorter than the tangent, hence the division by c2: m_T
  // (0.6, 0, 0.8), d (3, 0, 0) and speed 1 give 1.8 / 0.36 = 5, and 5 x 0.6 = 3.
  const double c2 = txy.x * txy.x + txy.y * txy.y;
  if (std::sqrt(c2) <= 1e-6) {
    m_dt = 0.0;
    return kGeoOk;
  }
  const C3Point d(m_target.x - m_P.x, m_target.y - m_P.y, 0.0);
  m_dt = CVector::Dot(txy, d) / (c2 * m_speed);
  return kGeoOk;
}

bool CXYPullBack::IsConverged() {
  const double dx = m_P.x - m_target.x;
  const double dy = m_P.y - m_target.y;
  m_lastSquaredDistance = dx * dx + dy * dy;
  return m_lastSquaredDistance < m_squaredTolerance;
}
