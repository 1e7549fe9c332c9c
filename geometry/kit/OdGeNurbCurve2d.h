#pragma once
// The NURBS curve of the kit: degree, knot vector, control points, optional weights (empty: not
// rational) and the periodic flag. The kit parameter is the knot parameter. The curve is
// evaluated through the curve library's NURBS curve, built from the definition on first use
// and kept until the definition changes. The definition is taken as given: a knot vector with
// more knots than the control points need is accepted (only the first count + 1 knots define
// the curve, the rest are implied), one that cannot make a curve leaves the curve without
// answers (every query raises eDegenerateGeometry).
#include <memory>

#include "geometry/kit/OdGeKnotVector.h"
#include "geometry/kit/OdGeSplineEnt2d.h"

class CNURBS;

class OdGeNurbCurve2d : public OdGeSplineEnt2d {
 public:
  // No definition.
  OdGeNurbCurve2d();
  OdGeNurbCurve2d(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                  const OdGeDoubleArray& weights = OdGeDoubleArray(), bool isPeriodic = false);
  OdGeNurbCurve2d(const OdGeNurbCurve2d& other);
  OdGeNurbCurve2d& operator=(const OdGeNurbCurve2d& other);
  ~OdGeNurbCurve2d() override;

  OdGeNurbCurve2d& set(int degree, const OdGeKnotVector& knots,
                       const OdGePoint2dArray& controlPoints,
                       const OdGeDoubleArray& weights = OdGeDoubleArray(), bool isPeriodic = false);
  void getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                         OdGePoint2dArray& controlPoints, OdGeDoubleArray& weights) const;
  // The cubic through the fit points becomes the definition (chord-length parameters, not
  // rational, not periodic): an end tangent that is not zero fixes its end's direction, a zero
  // one leaves that end natural, and a point within fitTol of the one before is passed over.
  // False, with the definition as it was, when the points (finite ones, two at least, apart)
  // make no curve.
  bool setFitData(const OdGePoint2dArray& fitPoints, const OdGeVector2d& startTangent,
                  const OdGeVector2d& endTangent, const OdGeTol& fitTol = OdGeContext::gTol);

  int degree() const override { return m_degree; }
  bool isRational() const { return !m_weights.empty(); }
  bool isPeriodic() const { return m_periodic; }
  int numControlPoints() const { return static_cast<int>(m_controlPoints.size()); }
  OdGePoint2d controlPointAt(int i) const { return m_controlPoints[static_cast<size_t>(i)]; }
  double weightAt(int i) const {
    return m_weights.empty() ? 1.0 : m_weights[static_cast<size_t>(i)];
  }
  const OdGeKnotVector& knots() const { return m_knots; }
  int numKnots() const { return m_knots.length(); }

  OdGe::EntityId type() const override { return OdGe::kNurbCurve2d; }
  OdGeEntity2d* copy() const override { return new OdGeNurbCurve2d(*this); }
  // Same degree, periodic flag, knots (within the knot tolerance), control points and weights.
  bool isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  // Maps the control points (exact for any affine map).
  OdGeEntity2d& transformBy(const OdGeMatrix2d& m) override;

 protected:
  CCurve* newLibraryCurve() const override { return nullptr; }
  const CCurve* cachedLibraryCurve() const override;

 private:
  void discardCurve() const;

  int m_degree = 0;
  OdGeKnotVector m_knots;
  OdGePoint2dArray m_controlPoints;
  OdGeDoubleArray m_weights;
  bool m_periodic = false;
  // The library curve of the definition, once built; m_built marks a finished attempt.
  mutable std::unique_ptr<CNURBS> m_curve;
  mutable bool m_built = false;
};
