#pragma once
// Two elliptical arcs (circles included): closed forms for two circles and for a circle and an
// ellipse in one plane; the generic method otherwise.
#include "geometry/curves/CurvePair.h"

class CAffine;
class CEllipArc;

class CEllipArcEllipArc : public CCurvePair {
 public:
  using CCurvePair::CCurvePair;

  // -1 for arcs in parallel but distinct planes.
  GeoStatus Intersect(CRealArray* params1, CRealArray* params2, double tol) override;

  // The real intersection points of two axis-aligned ellipses (centre, semi-axis along x,
  // semi-axis along y), from the quartic resultant of their equations; z is 0. Answers the count.
  static int32_t AxisAlignedPoints(const double e1[4], const double e2[4], C3Point out[4]);

 private:
  GeoStatus TwoCircles(const CEllipArc& a1, const CEllipArc& a2, double r1, double r2,
                       CRealArray* params1, CRealArray* params2);
  GeoStatus CircleAndEllipse(const CEllipArc& a1, const CEllipArc& a2, bool firstIsCircle,
                             const CAffine* toWorld, CRealArray* params1, CRealArray* params2,
                             double tol);
};
