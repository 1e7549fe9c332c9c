#pragma once
// The non-uniform rational B-spline curve of the curve library: the concrete curve behind every
// spline of the system.
//
// Representation: the knot vector stores exactly n knots, one per control point, plus the span
// length L; the full sequence is implied by knot(i + n) = knot(i) + L, so clamped and periodic
// vectors are kept alike. The curve is periodic (period L) unless knots[degree] equals knots[0].
// Control-point and weight indices wrap modulo n. A rational curve stores each control point
// multiplied by its weight (homogeneous); a non-rational one has no weight list.
#include <cstdint>
#include <vector>

#include "geometry/curves/ControlPoints.h"
#include "geometry/curves/Curve.h"
#include "geometry/curves/Knots.h"
#include "geometry/curves/RealArray.h"

class CCurveIntersector;

class CNURBS : public CCurve {
 public:
  // An empty curve (as after Reset).
  CNURBS();
  // Takes both parts (non-rational). *status 2100 when a part is missing, 2102 for an invalid
  // definition (the parts are then released and the curve left empty).
  CNURBS(CKnots* knots, CControlPoints* points, GeoStatus* status);
  // Takes the three parts; the points are stored homogeneous (already multiplied by their
  // weights). Null knots or points: 2100. Weights all equal make the curve non-rational.
  CNURBS(CKnots* knots, CControlPoints* points, CRealArray* weights, GeoStatus* status);
  // As above, then the given domain and period replace those of the knot vector (split and
  // projection results).
  CNURBS(CKnots* knots, CControlPoints* points, CRealArray* weights, double start, double end,
         double period, GeoStatus* status);
  // Deep copy.
  CNURBS(const CNURBS& other, GeoStatus* status);
  CNURBS(const CNURBS& other) : CNURBS(other, nullptr) {}
  // A cubic approximating a bounded curve within tol: the source's approximation knots, end
  // points and end tangents fixed, the other control points fitted by collocation.
  CNURBS(const CCurve& source, double tol, GeoStatus* status);
  CNURBS& operator=(const CNURBS&) = delete;
  ~CNURBS() override;

  // Closed cubic interpolation through m points whose last equals the first, for the periodic
  // knot vector given (m - 1 knots): the curve passes through point j at knot(j).
  static GeoStatus InterpolateClosed(const CKnots& knots, const CPointArray& points, CNURBS** out);
  // The curve of definition data: degree 1..9, n control points and at least n + 1 knots
  // (knots[0..n] are used, the rest implied), optional weights (one per point).
  static GeoStatus FromDefinition(int32_t degree, const CRealArray& knots,
                                  const CPointArray& points, const CRealArray* weights,
                                  CNURBS** out);
  // The spline whose control points are the points themselves: a clamped uniform B-spline of
  // degree min(3, count - 1), or a uniform periodic one when the last point repeats the first.
  static GeoStatus FromPoints(int32_t count, const C3Point* points, CNURBS** out);
  // Cubic interpolation through fit points with chord-length parameters; a tangent shorter than
  // 1e-9 asks for a natural end (zero second derivative). Points within tol of the last accepted
  // one are skipped. Closed: the end tangents come from the periodic interpolant.
  static GeoStatus FitSpline(const CPointArray& fitPoints, double tol, const C3Point& startTangent,
                             const C3Point& endTangent, bool closed, CNURBS** out);
  // Reads a record written by WriteTo (tag 5); end is one past the last readable byte.
  static GeoStatus ReadFrom(const uint8_t*& cursor, const uint8_t* end, CNURBS** out);

