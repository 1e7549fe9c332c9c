/*
 * Keeps a planar NURBS definition by value and answers curve queries through a library curve made
 * from it on demand. The routes that change the definition (set, assignment, transformBy, and
 * setFitData by way of set) end in discardCurve, so the next query finds no cached curve and
 * cachedLibraryCurve builds one from the current data. Planar points go to the library with z = 0
 * and come back with z dropped. The cache lives in mutable members, so the first const query after
 * a change writes to the object.
 */
#include "geometry/kit/OdGeNurbCurve2d.h"

#include <cmath>

#include "geometry/curves/NURBS.h"
#include "geometry/curves/PointArray.h"
#include "geometry/curves/RealArray.h"
#include "geometry/kit/OdError.h"
#include "geometry/kit/OdGeMatrix2d.h"

OdGeNurbCurve2d::OdGeNurbCurve2d() = default;

OdGeNurbCurve2d::OdGeNurbCurve2d(int degree, const OdGeKnotVector& knots,
                                 const OdGePoint2dArray& controlPoints,
                                 const OdGeDoubleArray& weights, bool isPeriodic) {
  set(degree, knots, controlPoints, weights, isPeriodic);
}

// m_curve and m_built are not in the list, so the copy starts with an empty cache and builds its
// own library curve on its first query.
OdGeNurbCurve2d::OdGeNurbCurve2d(const OdGeNurbCurve2d& other)
    : OdGeSplineEnt2d(other),
      m_degree(other.m_degree),
      m_knots(other.m_knots),
      m_controlPoints(other.m_controlPoints),
      m_weights(other.m_weights),
      m_periodic(other.m_periodic) {}

OdGeNurbCurve2d& OdGeNurbCurve2d::operator=(const OdGeNurbCurve2d& other) {
  if (this != &other) {
    m_degree = other.m_degree;
    m_knots = other.m_knots;
    m_controlPoints = other.m_controlPoints;
    m_weights = other.m_weights;
    m_periodic = other.m_periodic;
    discardCurve();
  }
  return *this;
}

OdGeNurbCurve2d::~OdGeNurbCurve2d() = default;

// The two members are reset together: with m_curve cleared but m_built still true,
// cachedLibraryCurve would answer null from then on. A pointer it gave out earlier dangles after
// this call.
void OdGeNurbCurve2d::discardCurve() const {
  m_curve.reset();
  m_built = false;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::set(int degree, const OdGeKnotVector& knots,
                                      const OdGePoint2dArray& controlPoints,
                                      const OdGeDoubleArray& weights, bool isPeriodic) {
  m_degree = degree;
  m_knots = knots;
  m_controlPoints = controlPoints;
  m_weights = weights;
  m_periodic = isPeriodic;
  discardCurve();
  return *this;
}

void OdGeNurbCurve2d::getDefinitionData(int& degree, bool& rational, bool& periodic,
                                        OdGeKnotVector& knots, OdGePoint2dArray& controlPoints,
                                        OdGeDoubleArray& weights) const {
  degree = m_degree;
  rational = isRational();
  periodic = m_periodic;
  knots = m_knots;
  controlPoints = m_controlPoints;
  weights = m_weights;
}

// Works on locals until the closing call to set, which is how the early returns leave the old
// definition and its cached curve untouched.
bool OdGeNurbCurve2d::setFitData(const OdGePoint2dArray& fitPoints,
                                 const OdGeVector2d& startTangent, const OdGeVector2d& endTangent,
                                 const OdGeTol& fitTol) {
  if (!std::isfinite(startTangent.x) || !std::isfinite(startTangent.y) ||
      !std::isfinite(endTangent.x) || !std::isfinite(endTangent.y))
    return false;
  CPointArray points;
  for (const OdGePoint2d& p : fitPoints) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    if (points.Append(C3Point(p.x, p.y, 0.0)) != kGeoOk) return false;
  }
  CNURBS* fitted = nullptr;
  const GeoStatus status =
      CNURBS::FitSpline(points, fitTol.equalPoint(), C3Point(startTangent.x, startTangent.y, 0.0),
                        C3Point(endTangent.x, endTangent.y, 0.0), false, &fitted);
  // Takes ownership before the status is looked at, so the fitted curve is freed on the failure
  // return and also when an append below throws.
  const std::unique_ptr<CNURBS> owned(fitted);
  if (status != kGeoOk || fitted == nullptr) return false;
  // The library keeps one knot per control point; the kit's vector spells out all of them.
  const int32_t n = fitted->ControlPointCount();
  const int32_t degree = fitted->Degree();
  OdGeKnotVector knots(m_knots.tolerance());
  // Five control points of degree 3 give 5 + 3 + 1 = 9 knots, indices 0 to 8.
  for (int32_t i = 0; i < n + degree + 1; ++i) knots.append(fitted->Knots()->GetKnot(i));
  OdGePoint2dArray control;
  control.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    const C3Point p = fitted->GetControlPoint(i);
    control.emplace_back(p.x, p.y);
  }
  set(degree, knots, control, OdGeDoubleArray(), false);
  return true;
}

