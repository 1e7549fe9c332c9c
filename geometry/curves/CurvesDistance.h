#pragma once
// Drives the parameters of two curves until their points meet within a tolerance (the local
// solve of every curve-pair intersection). CCurvesXYDistance tests the meeting in the XY plane
// only.
#include "geometry/curves/CurveSolver.h"

class CCurvesDistance : public C2CurveSolver {
 public:
  // The tolerance is a distance; the solver keeps its square.
  CCurvesDistance(const CCurve* curve1, const CCurve* curve2, double tolerance)
      : C2CurveSolver(curve1, curve2), m_squaredTolerance(tolerance * tolerance) {}
  ~CCurvesDistance() override = default;

  GeoStatus StepPointLine(int a, int b) override;
  GeoStatus StepPointCircle(int a, int b) override;
  GeoStatus StepLineLine() override;
  GeoStatus StepLineCircle(int a, int b) override;
  GeoStatus StepCircleCircle() override;
  // Stores |P1 - P2|^2 and answers whether it is at most the squared tolerance.
  bool IsConverged() override;

  double LastSquaredDistance() const { return m_lastSquaredDistance; }
  double SquaredTolerance() const { return m_squaredTolerance; }

 protected:
  double m_squaredTolerance;
  double m_lastSquaredDistance = 1e30;
};

class CCurvesXYDistance : public CCurvesDistance {
 public:
  CCurvesXYDistance(const CCurve* curve1, const CCurve* curve2, double tolerance)
      : CCurvesDistance(curve1, curve2, tolerance) {}

  // The XY squared distance, strictly below the squared tolerance.
  bool IsConverged() override;
};
