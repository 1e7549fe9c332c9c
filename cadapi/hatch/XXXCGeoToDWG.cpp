/*
 * AppendHatchLoop first looks at the curves of the loop. A loop of only straight curves and
 * circular arcs goes through AppendPolylineLoop as vertices and bulges; otherwise MakeEdge turns
 * each curve into one heap-allocated 2d edge. Edges and their type codes travel in two parallel
 * arrays, because the edges are held as void pointers. On both routes the hatch is touched only by
 * the final appendLoop call, after every curve has been converted.
 */
#include "cadapi/hatch/XXXCGeoToDWG.h"

#include <cmath>
#include <memory>
#include <new>

#include "cadapi/hatch/QyDbHatch.h"
#include "geometry/curves/ControlPoints.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/Knots.h"
#include "geometry/curves/NURBS.h"
#include "geometry/curves/Path.h"
#include "geometry/curves/Vector.h"

namespace {

// A ray or an unbounded line counts only once it is bounded, since the loop needs a finite start
// and end.
bool IsStraight(const CCurve* curve) {
  const int32_t kind = curve->Kind();
  return kind == kCurveSegment ||
         ((kind == kCurveRay || kind == kCurveUnboundedLine) && curve->IsBounded());
}

bool IsCircularArc(const CCurve* curve) {
  return curve->Kind() == kCurveEllipArc && static_cast<const CEllipArc*>(curve)->IsCircular();
}

// The type code at the same index tells Delete which class the void pointer stands for, so both
// arrays must have been filled in step.
void DeleteEdges(QyArray<void*>& edges, const QyArray<int>& types) {
  for (int i = 0; i < edges.length(); ++i) KvHatchEdge::Delete(edges[i], types[i]);
  edges.setLogicalLength(0);
}

// Each piece gives its start vertex and its own bulge; its end is the start of the next piece and
// is not written. A closed triangle of lines thus gives three vertices.
int32_t AppendPolylineLoop(const CPath& loop, int32_t loopType, QyDbHatch* hatch) {
  QyArray<QyGePoint2d> vertices;
  QyArray<double> bulges;
  for (int32_t i = 0; i < loop.Count(); ++i) {
    const CCurve* curve = loop.GetAt(i);
    if (IsStraight(curve)) {
      // The start of the curve's own range: a trimmed straight curve need not start at its
      // origin.
      C3Point start;
      if (curve->StartPoint(start) != kGeoOk) return -1;
      vertices.append(QyGePoint2d(start.x, start.y));
      bulges.append(0.0);
      continue;
    }
    // There is room for two pieces, so ToBulges must not return more than that for one arc.
    C3Point points[2];
    double values[2] = {0.0, 0.0};
    int32_t count = 0;
    if (curve->ToBulges(points, values, &count) != kGeoOk) return -1;
    for (int32_t k = 0; k < count; ++k) {
      vertices.append(QyGePoint2d(points[k].x, points[k].y));
      bulges.append(values[k]);
    }
  }
  // In an open loop no following curve supplies the last end point, so it is added here: three
  // open lines give four vertices.
  if (!loop.IsClosed() && loop.Count() > 0) {
    C3Point end;
    if (loop.GetAt(loop.Count() - 1)->EndPoint(end) != kGeoOk) return -1;
    vertices.append(QyGePoint2d(end.x, end.y));
    bulges.append(0.0);
  }
  return hatch->appendLoop(loopType + 2, vertices, bulges) == Qycore::eOk ? 0 : -1;
}

// One 2d edge of the curve and its edge type; null for a curve that cannot be written.
void* MakeEdge(const CCurve* curve, int* type) {
  // This relies on the order of the kind values: everything up to kCurveUnboundedLine is written
  // as a segment between its end points.
  if (curve->Kind() <= kCurveUnboundedLine) {
    C3Point a, b;
    if (curve->StartPoint(a) != kGeoOk || curve->EndPoint(b) != kGeoOk) return nullptr;
    *type = 1;
    return new (std::nothrow) KvHatchEdge::LineSeg(QyGePoint2d(a.x, a.y), QyGePoint2d(b.x, b.y));
  }
  if (curve->Kind() == kCurveEllipArc) {
    const CEllipArc* arc = static_cast<const CEllipArc*>(curve);
    const C3Point& c = arc->Centre();
    const C3Point& u = arc->FirstAxis();
    const C3Point& v = arc->SecondAxis();
    // The sign tells which way the arc runs as its parameter grows: axes (1,0) and (0,1) give 1,
    // counter-clockwise; (1,0) and (0,-1) give -1.
    const bool counterClockwise = CVector::CrossInPlane(u, v) > 0.0;
    const double s = arc->StartParam(), e = arc->EndParam();
    double r = 0.0;
    if (arc->IsCircular(&r)) {
      // Angles from the X axis: the start point's direction, then the sweep in the arc's
      // sense (a clockwise arc is given by its mirrored angles).
      C3Point p;
      arc->EvalPoint(s, p);
      double start = std::atan2(p.y - c.y, p.x - c.x);
      // A clockwise arc starting straight above its centre has the angle pi/2, which becomes -pi/2
      // and then 3pi/2.
      if (!counterClockwise) start = -start;
      if (start < 0) start += kGeoTwoPi;
      *type = 2;
      return new (std::nothrow) KvHatchEdge::CircArc(
          QyGePoint2d(c.x, c.y), r, start, start + (e - s), QyGeVector2d(1, 0), !counterClockwise);
    }
    const double a = std::hypot(u.x, u.y), b = std::hypot(v.x, v.y);
    // Both lengths are divisors below, and an axis this short has no usable direction.
    if (a <= 1e-6 || b <= 1e-6) return nullptr;
    // The end must not lie below the start: s = 5 and e = 1 give an end of 1 + 2pi, about 7.28.
    double end = e;
    while (end < s) end += kGeoTwoPi;
    *type = 3;
    // The axes as they are: a point of the arc is c + u cos t + v sin t.
    return new (std::nothrow)
        KvHatchEdge::EllipArc(QyGePoint2d(c.x, c.y), QyGeVector2d(u.x / a, u.y / a),
                              QyGeVector2d(v.x / b, v.y / b), a, b, s, end);
  }
  if (curve->Kind() == kCurveNURBS) {
    std::unique_ptr<CCurve> own;
    const CNURBS* nurbs = static_cast<const CNURBS*>(curve);
    const CKnots* knots = nurbs->Knots();
    const CControlPoints* points = nurbs->ControlPoints();
    if (knots == nullptr || points == nullptr) return nullptr;
    const int32_t degree = knots->Degree();
    const int32_t n = points->Count();
    // The knots at indices degree and n bound the full range of the spline; a cubic with four
    // control points runs from knot 3 to knot 4. Other parameters mean that the curve has been
    // trimmed.
    if (std::fabs(nurbs->StartParam() - knots->GetKnot(degree)) > 1e-11 ||
        std::fabs(nurbs->EndParam() - knots->GetKnot(n)) > 1e-11) {
      // Only the curve's own range goes into the edge.
      CCurve* copy = nurbs->Clone();
      CCurve* piece = nullptr;
      if (copy == nullptr) return nullptr;
      if (copy->TrimInPlace(nurbs->StartParam(), nurbs->EndParam(), &piece) != kGeoOk ||
          piece == nullptr || piece->Kind() != kCurveNURBS) {
        // A returned piece is taken to replace the copy, so just one of the two is deleted.
        delete (piece != nullptr ? piece : copy);
        return nullptr;
      }
      // own keeps the piece alive until the return; nurbs, knots and points refer into it from
      // here on.
      own.reset(piece);
      nurbs = static_cast<const CNURBS*>(piece);
      knots = nurbs->Knots();
      points = nurbs->ControlPoints();
      if (knots == nullptr || points == nullptr) return nullptr;
    }
    // Counted again, because trimming can change the number of control points and n belongs to the
    // untrimmed curve.
    const int32_t count = points->Count();
    QyArray<double> knotValues, weights;
    QyArray<QyGePoint2d> controlPoints;
    for (int32_t i = 0; i < count + degree + 1; ++i) knotValues.append(knots->GetKnot(i));
    for (int32_t i = 0; i < count; ++i) {
      const C3Point p = nurbs->GetControlPoint(i);
      controlPoints.append(QyGePoint2d(p.x, p.y));
      // A non-rational spline leaves the weights empty.
      if (nurbs->IsRational()) weights.append(nurbs->GetWeight(i));
    }
    KvHatchEdge::NurbCurve* edge = new (std::nothrow) KvHatchEdge::NurbCurve();
    if (edge == nullptr) return nullptr;
    edge->set(degree, knotValues, controlPoints, weights, false);
    *type = 4;
    return edge;
  }
  return nullptr;
}

}  // namespace

