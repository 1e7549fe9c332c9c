#pragma once
// Curve-pair intersection and fillet points.
//
// Every intersection of two curves goes through IntersectCurves, which picks an intersector by
// the kinds of the two curves: closed forms for line-line, line-ellipse and ellipse-ellipse,
// the composite intersectors, and the generic numerical pair (local solves from pairs of sample
// parameters). Results are two index-aligned parameter lists: entry i of list 1 (on the caller's
// curve 1) and entry i of list 2 (on curve 2) are one intersection.
#include <cstdint>

#include "geometry/curves/GeoDefs.h"
#include "geometry/curves/GeoPoint.h"

class CCurve;
class CRealArray;

class CCurvePair {
 public:
  // swapped: the caller's curves were put into the pair in reverse order; results are handed
  // back in the caller's order.
  CCurvePair(const CCurve* curve1, const CCurve* curve2, int32_t swapped = 0)
      : m_curve1(curve1), m_curve2(curve2), m_swapped(swapped) {}
  virtual ~CCurvePair() = default;
  CCurvePair(const CCurvePair&) = delete;
  CCurvePair& operator=(const CCurvePair&) = delete;

  // The points where an arc of the radius touches both curves near their junction (curve 1's
  // end, curve 2's start): a and b (1e-6 < a, b <= 1) are the fractions of the parameter ranges
  // where the fillet may touch. The radius may come back smaller. 14 when none is found.
  virtual GeoStatus Fillet(double a, double b, double* radius, double* t1, double* t2);
  // Both lists are cleared first.
  virtual GeoStatus Intersect(CRealArray* params1, CRealArray* params2, double tol);
  // Apparent intersections seen along the direction: for each curve the collection of its
  // parameters (not index-aligned).
  virtual GeoStatus IntersectAlong(const C3Point& direction, CRealArray* params1,
                                   CRealArray* params2, double tol);

  // The local solve from (s0, t0): 0 with the meeting parameters, or 14.
  GeoStatus SolveNear(double s0, double t0, double* s, double* t, double tol) const;

  // Whether two parameters of one curve give the same point within tol.
  static bool IsSamePoint(const CCurve* curve, double t1, double t2, double tol);
  // Whether two bounded curves are the same curve within tol, in either direction: their ends
  // meet and every sample of each lies within tol of the other.
  static bool AreCoincident(const CCurve* curve1, const CCurve* curve2, double tol);

  const CCurve* Curve1() const { return m_curve1; }
  const CCurve* Curve2() const { return m_curve2; }
  int32_t Swapped() const { return m_swapped; }

 protected:
  const CCurve* m_curve1;
  const CCurve* m_curve2;
  int32_t m_swapped;
};

// The intersections of two curves within tol, index-aligned, end-point contacts included.
GeoStatus IntersectCurves(const CCurve* curve1, const CCurve* curve2, CRealArray* params1,
                          CRealArray* params2, double tol);
// The intersector for the kinds of the two curves (ordering: the lower kind first, swapped set
// when that exchanged them). 2 when memory fails.
GeoStatus MakeCurvePair(const CCurve* curve1, const CCurve* curve2, int32_t ordering,
                        CCurvePair** out);
// Apparent intersections of the two curves seen along the direction.
GeoStatus IntersectAlongDirection(const CCurve* curve1, const CCurve* curve2,
                                  const C3Point& direction, CRealArray* params1,
                                  CRealArray* params2, double tol);
// One local solve from (t1Start, t2Start) with tolerance max(tol, 1e-9): 0 or 14.
GeoStatus IntersectNear(const CCurve* curve1, const CCurve* curve2, double t1Start, double t2Start,
                        double* t1, double* t2, double tol);
// Appends (t1, t2) (exchanged when swapped) unless list 1 holds a value within 1e-6 of t1 or
// list 2 one within 1e-6 of t2.
GeoStatus AddIntersectionPair(double t1, double t2, int32_t swapped, CRealArray* list1,
                              CRealArray* list2);
// The ends of the curve that lie within tol of the other curve, as pairs (end parameter, found
// parameter).
GeoStatus AddEndPointContacts(const CCurve* curve, const CCurve* other, CRealArray* list1,
                              CRealArray* list2, double tol);
// +1 or -1: the side to which the path turns at the junction (curve 1 at t1, curve 2 at t2);
// 0 with *status when an evaluation fails.
int32_t FilletSide(const CCurve* curve1, const CCurve* curve2, double t1, double t2,
                   GeoStatus* status);
// Unit direction and length of a straight curve (end minus start); 14 for a length <= 1e-6.
GeoStatus LineDirection(const CCurve* line, C3Point* direction, double* length);