  // --- CCurve ---
  CCurve* Clone() const override;
  double StartParam() const override { return m_start; }
  double EndParam() const override { return m_end; }
  double Period() const override { return m_period; }
  // Orders 0 to 2; -1 above.
  GeoStatus EvalDerivs(double t, int32_t n, C3Point* derivs) const override;
  GeoStatus EvalTangent(double t, C3Point& point, C3Point& derivative) const override;
  GeoStatus EvalPoint(double t, C3Point& point) const override;
  int32_t Kind() const override { return kCurveNURBS; }
  int32_t CostEstimate() const override;
  bool IsPlanar() const override { return m_planar != 0; }
  bool CanTransformInPlace() const override { return true; }
  bool IsRational() const override { return m_weights != nullptr; }
  GeoStatus EvalHomogeneous(double t, C3Point& point, double* weight) const override;
  GeoStatus SetEndPoint(int32_t which, const C3Point& point) override;
  GeoStatus GetExtents(int32_t tight, int32_t skipStart, CExtents* extents,
                       const CTransform* transform) const override;
  GeoStatus ClosestPoint(const C3Point& point, C3Point& closest, double* t, double* distance,
                         double tol, double excludedT) const override;
  bool HitTest(const C3Point& point, double radius) const override;
  GeoStatus Tessellate(double a, double b, double chordTol, const CTransform* transform,
                       CCache* sink) const override;
  bool IsClosed() const override;
  GeoStatus SampleParams(CRealArray* out, const double* from, const double* to) const override;
  GeoStatus SetDomain(double a, double b) override;
  GeoStatus SetStartParam(double t) override;
  GeoStatus SetEndParam(double t) override;
  // The sub-curve replaces the receiver: on success *out is a new curve and this one is deleted.
  GeoStatus TrimInPlace(double a, double b, CCurve** out) override;
  GeoStatus BreakParams(int32_t order, CRealArray** out) const override;
  GeoStatus ArcLengthCurve(double a, double b, CMappedCurve** out) const override;
  GeoStatus NextKinkParam(double t, double* out) const override;
  GeoStatus TransformBy(const CTransform* transform) override;
  GeoStatus Reverse() override;
  GeoStatus SelfIntersections(CRealArray* params, double tol) const override;
  GeoStatus Integrate(CRealFunction* f, double a, double b, double* out) const override;
  // Each knot span within [t0, t1] in ten pieces of the six-point rule; negative for t1 < t0.
  GeoStatus LengthBetween(double t0, double t1, double* length) const override;
  // Tag 5, domain and period, the knot record, the control points as stored, then the weights
  // (count 0 for a non-rational curve).
  GeoStatus WriteTo(uint8_t*& cursor) const override;
  int32_t WrittenSize() const override;
  GeoStatus TranslateBy(const C3Point& v) override;
  GeoStatus Approximate(double tol, CCurve** out) const override;
  GeoStatus DispatchIntersect(CCurveIntersector* intersector) const override;
  GeoStatus DispatchIntersectAsLine(CCurveIntersector* intersector) const override;
  GeoStatus CheckOffsetDistance(double distance, int32_t ignored,
                                const C3Point* normal) const override;
  GeoStatus PerpendicularFoot(const C3Point& point, const C3Point* hint, C3Point& foot,
                              double* t) const override;
  GeoStatus NearestIntercept(const CCurve* other, int32_t flag, double* minPos, double* maxPos,
                             double* maxNeg, double* minNeg) const override;
  GeoStatus CountIntercepts(const CCurve* other, int32_t* count) const override;
  GeoStatus SplitAtNextKink(int32_t* count, CCurve** piece) override;
  CCurve* ProjectToPlane(const CPlane* plane, const C3Point* direction,
                         int32_t flag) const override;

  // --- NURBS operations ---
  int32_t Degree() const { return m_knots != nullptr ? m_knots->Degree() : 0; }
  int32_t ControlPointCount() const { return m_points != nullptr ? m_points->Count() : 0; }
  const CKnots* Knots() const { return m_knots; }
  const CControlPoints* ControlPoints() const { return m_points; }
  const CRealArray* Weights() const { return m_weights; }
  // The degree and the curve's own arrays (not copies; no weights for a non-rational curve).
  void GetDefinition(int32_t* degree, const CKnots** knots, const CControlPoints** points,
                     const CRealArray** weights) const;

