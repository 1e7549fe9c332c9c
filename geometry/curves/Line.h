#pragma once
// The straight curves: the segment CLine, the ray CRay (Ray.h) and the line with an adjustable,
// possibly infinite, parameter interval CUnboundedLine (UnboundedLine.h).
//
// A segment runs from its first point P to its second point Q over [0, 1]: point(t) = P +
// t (Q - P); the parameter is not arc length. A ray and an unbounded line keep an origin O in
// the first point and a direction d (not normalised) in the second: point(t) = O + t d.
#include "geometry/curves/Curve.h"

class CUnboundedLine;

class CLine : public CCurve {
 public:
  CLine();
  CLine(const C3Point& start, const C3Point& end);
  CLine(const CLine& other);
  // The segment between the line's start and end points; *status is the first failure of the
  // two (14 for an infinite end).
  CLine(const CUnboundedLine& line, GeoStatus* status);
  ~CLine() override;

  CCurve* Clone() const override;
  double StartParam() const override { return 0.0; }
  double EndParam() const override { return 1.0; }
  double Period() const override { return 0.0; }
  GeoStatus EvalDerivs(double t, int32_t n, C3Point* derivs) const override;
  GeoStatus EvalTangent(double t, C3Point& point, C3Point& derivative) const override;
  GeoStatus EvalPoint(double t, C3Point& point) const override;
  int32_t Kind() const override { return kCurveSegment; }
  int32_t CostEstimate() const override { return 1; }
  bool IsPlanar() const override { return false; }
  bool CanTransformInPlace() const override { return true; }
  bool IsRational() const override { return false; }
  bool IsDegenerate() const override;
  GeoStatus SetEndPoint(int32_t which, const C3Point& point) override;
  GeoStatus GetExtents(int32_t tight, int32_t skipStart, CExtents* extents,
                       const CTransform* transform) const override;
  GeoStatus GetLength(double* length) const override;
  GeoStatus AddAreaTerm(double* sum, const C3Point* normal) const override;
  GeoStatus ClosestPoint(const C3Point& point, C3Point& closest, double* t, double* distance,
                         double tol, double excludedT) const override;
  bool HitTestInView(const C3Point& point, const CRealArray& direction, double aperture,
                     double* t) const override;
  GeoStatus TessellateAll(double chordTol, const CTransform* transform,
                          CCache* sink) const override;
  GeoStatus Tessellate(double t0, double t1, double chordTol, const CTransform* transform,
                       CCache* sink) const override;
  GeoStatus SampleParams(CRealArray* out, const double* from, const double* to) const override;
  GeoStatus SetDomain(double t0, double t1) override;
  GeoStatus SetStartParam(double t) override;
  GeoStatus SetEndParam(double t) override;
  GeoStatus TrimInPlace(double t0, double t1, CCurve** out) override;
  // The curve read by arc length over [t0, t1]: a linear map from [0, |d| (t1 - t0)].
  GeoStatus ArcLengthCurve(double t0, double t1, CMappedCurve** out) const override;
  GeoStatus TransformBy(const CTransform* transform) override;
  GeoStatus Reverse() override;
  GeoStatus SelfIntersections(CRealArray* params, double tol) const override;
  GeoStatus ProjectedSelfIntersections(CRealArray* params, double tol, const C3Point& direction,
                                       const C3Point* point) const override;
  GeoStatus WriteTo(uint8_t*& cursor) const override;
  int32_t WrittenSize() const override { return 52; }
  GeoStatus TranslateBy(const C3Point& v) override;
  GeoStatus Approximate(double tol, CCurve** out) const override;
  GeoStatus Offset(double distance, CCurve** out, const C3Point* normal) const override;
  GeoStatus DispatchIntersect(CCurveIntersector* intersector) const override;
  GeoStatus DispatchIntersectAsLine(CCurveIntersector* intersector) const override;
  bool IsScanDegenerate(int32_t flag, double x) const override;
  GeoStatus CheckOffsetDistance(double distance, int32_t ignored,
                                const C3Point* normal) const override;
  GeoStatus StartPoint(C3Point& point) const override;
  GeoStatus EndPoint(C3Point& point) const override;
  GeoStatus PerpendicularFoot(const C3Point& point, const C3Point* hint, C3Point& foot,
                              double* t) const override;
  GeoStatus CountIntercepts(const CCurve* other, int32_t* count) const override;
  GeoStatus ToBulges(C3Point* points, double* bulges, int32_t* count) const override;
  // Replaces the segment by the unbounded line over [0, 1] through it and deletes the segment.
  GeoStatus SplitAtNextKink(int32_t* count, CCurve** piece) override;
  // Extends the segment to the end of a following collinear line of the same direction.
  bool MergeCollinear(const CCurve* other) override;
  CCurve* ProjectToPlane(const CPlane* plane, const C3Point* direction,
                         int32_t flag) const override;
  GeoStatus LengthBetween(double t0, double t1, double* length) const override;
  GeoStatus PointAtLength(double s, double* t, C3Point& point) const override;
  GeoStatus DivideByLength(int32_t n, CPointArray* points, CRealArray* params) const override;
  GeoStatus LengthAtParam(double t, double* length) const override;
  GeoStatus ParamAtLength(double s, double* t) const override;

  // --- Operations of the straight curves ---
  virtual GeoStatus SetOrigin(const C3Point& point);
  // The stored first point: the segment's start, the origin of a ray or line.
  const C3Point& OriginRef() const { return m_first; }
  // Segment: unit(Q - P), (1, 0, 0) when shorter than 1e-9; ray and line: d as stored.
  virtual C3Point UnitDirection() const;
  virtual GeoStatus GetEndPoints(C3Point& start, C3Point& end) const;
  // Segment: Q - P; ray and line: d.
  virtual C3Point DirectionVector() const;
  virtual GeoStatus SetStartPoint(const C3Point& point);
  // Segment: Q := point; ray and line: d := point - O.
  virtual GeoStatus SetThroughPoint(const C3Point& point);
  // point(t) and the unit direction; 2103 for a direction shorter than 1e-9.
  virtual GeoStatus EvalUnitTangent(double t, C3Point& point, C3Point& tangent) const;
  // Sets the z of both stored values to 0; answers 1.
  virtual int32_t FlattenToXY();
  virtual bool IsDegenerateWithin() const;

  const C3Point& SecondRef() const { return m_second; }

 protected:
  // Point and parameter to the sink (the point mapped first when a transform is given).
  static GeoStatus Emit(CCache* sink, const CTransform* transform, const C3Point& p, double t);
  // A ray (origin, direction) to the sink, mapped as a point and a vector first.
  static GeoStatus EmitRay(CCache* sink, const CTransform* transform, const C3Point& origin,
                           const C3Point& direction);
  // The segment rule: point(a) (unless the sink continues a piece), then point(b).
  GeoStatus TessellateSegment(double a, double b, const CTransform* transform, CCache* sink) const;
  // Projection of origin and direction for the ray and the unbounded line.
  bool ProjectOriginAndDirection(const CPlane* plane, const C3Point* direction, int32_t flag,
                                 C3Point* origin, C3Point* along) const;

  C3Point m_first;   // P or O
  C3Point m_second;  // Q or d
};
