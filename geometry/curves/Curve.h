#pragma once
// The abstract curve of the curve library: a map from a parameter interval to 3d points.
//
// Every curve class fills in the same table of operations; many have a general body here that
// works through evaluation alone (length by Gauss quadrature, adaptive polyline, closest point,
// division, approximation knots) and that derived classes replace where they can do better.
//
// Parameters: the domain is [StartParam, EndParam]; an unbounded end is -1e30 or 1e30. A
// parameter within 1e-9 of an end counts as that end; two within 1e-6 count as the same.
// Derivative arrays hold the point in entry 0 and the k-th derivative in entry k.
// Ownership: every CCurve** or other out-pointer receives a new object owned by the caller,
// except where an operation says out = this.
#include <cstdint>

#include "geometry/curves/Extents.h"
#include "geometry/curves/GeoObject.h"
#include "geometry/curves/GeoPoint.h"

class CCache;
class CCurve;
class CKnots;
class CMappedCurve;
class CNURBS;
class COffsetCurve;
class CPlane;
class CPointArray;
class CRealArray;
class CRealFunction;
class CTransform;

// The target of the curves' double dispatch: each curve passes itself to the operation that
// fits its kind.
class CCurveIntersector {
 public:
  virtual ~CCurveIntersector() = default;
  virtual GeoStatus WithCurve(const CCurve* curve);
  virtual GeoStatus WithSegment(const CCurve* segment);
  virtual GeoStatus WithUnboundedLine(const CCurve* line);
  virtual GeoStatus WithArc(const CCurve* arc);
  virtual GeoStatus WithEllipse(const CCurve* ellipse);
  virtual GeoStatus WithNURBS(const CCurve* nurbs);
};

// Curve kinds answered by Kind().
enum : int32_t {
  kCurveSegment = 0,
  kCurveRay = 1,
  kCurveUnboundedLine = 2,
  kCurveEllipArc = 4,
  kCurveNURBS = 5,
  kCurveTransformed = 8,
  kCurveComposite = 9,
  kCurveMapped = 10,
  kCurveOther = 11,
};

class CCurve : public CGeoObject {
 public:
  CCurve() = default;
  // Copies the two attributes; the extents cache is not shared.
  CCurve(const CCurve& other) : m_attrA(other.m_attrA), m_attrB(other.m_attrB) {}
  CCurve& operator=(const CCurve&) = delete;
  // Deletes the extents cache.
  ~CCurve() override;

