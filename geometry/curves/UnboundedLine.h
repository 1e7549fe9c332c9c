#pragma once
// A line O + t d over an adjustable parameter interval [t0, t1]; -1e30 and 1e30 stand for open
// ends. Made from a segment it covers the segment's points over [0, 1].
#include "geometry/curves/Ray.h"

class CUnboundedLine : public CRay {
 public:
  CUnboundedLine(const C3Point& origin, const C3Point& direction, double t0, double t1);
  // Origin and direction of another straight curve, over [0, 1].
  explicit CUnboundedLine(const CLine& line);
  // Copies points and interval; the attributes start at 0.
  CUnboundedLine(const CUnboundedLine& other);
  ~CUnboundedLine() override;

  CCurve* Clone() const override;
  double StartParam() const override { return m_t0; }
  double EndParam() const override { return m_t1; }
  int32_t Kind() const override { return kCurveUnboundedLine; }
  bool ClampParam(double* t) const override;
  bool IsDegenerate() const override;
  GeoStatus GetExtents(int32_t tight, int32_t skipStart, CExtents* extents,
                       const CTransform* transform) const override;
  GeoStatus GetLength(double* length) const override;
  GeoStatus AddAreaTerm(double* sum, const C3Point* normal) const override;
  GeoStatus TessellateAll(double chordTol, const CTransform* transform,
                          CCache* sink) const override;
  GeoStatus Tessellate(double t0, double t1, double chordTol, const CTransform* transform,
                       CCache* sink) const override;
  GeoStatus SetDomain(double t0, double t1) override;
  GeoStatus SetStartParam(double t) override;
  GeoStatus SetEndParam(double t) override;
  GeoStatus TrimInPlace(double t0, double t1, CCurve** out) override;
  GeoStatus Reverse() override;
  GeoStatus DispatchIntersect(CCurveIntersector* intersector) const override;
  GeoStatus DispatchIntersectAsLine(CCurveIntersector* intersector) const override;
  GeoStatus StartPoint(C3Point& point) const override;
  GeoStatus EndPoint(C3Point& point) const override;
  GeoStatus ToBulges(C3Point* points, double* bulges, int32_t* count) const override;
  CCurve* ProjectToPlane(const CPlane* plane, const C3Point* direction,
                         int32_t flag) const override;
  GeoStatus GetEndPoints(C3Point& start, C3Point& end) const override;
  bool IsDegenerateWithin() const override;

 private:
  // O + t d without the range check (the ends of an open line are far points).
  C3Point At(double t) const { return m_first + t * m_second; }

  double m_t0;
  double m_t1;
};
