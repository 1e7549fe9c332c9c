#pragma once
// Point and curve-pair solvers on osculating circles.
//
// At the current parameter each curve is replaced by its osculating circle (by its tangent line
// where it is almost straight, by a single point where it stands still), the problem is solved
// exactly for those substitutes, and the parameter moves by the arc length of that solution
// divided by the curve's speed. C1CurveSolver drives one parameter (the foot of a point),
// C2CurveSolver two (the meeting of two curves). Solvers reference their curves, allocate
// nothing, and are built on the stack for one query.
#include <cstdint>

#include "geometry/curves/GeoDefs.h"
#include "geometry/curves/GeoPoint.h"

class CCurve;

// Marks of the local radius: the curve stands still there (a point) or is straight there (its
// tangent line).
constexpr double kLocalStationary = 0.0;
constexpr double kLocalStraight = 1e30;

class C1CurveSolver {
 public:
  explicit C1CurveSolver(const CCurve* curve) : m_curve(curve) {}
  virtual ~C1CurveSolver() { m_curve = nullptr; }
  C1CurveSolver(const C1CurveSolver&) = delete;
  C1CurveSolver& operator=(const C1CurveSolver&) = delete;

  // The step toward the solution on the tangent line; the base has none (dt 0, 14).
  virtual GeoStatus StepOnLine();
  // The step toward the solution on the osculating circle; the base has none (dt 0, 14).
  virtual GeoStatus StepOnCircle();
  virtual bool IsConverged();

  // Iterates from t0 (at most 21 evaluations); 14 when the final parameter does not lie on the
  // curve's domain after snapping and wrapping.
  GeoStatus Solve(double t0);

  double Param() const { return m_t; }
  double Step() const { return m_dt; }
  const C3Point& Point() const { return m_P; }
  bool IsDone() const { return m_done != 0; }

 protected:
  const CCurve* m_curve;
  double m_t = 0.0;
  double m_dt = 0.0;
  C3Point m_P;
  C3Point m_T;
  double m_speed = 0.0;
  C3Point m_C;
  double m_R = 0.0;
  int32_t m_done = 0;
};

class C2CurveSolver {
 public:
  C2CurveSolver(const CCurve* curve1, const CCurve* curve2) : m_curve1(curve1), m_curve2(curve2) {}
  virtual ~C2CurveSolver() {
    m_curve1 = nullptr;
    m_curve2 = nullptr;
  }
  C2CurveSolver(const C2CurveSolver&) = delete;
  C2CurveSolver& operator=(const C2CurveSolver&) = delete;

  // a and b (0 or 1) name the curve in the first role (point or line) and the one in the second
  // (line or circle). The base steps answer 14 with both steps 0.
  virtual GeoStatus StepPointLine(int a, int b);
  virtual GeoStatus StepPointCircle(int a, int b);
  virtual GeoStatus StepLineLine();
  virtual GeoStatus StepLineCircle(int a, int b);
  virtual GeoStatus StepCircleCircle();
  virtual bool IsConverged();

  // Iterates both parameters from (s0, t0) (at most 21 evaluations); 14 when either final
  // parameter does not lie on its curve's domain.
  GeoStatus Solve(double s0, double t0);
  // After a solve: whether the two curves are locally the same curve (they run together).
  bool IsCoincident();

  double Param1() const { return m_s; }
  double Param2() const { return m_t; }
  const C3Point& Point1() const { return m_P1; }
  const C3Point& Point2() const { return m_P2; }
  bool IsDone() const { return m_done != 0; }

 protected:
  // Index 0 is curve 1, index 1 curve 2.
  double& StepOf(int i) { return i == 0 ? m_ds : m_dt; }
  const C3Point& P(int i) const { return i == 0 ? m_P1 : m_P2; }
  const C3Point& T(int i) const { return i == 0 ? m_T1 : m_T2; }
  const C3Point& C(int i) const { return i == 0 ? m_C1 : m_C2; }
  double Speed(int i) const { return i == 0 ? m_speed1 : m_speed2; }
  double R(int i) const { return i == 0 ? m_R1 : m_R2; }

  const CCurve* m_curve1;
  const CCurve* m_curve2;
  double m_s = 0.0;
  double m_t = 0.0;
  double m_ds = 0.0;
  double m_dt = 0.0;
  C3Point m_P1;
  C3Point m_P2;
  C3Point m_T1;
  C3Point m_T2;
  double m_speed1 = 0.0;
  double m_speed2 = 0.0;
  C3Point m_C1;
  C3Point m_C2;
  double m_R1 = 0.0;
  double m_R2 = 0.0;
  int32_t m_done = 0;
};