XXXCGeoToDWG::~XXXCGeoToDWG() = default;

int32_t XXXCGeoToDWG::AppendHatchLoop(const CPath& loop, int32_t loopType, QyDbHatch* hatch) {
  if (hatch == nullptr) return -1;
  // An empty loop takes the edge route, where it returns 0 without touching the hatch.
  bool polyline = loop.Count() > 0;
  for (int32_t i = 0; i < loop.Count() && polyline; ++i)
    polyline = IsStraight(loop.GetAt(i)) || IsCircularArc(loop.GetAt(i));
  if (polyline) return AppendPolylineLoop(loop, loopType, hatch);
  QyArray<void*> edges;
  QyArray<int> types;
  for (int32_t i = 0; i < loop.Count(); ++i) {
    int type = 0;
    void* edge = MakeEdge(loop.GetAt(i), &type);
    // One curve that cannot be written gives up the whole loop, and the edges made so far are
    // still ours to free.
    if (edge == nullptr) {
      DeleteEdges(edges, types);
      return -1;
    }
    edges.append(edge);
    types.append(type);
  }
  if (edges.length() == 0) return 0;
  // After success the edges belong to the hatch and must not be deleted here.
  if (hatch->appendLoop(loopType, edges, types) != Qycore::eOk) {
    DeleteEdges(edges, types);
    return -1;
  }
  return 0;
}
