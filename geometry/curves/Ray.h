#pragma once
// A ray: origin O and direction d (not normalised), point(t) = O + t d for t in [0, 1e30).
// Evaluation refuses |t| >= 1e30 with 2100.
#include "geometry/curves/Line.h"

class CRay : public CLine {
 public:
  CRay(const C3Point& origin, const C3Point& direction);
  CRay(const CRay& other);
  ~CRay() override;

  CCurve* Clone() const override;
  double EndParam() const override { return kGeoInfinity; }
  GeoStatus EvalPoint(double t, C3Point& point) const override;
  int32_t Kind() const override { return kCurveRay; }
  bool ClampParam(double* t) const override;
  bool IsDegenerate() const override { return false; }
  GeoStatus GetExtents(int32_t tight, int32_t skipStart, CExtents* extents,
                       const CTransform* transform) const override;
  GeoStatus GetDefiningExtents(int32_t skipStart, CExtents* extents,
                               const CTransform* transform) const override;
  GeoStatus GetLength(double* length) const override;
  GeoStatus AddAreaTerm(double* sum, const C3Point* normal) const override;
  GeoStatus TessellateAll(double chordTol, const CTransform* transform,
                          CCache* sink) const override;
  GeoStatus Tessellate(double t0, double t1, double chordTol, const CTransform* transform,
                       CCache* sink) const override;
  GeoStatus SetEndParam(double t) override;
  // To the end: moves the origin. To a finite end: the segment between the two points
  // replaces the ray, which is deleted (kept when the trim fails).
  GeoStatus TrimInPlace(double t0, double t1, CCurve** out) override;
  GeoStatus TransformBy(const CTransform* transform) override;
  GeoStatus Reverse() override;
  GeoStatus TranslateBy(const C3Point& v) override;
  GeoStatus DispatchIntersect(CCurveIntersector* intersector) const override;
  GeoStatus DispatchIntersectAsLine(CCurveIntersector* intersector) const override;
  GeoStatus StartPoint(C3Point& point) const override;
  GeoStatus EndPoint(C3Point& point) const override;
  GeoStatus ToBulges(C3Point* points, double* bulges, int32_t* count) const override;
  GeoStatus SplitAtNextKink(int32_t* count, CCurve** piece) override;
  bool MergeCollinear(const CCurve* other) override;
  CCurve* ProjectToPlane(const CPlane* plane, const C3Point* direction,
                         int32_t flag) const override;
  GeoStatus DivideByParam(int32_t n, CPointArray* points, CRealArray* params) const override;
  GeoStatus DivideByLength(int32_t n, CPointArray* points, CRealArray* params) const override;

  C3Point UnitDirection() const override { return m_second; }
  GeoStatus GetEndPoints(C3Point& start, C3Point& end) const override;
  C3Point DirectionVector() const override { return m_second; }
  GeoStatus SetThroughPoint(const C3Point& point) override;
  bool IsDegenerateWithin() const override { return false; }
  // point(t), d as stored, and 0 in *third; 2100 for |t| >= 1e30.
  virtual GeoStatus EvalRayTangent(double t, C3Point& point, C3Point& derivative,
                                   int32_t* third) const;
};
