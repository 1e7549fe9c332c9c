/*
 * Drives the two iterations that subclasses specialise through their step and convergence
 * overrides. Each round evaluates the local circles into the members, asks IsConverged, lets one
 * step method read those members and write the parameter change, then applies that change. A step
 * can also end the loop by setting m_done. The final parameters are clamped to the curves'
 * domains, and IsCoincident reads what a finished two-curve solve left behind.
 */
#include "geometry/curves/CurveSolver.h"

#include <algorithm>
#include <cmath>

#include "geometry/curves/Curve.h"
#include "geometry/curves/Vector.h"

GeoStatus CCurve::LocalCircle(double t, C3Point* P, C3Point* T, C3Point* C, double* speed,
                              double* R) const {
  double k = 0.0;
  double s = 0.0;
  const GeoStatus st = EvalCurvature(t, *P, *T, &k, &s, nullptr);
  if (st != kGeoOk) return st;
  *speed = s;
  // Speed times curvature is the turn per unit of parameter, so straightness depends on the
  // parametrisation. With k = 0.0004, speed 2 gives 0.0008 and counts as straight, while speed 10
  // gives 0.004 and keeps the circle of radius 2500.
  if (std::fabs(s * k) <= 0.001) {
    if (s < kGeoZeroLength) {
      *R = kLocalStationary;
      *speed = 0.0;
    } else {
      *R = kLocalStraight;
    }
    *C = *P;
    return kGeoOk;
  }
  *R = 1.0 / k;
  // R keeps the sign of k, so a negative curvature puts the centre on the other side of the same
  // normal.
  C3Point n = *T;
  CVector::PerpInPlane(n, nullptr);
  *C = *P + *R * n;
  return kGeoOk;
}

