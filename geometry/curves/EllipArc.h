#pragma once
// The circular and elliptical arc: point(t) = C + u cos t + v sin t for t in [s, e]. The
// parameter is the eccentric angle (the polar angle of the point only on circles). The arc runs
// counter-clockwise about u x v, so the sweep direction is carried by v. Many operations take a
// closed form for circles and fall back to the general curve bodies for true ellipses.
#include "geometry/curves/Curve.h"

// Solves x cos t + y sin t + c = 0: -1 when hypot(x, y) <= 1e-9; otherwise 0 with 0, 1 or 2
// roots (a tangent root counts once).
GeoStatus SolveCosSin(double x, double y, double c, double roots[2], int32_t* count);

class CEllipArc : public CCurve {
 public:
  CEllipArc();
  CEllipArc(const CEllipArc& other);
  // Circular arc of radius r in the plane z = start.z, leaving start along the tangent and
  // ending on the ray from its centre towards end. *status 0, 14 (no arc: tangent along the
  // chord or no radius), 2103 or -1 (empty arc).
  CEllipArc(const C3Point& start, const C3Point& tangent, const C3Point& end, double r,
            GeoStatus* status);
  CEllipArc(const C3Point& centre, const C3Point& u, const C3Point& v, double s, double e);
  // Circular arc from p1 to p2 with bulge b = tan(sweep / 4) (negative: clockwise about the
  // normal, default (0, 0, 1)). *status 2100 for a zero or full sweep.
  CEllipArc(const C3Point& p1, const C3Point& p2, double bulge, GeoStatus* status,
            const C3Point* normal = nullptr);
  // Full ellipse with semi-axes a, b, the first axis turned by w about z.
  CEllipArc(const C3Point& centre, double a, double b, double w, GeoStatus* status);
  // Circular arc of radius r from start over sweep (negative: clockwise). *status 2104 for a
  // radius of at most 1e-6.
  CEllipArc(double r, const C3Point& centre, double start, double sweep, GeoStatus* status);
  ~CEllipArc() override;

  CCurve* Clone() const override;
  double StartParam() const override { return m_s; }
  double EndParam() const override { return m_e; }
  double Period() const override { return kGeoTwoPi; }
  GeoStatus EvalDerivs(double t, int32_t n, C3Point* derivs) const override;
  GeoStatus EvalTangent(double t, C3Point& point, C3Point& derivative) const override;
  GeoStatus EvalPoint(double t, C3Point& point) const override;
  int32_t Kind() const override { return kCurveEllipArc; }
  int32_t CostEstimate() const override { return 4; }
  bool IsPlanar() const override { return true; }
  bool CanTransformInPlace() const override { return true; }
  bool IsRational() const override { return false; }
  GeoStatus SetEndPoint(int32_t which, const C3Point& point) override;
  GeoStatus GetExtents(int32_t tight, int32_t skipStart, CExtents* extents,
                       const CTransform* transform) const override;
  GeoStatus GetLength(double* length) const override;
  GeoStatus AddAreaTerm(double* sum, const C3Point* normal) const override;
  GeoStatus ClosestPoint(const C3Point& point, C3Point& closest, double* t, double* distance,
                         double tol, double excludedT) const override;
  bool HitTestInView(const C3Point& point, const CRealArray& direction, double aperture,
                     double* t) const override;
  GeoStatus Tessellate(double t0, double t1, double chordTol, const CTransform* transform,
                       CCache* sink) const override;
  bool IsClosed() const override;
  GeoStatus SetDomain(double t0, double t1) override;
  GeoStatus SetStartParam(double t) override;
  GeoStatus SetEndParam(double t) override;
  // Circles: a linear map from [0, r (t1 - t0)]; true ellipses: the general body.
  GeoStatus ArcLengthCurve(double t0, double t1, CMappedCurve** out) const override;
  GeoStatus ApproximationKnots(double tol, CKnots** out) const override;
  // Maps the centre and axes, then turns the axes perpendicular again with the angles shifted
  // so that every point of the arc is the image of the old one. -1 for a transform that is not
  // affine.
  GeoStatus TransformBy(const CTransform* transform) override;
  GeoStatus Reverse() override;
  GeoStatus SelfIntersections(CRealArray* params, double tol) const override;
  GeoStatus ProjectedSelfIntersections(CRealArray* params, double tol, const C3Point& direction,
                                       const C3Point* point) const override;
  GeoStatus TranslateBy(const C3Point& v) override;
  GeoStatus Approximate(double tol, CCurve** out) const override;
  GeoStatus Offset(double distance, CCurve** out, const C3Point* normal) const override;
  GeoStatus DispatchIntersect(CCurveIntersector* intersector) const override;
  GeoStatus DispatchIntersectAsLine(CCurveIntersector* intersector) const override;
  GeoStatus CheckOffsetDistance(double distance, int32_t ignored,
                                const C3Point* normal) const override;
  GeoStatus StartPoint(C3Point& point) const override;
  GeoStatus EndPoint(C3Point& point) const override;
  GeoStatus TangentPointFrom(const C3Point& q, double t0, double* t) const override;
  GeoStatus PerpendicularFoot(const C3Point& point, const C3Point* hint, C3Point& foot,
                              double* t) const override;
  GeoStatus CountIntercepts(const CCurve* other, int32_t* count) const override;
  GeoStatus ToBulges(C3Point* points, double* bulges, int32_t* count) const override;
  bool MergeCollinear(const CCurve* other) override;
  CCurve* ProjectToPlane(const CPlane* plane, const C3Point* direction,
                         int32_t flag) const override;
  GeoStatus LengthAtParam(double t, double* length) const override;
  GeoStatus ParamAtLength(double s, double* t) const override;

