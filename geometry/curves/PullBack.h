#pragma once
// Pulls a target point back onto a curve: the nearest foot from a start parameter, by steps on
// the tangent line or the osculating circle. CXYPullBack measures in the XY plane only (a view
// along z).
#include "geometry/curves/CurveSolver.h"

class CPullBack : public C1CurveSolver {
 public:
  // The tolerance is given squared: the solve stops once |P - Q|^2 is below it.
  CPullBack(const CCurve* curve, const C3Point& target, double squaredTolerance)
      : C1CurveSolver(curve), m_target(target), m_squaredTolerance(squaredTolerance) {}
  ~CPullBack() override = default;

  // The foot of the target on the tangent line.
  GeoStatus StepOnLine() override;
  // The turn from the current point to the circle point facing the target; done when the
  // target sits at the centre.
  GeoStatus StepOnCircle() override;
  // Stores |P - Q|^2 and answers whether it is below the squared tolerance.
  bool IsConverged() override;

  double LastSquaredDistance() const { return m_lastSquaredDistance; }
  const C3Point& Target() const { return m_target; }

 protected:
  C3Point m_target;
  double m_squaredTolerance;
  double m_lastSquaredDistance = 1e30;
};

class CXYPullBack : public CPullBack {
 public:
  CXYPullBack(const CCurve* curve, const C3Point& target, double squaredTolerance)
      : CPullBack(curve, target, squaredTolerance) {}

  // The XY foot on the tangent line; no step when the tangent is (nearly) along z.
  GeoStatus StepOnLine() override;
  // The XY squared distance, strictly below the tolerance.
  bool IsConverged() override;
};