namespace {
// The largest step a solve may take on a curve: its period, else 100 times its range.
double MaxStepOf(const CCurve* curve) {
  // A period of 0 means not periodic; a range from 0 to 2 then allows steps up to 200.
  const double period = curve->Period();
  if (period != 0.0) return period;
  return 100.0 * (curve->EndParam() - curve->StartParam());
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// One curve

GeoStatus C1CurveSolver::StepOnLine() {
  m_dt = 0.0;
  return kGeoNotFound;
}

GeoStatus C1CurveSolver::StepOnCircle() {
  m_dt = 0.0;
  return kGeoNotFound;
}

bool C1CurveSolver::IsConverged() { return false; }

GeoStatus C1CurveSolver::Solve(double t0) {
  const double maxStep = MaxStepOf(m_curve);
  GeoStatus status = kGeoOk;
  m_t = t0;
  for (int i = 0; i < 21; ++i) {
    status = m_curve->LocalCircle(m_t, &m_P, &m_T, &m_C, &m_speed, &m_R);
    if (status != kGeoOk) return status;
    if (IsConverged()) break;
    if (m_R == kLocalStationary) break;
    status = m_R == kLocalStraight ? StepOnLine() : StepOnCircle();
    if (status != kGeoOk) return status;
    // A finished or oversized step is dropped, yet the status stays kGeoOk. Success therefore
    // doesn't prove convergence, and neither does using up the 21 rounds.
    if (m_done != 0 || std::fabs(m_dt) > maxStep) break;
    m_t += m_dt;
    if (std::fabs(m_dt) <= std::max(std::fabs(m_t), 1.0) * 1e-15) break;
  }
  double t = m_t;
  if (!m_curve->ClampParam(&t)) return kGeoNotFound;
  m_t = t;
  return status;
}

// ---------------------------------------------------------------------------------------------
// Two curves

GeoStatus C2CurveSolver::StepPointLine(int, int) {
  m_ds = m_dt = 0.0;
  return kGeoNotFound;
}

GeoStatus C2CurveSolver::StepPointCircle(int, int) {
  m_ds = m_dt = 0.0;
  return kGeoNotFound;
}

GeoStatus C2CurveSolver::StepLineLine() {
  m_ds = m_dt = 0.0;
  return kGeoNotFound;
}

GeoStatus C2CurveSolver::StepLineCircle(int, int) {
  m_ds = m_dt = 0.0;
  return kGeoNotFound;
}

GeoStatus C2CurveSolver::StepCircleCircle() {
  m_ds = m_dt = 0.0;
  return kGeoNotFound;
}

bool C2CurveSolver::IsConverged() { return false; }

GeoStatus C2CurveSolver::Solve(double s0, double t0) {
  const double maxStep1 = MaxStepOf(m_curve1);
  const double maxStep2 = MaxStepOf(m_curve2);
  GeoStatus status = kGeoOk;
  m_s = s0;
  m_t = t0;
  for (int i = 0; i < 21; ++i) {
    status = m_curve1->LocalCircle(m_s, &m_P1, &m_T1, &m_C1, &m_speed1, &m_R1);
    if (status != kGeoOk) return status;
    status = m_curve2->LocalCircle(m_t, &m_P2, &m_T2, &m_C2, &m_speed2, &m_R2);
    if (status != kGeoOk) return status;
    if (IsConverged()) break;

    // Exact comparison works because LocalCircle assigns these marks unchanged.
    const bool point1 = m_R1 == kLocalStationary;
    const bool point2 = m_R2 == kLocalStationary;
    const bool line1 = m_R1 == kLocalStraight;
    const bool line2 = m_R2 == kLocalStraight;
    if (point1 && point2) break;
    if (point1) {
      status = line2 ? StepPointLine(0, 1) : StepPointCircle(0, 1);
    } else if (line1) {
      status = point2 ? StepPointLine(1, 0) : (line2 ? StepLineLine() : StepLineCircle(0, 1));
    } else {
      // The line's index goes first: a circle on curve 1 and a line on curve 2 call
      // StepLineCircle(1, 0).
      status = point2 ? StepPointCircle(1, 0) : (line2 ? StepLineCircle(1, 0) : StepCircleCircle());
    }
    if (status != kGeoOk) return status;
    if (m_done != 0) break;
    // One oversized step discards both, so the parameters stay the pair last evaluated.
    if (std::fabs(m_ds) > maxStep1 || std::fabs(m_dt) > maxStep2) break;
    m_s += m_ds;
    m_t += m_dt;
    if (std::fabs(m_ds) <= std::max(std::fabs(m_s), 1.0) * 1e-15 &&
        std::fabs(m_dt) <= std::max(std::fabs(m_t), 1.0) * 1e-15) {
      break;
    }
  }
  // Clamping works on copies, so a failure on either curve leaves both members as they were.
  double s = m_s;
  double t = m_t;
  const bool ok1 = m_curve1->ClampParam(&s);
  const bool ok2 = m_curve2->ClampParam(&t);
  if (!ok1 || !ok2) return kGeoNotFound;
  m_s = s;
  m_t = t;
  return status;
}

bool C2CurveSolver::IsCoincident() {
  if (m_done != 0) return true;
  C3Point P1, T1, C1, P2, T2, C2;
  // Evaluated afresh, since the last step or the clamping may have moved the parameters after the
  // stored values were taken.
  double speed1 = 0.0, speed2 = 0.0, R1 = 0.0, R2 = 0.0;
  if (m_curve1->LocalCircle(m_s, &P1, &T1, &C1, &speed1, &R1) != kGeoOk) return false;
  if (m_curve2->LocalCircle(m_t, &P2, &T2, &C2, &speed2, &R2) != kGeoOk) return false;
  const bool point1 = R1 == kLocalStationary;
  const bool point2 = R2 == kLocalStationary;
  const bool line1 = R1 == kLocalStraight;
  const bool line2 = R2 == kLocalStraight;
  if (point1 && point2) {
    m_done = 1;
  } else if (line1 && line2) {
    // Tangents running in opposite directions don't count as coincident.
    m_done = std::fabs(CVector::CrossInPlane(T1, T2)) <= 5e-6 && CVector::Dot(T1, T2) > 0.0;
  } else if (point1 || point2 || line1 || line2) {
    return false;
  } else {
    // Signed radii are compared: 100 and 100.005 differ by less than about 0.01 and match, while
    // 100 and -100 bend opposite ways and don't.
    m_done = std::fabs(R1 - R2) <= 1e-4 * std::max(std::fabs(R1), std::fabs(R2));
  }
  return m_done != 0;
}