  virtual CCurve* Clone() const = 0;
  virtual double StartParam() const = 0;
  virtual double EndParam() const = 0;
  // 0 when not periodic.
  virtual double Period() const = 0;
  // Point, unit tangent, curvature signed about the normal (default (0, 0, 1)) and speed.
  virtual GeoStatus EvalCurvature(double t, C3Point& point, C3Point& tangent, double* curvature,
                                  double* speed, const C3Point* normal) const;
  // Point and the first n derivatives into derivs[0..n].
  virtual GeoStatus EvalDerivs(double t, int32_t n, C3Point* derivs) const;
  virtual GeoStatus EvalTangent(double t, C3Point& point, C3Point& derivative) const;
  virtual GeoStatus EvalPoint(double t, C3Point& point) const;
  virtual int32_t Kind() const;
  virtual int32_t CostEstimate() const;
  // Wraps a parameter of a periodic curve into the domain and snaps it to an end within 1e-9;
  // true (and *t written back) when it then lies in the domain.
  virtual bool ClampParam(double* t) const;
  virtual bool IsPlanar() const;
  virtual bool CanTransformInPlace() const;
  virtual bool IsRational() const;
  virtual bool IsDegenerate() const;
  virtual GeoStatus EvalHomogeneous(double t, C3Point& point, double* weight) const;
  // which -1: the start; otherwise the end.
  virtual GeoStatus SetEndPoint(int32_t which, const C3Point& point);
  // Widens the box by the curve (tight 0 allows a looser hull); skipStart leaves the start
  // point out.
  virtual GeoStatus GetExtents(int32_t tight, int32_t skipStart, CExtents* extents,
                               const CTransform* transform) const;
  virtual GeoStatus GetDefiningExtents(int32_t skipStart, CExtents* extents,
                                       const CTransform* transform) const;
  virtual GeoStatus GetLength(double* length) const;
  // Adds the integral of (P x P') . n over the domain to *sum.
  virtual GeoStatus AddAreaTerm(double* sum, const C3Point* normal) const;
  // Nearest point; candidates within 1e-6 of excludedT are skipped; the search stops once one
  // is nearer than tol.
  virtual GeoStatus ClosestPoint(const C3Point& point, C3Point& closest, double* t,
                                 double* distance, double tol, double excludedT) const;
  // One local projection from seedT; outputs only on success.
  virtual GeoStatus ClosestPointFrom(const C3Point& point, double seedT, C3Point& closest,
                                     double* t, double* distance, double tol) const;
  // ClosestPoint, then the start (unless skipStart) and end points when strictly closer.
  virtual GeoStatus ClosestPointOrEnd(const C3Point& point, C3Point& closest, double* t,
                                      double* distance, int32_t skipStart) const;
  virtual bool HitTest(const C3Point& point, double tol) const;
  // Whether the curve passes within aperture of the line of sight through the point along the
  // view direction (3 values); *t the curve parameter of the nearest pass.
  virtual bool HitTestInView(const C3Point& point, const CRealArray& direction, double aperture,
                             double* t) const;
  virtual GeoStatus TessellateAll(double chordTol, const CTransform* transform, CCache* sink) const;
  // Adaptive polyline over [t0, t1] into the sink, every chord within chordTol of the curve.
  virtual GeoStatus Tessellate(double t0, double t1, double chordTol, const CTransform* transform,
                               CCache* sink) const;
  virtual bool IsClosed() const;
  // Appends 5 parameters from *from to *to in quarter steps (defaults: the domain ends).
  virtual GeoStatus SampleParams(CRealArray* out, const double* from, const double* to) const;
  virtual GeoStatus SetDomain(double t0, double t1);
  virtual GeoStatus SetStartParam(double t);
  virtual GeoStatus SetEndParam(double t);
  // *out may be a new object that replaces this one (this is then deleted): always continue
  // with *out.
  virtual GeoStatus TrimInPlace(double t0, double t1, CCurve** out);
  virtual GeoStatus BreakParams(int32_t order, CRealArray** out) const;
  virtual GeoStatus ArcLengthCurve(double t0, double t1, CMappedCurve** out) const;
  // The next parameter after t where the tangent jumps; 14 when there is none.
  virtual GeoStatus NextKinkParam(double t, double* out) const;
  // The knots of a cubic approximation within tol.
  virtual GeoStatus ApproximationKnots(double tol, CKnots** out) const;
  // Deviation of the curve over [t, t + dt] from a polynomial, by fourth differences of 9
  // points (points[0] given by the caller); 14 when it exceeds tol.
  virtual GeoStatus TestChordDeviation(double t, double dt, double tol, C3Point* points,
                                       double* deviation) const;
  virtual GeoStatus TransformBy(const CTransform* transform);
  virtual GeoStatus TransformedCopy(const CTransform* transform, CCurve** out) const;
  virtual GeoStatus Reverse();
  virtual GeoStatus SelfIntersections(CRealArray* params, double tol) const;
  virtual GeoStatus ProjectedSelfIntersections(CRealArray* params, double tol,
                                               const C3Point& direction,
                                               const C3Point* point) const;
  virtual GeoStatus Integrate(CRealFunction* f, double a, double b, double* out) const;
  virtual GeoStatus WriteTo(uint8_t*& cursor) const;
  // Bytes that WriteTo writes.
  virtual int32_t WrittenSize() const;
  virtual GeoStatus CurvatureAt(double t, double* curvature, const C3Point* normal) const;
  virtual GeoStatus TranslateBy(const C3Point& v);
  // The out-curves of Approximate and Offset are of any kind: a curve that can answer exactly
  // (a line, a circular arc) hands out its own kind, the general bodies a CNURBS and a
  // COffsetCurve.
  virtual GeoStatus Approximate(double tol, CCurve** out) const;
  virtual GeoStatus Offset(double distance, CCurve** out, const C3Point* normal) const;
  virtual GeoStatus DispatchIntersect(CCurveIntersector* intersector) const;
  virtual GeoStatus DispatchIntersectAsLine(CCurveIntersector* intersector) const;
  virtual bool IsScanDegenerate(int32_t flag, double x) const;
  // 2105 when the distance exceeds a radius of curvature.
  virtual GeoStatus CheckOffsetDistance(double distance, int32_t ignored,
                                        const C3Point* normal) const;
  virtual GeoStatus StartPoint(C3Point& point) const;
  virtual GeoStatus EndPoint(C3Point& point) const;
  virtual bool IsBounded() const;
  // The parameter where the tangent line passes through q, by Newton from t0.
  virtual GeoStatus TangentPointFrom(const C3Point& q, double t0, double* t) const;
  // The foot of the perpendicular from the point; hint: a point near the wanted foot.
  virtual GeoStatus PerpendicularFoot(const C3Point& point, const C3Point* hint, C3Point& foot,
                                      double* t) const;
  // Sorts the intersections with this curve, as parameters on the other curve, into the
  // nearest and farthest on either side of its origin (null pointers skipped).
  virtual GeoStatus NearestIntercept(const CCurve* other, int32_t flag, double* minPos,
                                     double* maxPos, double* maxNeg, double* minNeg) const;
  // Adds the number of intersections with the other curve to *count.
  virtual GeoStatus CountIntercepts(const CCurve* other, int32_t* count) const;
  // Up to two points with their bulges.
  virtual GeoStatus ToBulges(C3Point* points, double* bulges, int32_t* count) const;
  virtual GeoStatus SplitAtNextKink(int32_t* count, CCurve** piece);
  virtual bool MergeCollinear(const CCurve* other);
  // A new curve or null.
  virtual CCurve* ProjectToPlane(const CPlane* plane, const C3Point* direction, int32_t flag) const;
  virtual GeoStatus LengthBetween(double t0, double t1, double* length) const;
  virtual GeoStatus PointAtLength(double s, double* t, C3Point& point) const;
  virtual GeoStatus DivideByParam(int32_t n, CPointArray* points, CRealArray* params) const;
  virtual GeoStatus DivideByLength(int32_t n, CPointArray* points, CRealArray* params) const;
  // The length from StartParam to t.
  virtual GeoStatus LengthAtParam(double t, double* length) const;
  virtual GeoStatus ParamAtLength(double s, double* t) const;
  // The length from t0 to t1 (negative for t1 < t0) held to an error of tol: the ten pieces of
  // the six-point rule (on a NURBS curve in every knot span), and wherever halving pieces
  // changes their share by more than tol allows, each piece halved again until it does not. A
  // curve that the rule already measures within tol gets the rule's own length.
  GeoStatus LengthWithin(double t0, double t1, double tol, double* length) const;
  // The parameter at length s from StartParam, the lengths measured by LengthWithin: -1 for a
  // length outside [0, the whole length], 14 when no parameter holds the length within tol.
  GeoStatus ParamAtLengthWithin(double s, double tol, double* t) const;