  // Control point i (wrapped) in Cartesian form.
  C3Point GetControlPoint(int32_t i) const;
  // Weight i (wrapped); 1 for a non-rational curve.
  double GetWeight(int32_t i) const;
  // Stores point x weight (the given weight, else the current one).
  GeoStatus SetControlPoint(int32_t i, const C3Point& point, const double* weight = nullptr);
  // 2100 for a non-rational curve. The Cartesian point is kept.
  GeoStatus SetWeight(int32_t i, double w);

  // Raises the multiplicity of t to degree - continuity; the affected control points are refitted
  // so that the curve keeps its shape. *index: the insertion position, *count: knots inserted.
  GeoStatus InsertKnot(double t, int32_t continuity, int32_t* index, int32_t* count);
  // selector -1: the first half [start, x] only; 1: the second half [x, end] only; 2: both.
  GeoStatus SplitAt(double x, int32_t selector, CNURBS** first, CNURBS** second) const;
  // The sub-curve over [a, b]; -1 outside the domain.
  GeoStatus Split(double a, double b, CNURBS** out) const;
  // Exchanges the contents; weights are exchanged only when this curve is rational.
  void SwapContents(CNURBS& other);
  // Planar, no parts, domain and period 0.
  void Reset();

  // The points at the tessellation steps of the whole curve (or of [from, to]) appended to the
  // caller's arrays, the start included; see KvCache.h.
  template <class PointArrayT, class ParamArrayT>
  GeoStatus GetSamplePoints(double tol, PointArrayT& points, ParamArrayT& params) const;
  template <class PointArrayT, class ParamArrayT>
  GeoStatus GetSamplePointsInRange(double tol, double from, double to, PointArrayT& points,
                                   ParamArrayT& params) const;

 private:
  // Validates the parts, takes the domain and period from the knot vector and shrinks the arrays;
  // releases everything on failure.
  GeoStatus Init(CKnots* knots, CControlPoints* points, CRealArray* weights);
  void Release();
  // The span of t (wrapped into the domain of a periodic curve) in the extended numbering.
  GeoStatus FindSpan(double t, int32_t* span) const;
  // a, every knot strictly between a and b, and b: the pieces of [a <= b] that lie in one knot
  // span each. 2100 when [a, b] leaves the domain (a periodic curve: exceeds one period).
  GeoStatus SpanBounds(double a, double b, std::vector<double>& bounds) const;
  // Stored (homogeneous) point and weight of control index i (wrapped).
  const C3Point& StoredPoint(int32_t i) const { return m_points->GetPoint(i); }
  // Emits one homogeneous point to the sink (divided, mapped); 2104 for a vanishing weight.
  static GeoStatus Emit(const C3Point& hw, double w, double t, const CTransform* transform,
                        CCache* sink);
  // Fits the control points s .. s + m - 1 so that the curve interpolates target at the Greville
  // abscissae of this curve's knots.
  GeoStatus CollocationFit(const CCurve& target, int32_t s, int32_t m);
  // Steps of the second difference at control index i (tessellation).
  int32_t SecondDifferenceSteps(int32_t i, double tol) const;

  double m_start = 0.0;
  double m_end = 0.0;
  double m_period = 0.0;
  int32_t m_planar = 1;
  CKnots* m_knots = nullptr;
  CControlPoints* m_points = nullptr;
  CRealArray* m_weights = nullptr;
};

#include "geometry/curves/KvCache.h"

template <class PointArrayT, class ParamArrayT>
GeoStatus CNURBS::GetSamplePoints(double tol, PointArrayT& points, ParamArrayT& params) const {
  CKvCache<PointArrayT, ParamArrayT> cache(&points, &params);
  return TessellateAll(tol, nullptr, &cache);
}

template <class PointArrayT, class ParamArrayT>
GeoStatus CNURBS::GetSamplePointsInRange(double tol, double from, double to, PointArrayT& points,
                                         ParamArrayT& params) const {
  CKvCache<PointArrayT, ParamArrayT> cache(&points, &params);
  return Tessellate(from, to, tol, nullptr, &cache);
}