// The curve stays owned by this object; the answer is null when the definition makes none.
const CCurve* OdGeNurbCurve2d::cachedLibraryCurve() const {
  if (!m_built) {
    // Set before the attempt, so a definition that fails is tried once and then answers null
    // cheaply until discardCurve clears the flag.
    m_built = true;
    const int32_t n = static_cast<int32_t>(m_controlPoints.size());
    // Weights must come one per control point.
    if (n >= 2 && (m_weights.empty() || m_weights.size() == m_controlPoints.size())) {
      CRealArray knots, weights;
      CPointArray points;
      for (int i = 0; i < m_knots.length(); ++i) knots.Append(m_knots[i]);
      for (const OdGePoint2d& p : m_controlPoints) points.Append(C3Point(p.x, p.y, 0.0));
      for (double w : m_weights) weights.Append(w);
      // Starts null so that the delete on failure does nothing when the library handed no curve
      // back.
      CNURBS* curve = nullptr;
      if (CNURBS::FromDefinition(m_degree, knots, points, m_weights.empty() ? nullptr : &weights,
                                 &curve) == kGeoOk)
        m_curve.reset(curve);
      else
        delete curve;
    }
  }
  return m_curve.get();
}

bool OdGeNurbCurve2d::isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol) const {
  if (other.type() != type()) return false;
  const auto& c = static_cast<const OdGeNurbCurve2d&>(other);
  // The sizes are compared here so that the loops below can index both arrays. Missing weights
  // differ from a list of ones, although both describe the same points.
  if (m_degree != c.m_degree || m_periodic != c.m_periodic || !m_knots.isEqualTo(c.m_knots) ||
      m_controlPoints.size() != c.m_controlPoints.size() || m_weights.size() != c.m_weights.size())
    return false;
  for (size_t i = 0; i < m_controlPoints.size(); ++i)
    if (!m_controlPoints[i].isEqualTo(c.m_controlPoints[i], tol.equalPoint())) return false;
  // The negated <= makes a NaN weight unequal even to itself; a plain > would let it pass.
  for (size_t i = 0; i < m_weights.size(); ++i)
    if (!(std::fabs(m_weights[i] - c.m_weights[i]) <= tol.equalVector())) return false;
  return true;
}

// Maps into a separate array and swaps at the end, so a throw halfway leaves the points and the
// cache as they were. Knots and weights need no change under an affine map.
OdGeEntity2d& OdGeNurbCurve2d::transformBy(const OdGeMatrix2d& m) {
  OdGePoint2dArray mapped;
  mapped.reserve(m_controlPoints.size());
  for (const OdGePoint2d& p : m_controlPoints) {
    const OdGePoint2d q = m.apply(p);
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) throw OdError(eInvalidInput);
    mapped.push_back(q);
  }
  m_controlPoints.swap(mapped);
  discardCurve();
  return *this;
}