  // --- Arc operations ---
  // Whether |u| and |v| agree within 1e-6; *r (when given) the larger of the two.
  bool IsCircular(double* r = nullptr) const;
  // atan2((X - C) . v, (X - C) . u), the parameter of X on a circle; -1 when X is at the centre.
  GeoStatus AngleOfPoint(const C3Point& x, double* angle) const;
  C3Point UnitNormal() const;
  // The other arc's centre and axes lie in this arc's plane (within 1e-6).
  bool IsCoplanarWith(const CEllipArc& other) const;
  bool LiesInXYPlane() const;
  // u := v, v := -u; an open arc's angles move back by a quarter turn so the points stay.
  int32_t QuarterTurnAxes();
  // Turns u and v about their own frame until they are perpendicular (the principal axes);
  // answers 1 with the angle phi when it changed them. point(t - phi) afterwards is point(t)
  // before, so callers subtract phi from the angles.
  int32_t NormaliseAxes(double* phi);
  // Negates s, e and v: the same points with the opposite parameter direction.
  void FlipOrientation();

  const C3Point& Centre() const { return m_centre; }
  const C3Point& FirstAxis() const { return m_u; }
  const C3Point& SecondAxis() const { return m_v; }
  void SetCentre(const C3Point& c) { m_centre = c; }
  void SetAxes(const C3Point& u, const C3Point& v) {
    m_u = u;
    m_v = v;
  }
  void SetAngles(double s, double e) {
    m_s = s;
    m_e = e;
  }

  // --- Constructions and queries of the server geometry (EllipArcExtra.cpp) ---
  // The circular arc from p1 through p2 to p3 (only rotation 0 and axis ratio 1 are made, -1
  // otherwise). *status 14 for p1 and p3 within 1e-6 or p2 within 2e-6 of their line; -1 when no
  // circle passes through them or the arc's ends miss p1 and p3.
  CEllipArc(const C3Point& p1, const C3Point& p2, const C3Point& p3, double rotation, double ratio,
            GeoStatus* status);
  // Circular arc of radius r about the centre in the plane of the normal (three values), whose
  // axes are the normal's arbitrary-axis frame. *status 2104 for |r| <= 1e-6.
  CEllipArc(double r, const C3Point& centre, const CRealArray& normal, double start, double sweep,
            GeoStatus* status);
  // The end points and the bulge: tan(sweep / 4) of a circular arc (negative when clockwise
  // about +z), 1e-6 for an ellipse or an empty arc.
  GeoStatus GetBulge(C3Point& start, C3Point& end, double* bulge) const;

 protected:
  // Normalises the axes and shifts the angles (unless asked to keep them) so the points stay.
  void NormaliseKeepingPoints(bool shiftAngles);
  // The point at t and the first derivative, without angle normalisation.
  C3Point At(double t) const;
  // The parameter of the point of the arc nearest to x, ends included, to the last bit.
  double NearestParam(const C3Point& x) const;

  double m_s = 0.0;
  double m_e = 0.0;
  C3Point m_centre;
  C3Point m_u;
  C3Point m_v;
};
