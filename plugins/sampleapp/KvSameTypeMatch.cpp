/*
 * Compares two curves of the same exact class in two ways: one function works out the displacement
 * v from the pair itself, the other tests a pair against a v it is given. Both read v as the move
 * from the second curve onto the first, so a v found by MatchBaseCurve can be handed to
 * MatchCurveDisplaced. Lines and polylines are tied by their end points, tried forwards and then
 * reversed, and polylines go on to a vertex-by-vertex check. No state is kept between calls.
 */
#include "plugins/sampleapp/KvSameTypeMatch.h"

#include <cmath>

#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeTol.h"

namespace sampleapp {

namespace {

constexpr double kPointTolerance = 10.0;
constexpr double kShapeTolerance = 1e-6;
// Position is judged loosely and shape tightly: end points 8 units apart still match, while radii
// 5 and 5.00001 do not.
const QyGeTol kPointTol(kPointTolerance);

// The difference is absolute, not scaled to the values, so large radii must agree as closely as
// small ones.
bool Near(double a, double b) { return std::abs(a - b) <= kShapeTolerance; }
bool Same(const QyGePoint3d& a, const QyGePoint3d& b) { return a.isEqualTo(b, kPointTol); }

// Both points may be used only when this returns true; a failed start skips the end.
bool Ends(const QyDbCurve& curve, QyGePoint3d& start, QyGePoint3d& end) {
  return curve.getStartPoint(start) == Qycore::eOk && curve.getEndPoint(end) == Qycore::eOk;
}

// The ends of B moved by v against those of A, either way round.
bool MatchEndsDisplaced(const QyGePoint3d& a0, const QyGePoint3d& a1, const QyGePoint3d& b0,
                        const QyGePoint3d& b1, const QyGeVector3d& v, bool& reversed) {
  reversed = false;
  if (Same(a0, b0 + v) && Same(a1, b1 + v)) return true;
  reversed = true;
  return Same(a0, b1 + v) && Same(a1, b0 + v);
}

// The displacement that takes B's start (or, reversed, its end) onto A's start, when it takes
// B's other end onto A's end too.
bool MatchSegmentEnds(const QyGePoint3d& a0, const QyGePoint3d& a1, const QyGePoint3d& b0,
                      const QyGePoint3d& b1, QyGeVector3d& v, bool& reversed) {
  reversed = false;
  v = a0 - b0;
  if (Same(b1 + v, a1)) return true;
  reversed = true;
  v = a0 - b1;
  return Same(b0 + v, a1);
}

// Every vertex of `a` on the matching one of `b` moved by v, and the bulges at the same
// index alike (the same index also when reversed).
bool SameVertices(const QyDbPolyline& a, const QyDbPolyline& b, const QyGeVector3d& v,
                  bool reversed) {
  const unsigned n = a.numVerts();
  // Equal counts keep both indexes below in range for b as well.
  if (b.numVerts() != n) return false;
  // Polyline vertices are two-dimensional, so the z of v counts only in the end-point test the
  // callers make first.
  const QyGeVector2d shift(v.x, v.y);
  for (unsigned i = 0; i < n; ++i) {
    QyGePoint2d pa, pb;
    double ba = 0.0, bb = 0.0;
    a.getPointAt(i, pa);
    // With four vertices reversed, index 0 of a pairs with 3 of b, and 3 with 0.
    b.getPointAt(reversed ? n - 1 - i : i, pb);
    a.getBulgeAt(i, ba);
    b.getBulgeAt(i, bb);
    if (!pa.isEqualTo(pb + shift, kPointTol) || !Near(ba, bb)) return false;
  }
  return true;
}

bool MatchPolyline(const QyDbPolyline& base, const QyDbPolyline& copy, QyGeVector3d& v) {
  QyGePoint3d a0, a1, b0, b1;
  bool reversed = false;
  // The order matters: the ends give v and reversed, which the vertex check then needs.
  return Ends(base, a0, a1) && Ends(copy, b0, b1) &&
         MatchSegmentEnds(a0, a1, b0, b1, v, reversed) && SameVertices(base, copy, v, reversed);
}

// Exact class, not derivation: this is what the static_casts below rely on.
bool IsOf(const QyDbEntity& entity, QyRxClass* cls) { return entity.isA() == cls; }

}  // namespace

// These are the classes both matchers have branches for; one added here needs a branch in each of
// them.
bool IsMatchedCurveClass(const QyDbEntity& entity) {
  QyRxClass* cls = entity.isA();
  return cls == QyDbLine::desc() || cls == QyDbArc::desc() || cls == QyDbPolyline::desc() ||
         cls == QyDbCircle::desc() || cls == QyDbEllipse::desc();
}

// On false, text and at are left as the caller passed them.
bool ReadTextAndPosition(const QyDbEntity& entity, CString& text, QyGePoint3d& at) {
  if (const QyDbText* single = QyDbText::cast(&entity); single != nullptr) {
    text = single->textStringConst();
    at = single->position();
    return true;
  }
  if (const QyDbMText* multi = QyDbMText::cast(&entity); multi != nullptr) {
    text = multi->contents();
    at = multi->location();
    return true;
  }
  return false;
}

// Use v only when the result is true: some branches set it before the shape is compared, and a
// class mismatch leaves it untouched.
bool MatchBaseCurve(const QyDbCurve& base, const QyDbEntity& entity, QyGeVector3d& v) {
  if (entity.isA() != base.isA()) return false;
  if (IsOf(base, QyDbCircle::desc())) {
    const auto& a = static_cast<const QyDbCircle&>(base);
    const auto& b = static_cast<const QyDbCircle&>(entity);
    // Two centres always give some displacement, so the radius alone decides.
    v = a.center() - b.center();
    return Near(a.radius(), b.radius());
  }
  if (IsOf(base, QyDbLine::desc())) {
    const auto& a = static_cast<const QyDbLine&>(base);
    const auto& b = static_cast<const QyDbLine&>(entity);
    bool reversed = false;
    return MatchSegmentEnds(a.startPoint(), a.endPoint(), b.startPoint(), b.endPoint(), v,
                            reversed);
  }
  if (IsOf(base, QyDbPolyline::desc()))
    return MatchPolyline(static_cast<const QyDbPolyline&>(base),
                         static_cast<const QyDbPolyline&>(entity), v);
  if (IsOf(base, QyDbArc::desc())) {
    const auto& a = static_cast<const QyDbArc&>(base);
    const auto& b = static_cast<const QyDbArc&>(entity);
    // The angles are compared as well as the radius, so an arc turned about its centre is refused.
    v = a.center() - b.center();
    return Near(a.radius(), b.radius()) && Near(a.startAngle(), b.startAngle()) &&
           Near(a.endAngle(), b.endAngle());
  }
  if (IsOf(base, QyDbEllipse::desc())) {
    const auto& a = static_cast<const QyDbEllipse&>(base);
    const auto& b = static_cast<const QyDbEllipse&>(entity);
    v = a.center() - b.center();
    return a.majorAxis().isEqualTo(b.majorAxis(), kPointTol) &&
           Near(a.radiusRatio(), b.radiusRatio()) && Near(a.startAngle(), b.startAngle()) &&
           Near(a.endAngle(), b.endAngle());
  }
  return false;
}

bool MatchCurveDisplaced(const QyDbEntity& s, const QyDbEntity& e, const QyGeVector3d& v) {
  if (s.isA() != e.isA()) return false;
  bool reversed = false;
  if (IsOf(s, QyDbCircle::desc())) {
    const auto& a = static_cast<const QyDbCircle&>(s);
    const auto& b = static_cast<const QyDbCircle&>(e);
    return Near(a.radius(), b.radius()) && Same(a.center(), b.center() + v);
  }
  if (IsOf(s, QyDbLine::desc())) {
    const auto& a = static_cast<const QyDbLine&>(s);
    const auto& b = static_cast<const QyDbLine&>(e);
    return MatchEndsDisplaced(a.startPoint(), a.endPoint(), b.startPoint(), b.endPoint(), v,
                              reversed);
  }
  // Past this point only three classes remain, which is why the code after the arc branch can cast
  // to an ellipse without asking.
  if (!IsOf(s, QyDbPolyline::desc()) && !IsOf(s, QyDbArc::desc()) && !IsOf(s, QyDbEllipse::desc()))
    return false;
  const auto& a = static_cast<const QyDbCurve&>(s);
  const auto& b = static_cast<const QyDbCurve&>(e);
  QyGePoint3d a0, a1, b0, b1;
  if (!Ends(a, a0, a1) || !Ends(b, b0, b1) || !MatchEndsDisplaced(a0, a1, b0, b1, v, reversed))
    return false;
  if (IsOf(s, QyDbPolyline::desc()))
    return SameVertices(static_cast<const QyDbPolyline&>(s), static_cast<const QyDbPolyline&>(e), v,
                        reversed);
  if (IsOf(s, QyDbArc::desc())) {
    const auto& arcA = static_cast<const QyDbArc&>(s);
    const auto& arcB = static_cast<const QyDbArc&>(e);
    // Two ends and a radius still allow a centre on either side of the chord, so the centre is
    // checked too. The angles are not compared here; the displaced ends stand in for them.
    return Near(arcA.radius(), arcB.radius()) && Same(arcA.center(), arcB.center() + v);
  }
  const auto& ellipseA = static_cast<const QyDbEllipse&>(s);
  const auto& ellipseB = static_cast<const QyDbEllipse&>(e);
  return Same(ellipseA.center(), ellipseB.center() + v);
}

}  // namespace sampleapp