  // Local data for the osculating-circle solvers: point, unit tangent, centre of curvature,
  // speed and signed radius R (0: the curve stands still there; 1e30: it is straight there).
  GeoStatus LocalCircle(double t, C3Point* P, C3Point* T, C3Point* C, double* speed,
                        double* R) const;

  // Creates the extents cache on the first call (tight, nothing skipped, no transform) and
  // copies it out.
  GeoStatus GetCachedExtents(CExtents* out) const;
  // Drops the cached extents; in-place changes of a curve call it.
  void DiscardCachedExtents() const;

  // --- Joints of offset paths (with the path offset, PathOffset.cpp) ---
  // Whether two consecutive curves already meet: collinear lines of one direction (their
  // joint moved to its midpoint when the ends part), or arcs on one circle.
  static bool CurvesMeet(CCurve* a, CCurve* b);
  // Trims a's end and b's start to the intersection of their extensions; a swallowed flag is
  // set instead when the intersection lies before a's start or after b's end. -1 when the
  // extensions do not meet in one or two points.
  static GeoStatus TrimToIntersection(CCurve* a, CCurve* b, bool* aSwallowed, bool* bSwallowed);
  // The arc of radius r from a's end, tangent to a, to b's start; null when there is none.
  static CCurve* MakeRoundJoin(const CCurve* a, const CCurve* b, double r);

  uint8_t AttributeA() const { return m_attrA; }
  void SetAttributeA(uint8_t a) { m_attrA = a; }
  int32_t AttributeB() const { return m_attrB; }
  void SetAttributeB(int32_t b) { m_attrB = b; }

 protected:
  // The next knot parameter of ApproximationKnots after c.
  GeoStatus AdvanceKnot(double tol, double minStep, double c, C3Point* points, double* step,
                        bool* reachedEnd, double* next) const;
  // Divides by parameter or by length into the cleared point list.
  GeoStatus Divide(int32_t n, bool byLength, CPointArray* points, CRealArray* params) const;

  uint8_t m_attrA = 0;
  int32_t m_attrB = 0;
  mutable CExtents* m_extents = nullptr;
};
