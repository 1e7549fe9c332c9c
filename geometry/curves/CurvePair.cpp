// The generic curve pair, the entry points of curve-pair intersection and the fillet search.
#include "geometry/curves/CurvePair.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "geometry/curves/4dPointArray.h"
#include "geometry/curves/CurveCompositeCompositeCurve.h"
#include "geometry/curves/CurveCompositeCurve.h"
#include "geometry/curves/CurvesDistance.h"
#include "geometry/curves/EllipArcEllipArc.h"
#include "geometry/curves/Extents.h"
#include "geometry/curves/LineEllipArc.h"
#include "geometry/curves/LineLine.h"
#include "geometry/curves/NURBS.h"
#include "geometry/curves/OffsetCurve.h"
#include "geometry/curves/Plane.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/UnboundedLine.h"
#include "geometry/curves/Vector.h"

namespace {
// More start pairs than this make the generic method give up.
constexpr int32_t kMaxStartPairs = 8001;

// A box around the part of the curve near a sample parameter: the control hull of the NURBS
// span that holds it, or the curve's own (loose) extents for any other curve.
bool SampleBox(const CCurve* curve, double t, double grow, CExtents* box) {
  box->Reset();
  if (curve->Kind() == kCurveNURBS) {
    const CNURBS* nurbs = static_cast<const CNURBS*>(curve);
    const CKnots* knots = nurbs->Knots();
    int32_t span = 0;
    if (knots != nullptr && const_cast<CKnots*>(knots)->FindSpan(t, &span) == kGeoOk) {
      const int32_t p = knots->Degree();
      for (int32_t j = span - p; j <= span; ++j) box->AddPoint(nurbs->GetControlPoint(j));
    }
  }
  if (box->IsEmpty() && curve->GetExtents(0, 0, box, nullptr) != kGeoOk) return false;
  if (box->IsEmpty()) return false;
  box->m_minX -= grow;
  box->m_minY -= grow;
  box->m_minZ -= grow;
  box->m_maxX += grow;
  box->m_maxY += grow;
  box->m_maxZ += grow;
  return true;
}

// The parameter range of a curve that can meet a box: the whole domain of a bounded curve; for
// a line of unbounded range, the stretch whose points project into the box. False when there is
// none or the curve is unbounded otherwise.
bool RangeNear(const CCurve* curve, const CExtents& box, double* a, double* b) {
  *a = curve->StartParam();
  *b = curve->EndParam();
  const bool bounded = std::fabs(*a) < kGeoInfinity && std::fabs(*b) < kGeoInfinity;
  if (bounded) return *a < *b;
  const int32_t kind = curve->Kind();
  if (kind != kCurveSegment && kind != kCurveRay && kind != kCurveUnboundedLine) return false;
  C3Point p0, p1;
  if (curve->EvalPoint(0.0, p0) != kGeoOk || curve->EvalPoint(1.0, p1) != kGeoOk) return false;
  const C3Point dir = p1 - p0;
  const double dd = CVector::Dot(dir, dir);
  if (!(dd > 0.0)) return false;
  double lo = kGeoInfinity, hi = -kGeoInfinity;
  for (int corner = 0; corner < 8; ++corner) {
    const C3Point c((corner & 1) ? box.m_maxX : box.m_minX, (corner & 2) ? box.m_maxY : box.m_minY,
                    (corner & 4) ? box.m_maxZ : box.m_minZ);
    const double t = CVector::Dot(c - p0, dir) / dd;
    lo = std::min(lo, t);
    hi = std::max(hi, t);
  }
  *a = std::max(*a, lo);
  *b = std::min(*b, hi);
  return *a < *b;
}

// A start pair from the polylines, with the parameter ranges of the two polyline segments it
// comes from.
struct Seed {
  double s, t;
  double s0, s1, t0, t1;
};

// A polyline with its parameters, first point included.
class CPolyline : public C4dPointArray {
 public:
  bool SkipsFirstPoint() const override { return false; }
};

// The closest points of the segments p0 p1 and q0 q1 as fractions along them.
void ClosestOnSegments(const C3Point& p0, const C3Point& p1, const C3Point& q0, const C3Point& q1,
                       double* u, double* v) {
  const C3Point d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const double a = CVector::Dot(d1, d1), e = CVector::Dot(d2, d2), f = CVector::Dot(d2, r);
  const double c = CVector::Dot(d1, r), b = CVector::Dot(d1, d2);
  auto clamp = [](double x) { return std::min(1.0, std::max(0.0, x)); };
  double s = 0.0, t = 0.0;
  if (a <= 0.0 && e <= 0.0) {
    s = t = 0.0;
  } else if (a <= 0.0) {
    t = clamp(f / e);
  } else if (e <= 0.0) {
    s = clamp(-c / a);
  } else {
    const double denom = a * e - b * b;
    s = denom > 0.0 ? clamp((b * f - c * e) / denom) : 0.0;
    t = (b * s + f) / e;
    if (t < 0.0) {
      t = 0.0;
      s = clamp(-c / a);
    } else if (t > 1.0) {
      t = 1.0;
      s = clamp((b - c) / a);
    }
  }
  *u = s;
  *v = t;
}

// Start pairs where polylines of the two curves pass within their chord tolerances of each
// other: every transversal crossing of the curves has such a place near it. The polylines follow
// each curve within a thousandth of the smaller curve's size.
GeoStatus PolylineSeeds(const CCurve* curve1, const CCurve* curve2, std::vector<Seed>* seeds) {
  seeds->clear();
  CExtents box1, box2;
  if (curve1->GetExtents(0, 0, &box1, nullptr) != kGeoOk) box1.Reset();
  if (curve2->GetExtents(0, 0, &box2, nullptr) != kGeoOk) box2.Reset();
  auto bounded = [](const CCurve* c, const CExtents& box) {
    return !box.IsEmpty() && std::fabs(c->StartParam()) < kGeoInfinity &&
           std::fabs(c->EndParam()) < kGeoInfinity;
  };
  auto diagonal = [](const CExtents& box) {
    const double dx = box.m_maxX - box.m_minX, dy = box.m_maxY - box.m_minY;
    const double dz = box.m_maxZ - box.m_minZ;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  };
  const bool bounded1 = bounded(curve1, box1), bounded2 = bounded(curve2, box2);
  if (!bounded1 && !bounded2) return kGeoOk;
  double a1 = 0.0, b1 = 0.0, a2 = 0.0, b2 = 0.0;
  if (!RangeNear(curve1, box2, &a1, &b1) || !RangeNear(curve2, box1, &a2, &b2)) return kGeoOk;
  double size = kGeoInfinity, larger = 0.0;
  for (const auto& [isBounded, box] : {std::pair<bool, const CExtents&>(bounded1, box1),
                                       std::pair<bool, const CExtents&>(bounded2, box2)}) {
    if (!isBounded) continue;
    size = std::min(size, diagonal(box));
    larger = std::max(larger, diagonal(box));
  }
  // A curve far smaller than the other does not make the larger one's polyline endless.
  const double chord = std::max({1e-3 * size, 1e-7 * larger, kGeoZeroLength});
  CPolyline poly1, poly2;
  GeoStatus st = curve1->Tessellate(a1, b1, chord, nullptr, &poly1);
  if (st == kGeoOk) st = curve2->Tessellate(a2, b2, chord, nullptr, &poly2);
  // A curve that cannot be tessellated keeps the sample seeds only.
  if (st != kGeoOk) return st == kGeoNoMemory ? st : kGeoOk;
  const int32_t n1 = poly1.Count() - 1, n2 = poly2.Count() - 1;
  if (n1 < 1 || n2 < 1) return kGeoOk;
  // Each polyline lies within the chord tolerance of its curve, with some room for the probing
  // of the general tessellation.
  const double slack = 3.0 * chord;
  // Segments of the second polyline by their lowest x, for a sweep along x.
  std::vector<int32_t> order(n2);
  double widest = 0.0;
  for (int32_t j = 0; j < n2; ++j) {
    order[j] = j;
    widest = std::max(widest, std::fabs(poly2.Point(j + 1).x - poly2.Point(j).x));
  }
  auto lowX = [&](int32_t j) { return std::min(poly2.Point(j).x, poly2.Point(j + 1).x); };
  std::sort(order.begin(), order.end(), [&](int32_t x, int32_t y) { return lowX(x) < lowX(y); });
  std::vector<double> lows(n2);
  for (int32_t j = 0; j < n2; ++j) lows[j] = lowX(order[j]);
  for (int32_t i = 0; i < n1; ++i) {
    const C3Point& p0 = poly1.Point(i);
    const C3Point& p1 = poly1.Point(i + 1);
    const double x0 = std::min(p0.x, p1.x) - slack, x1 = std::max(p0.x, p1.x) + slack;
    const auto from = std::lower_bound(lows.begin(), lows.end(), x0 - widest);
    for (auto it = from; it != lows.end() && *it <= x1; ++it) {
      const int32_t j = order[it - lows.begin()];
      const C3Point& q0 = poly2.Point(j);
      const C3Point& q1 = poly2.Point(j + 1);
      if (std::max(q0.x, q1.x) < x0) continue;
      if (std::min(q0.y, q1.y) > std::max(p0.y, p1.y) + slack ||
          std::max(q0.y, q1.y) < std::min(p0.y, p1.y) - slack) {
        continue;
      }
      double u = 0.0, v = 0.0;
      ClosestOnSegments(p0, p1, q0, q1, &u, &v);
      if (CVector::Distance(p0 + (p1 - p0) * u, q0 + (q1 - q0) * v) > slack) continue;
      const double s = poly1.Param(i) + u * (poly1.Param(i + 1) - poly1.Param(i));
      const double t = poly2.Param(j) + v * (poly2.Param(j + 1) - poly2.Param(j));
      seeds->push_back(
          Seed{s, t, poly1.Param(i), poly1.Param(i + 1), poly2.Param(j), poly2.Param(j + 1)});
      // Curves that run together give seeds all along; enough of them.
      if (static_cast<int32_t>(seeds->size()) >= kMaxStartPairs) return kGeoOk;
    }
  }
  return kGeoOk;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Entry points

GeoStatus MakeCurvePair(const CCurve* curve1, const CCurve* curve2, int32_t ordering,
                        CCurvePair** out) {
  *out = nullptr;
  int32_t k1 = curve1->Kind();
  int32_t k2 = curve2->Kind();
  int32_t swapped = 0;
  if (k2 < k1) {
    if (ordering == 0) {
      *out = new (std::nothrow) CCurvePair(curve1, curve2, 0);
      return *out != nullptr ? kGeoOk : kGeoNoMemory;
    }
    std::swap(curve1, curve2);
    std::swap(k1, k2);
    swapped = 1;
  }
  CCurvePair* pair = nullptr;
  if (k1 >= kCurveSegment && k1 <= kCurveUnboundedLine) {
    if (k2 >= kCurveSegment && k2 <= kCurveUnboundedLine) {
      pair = new (std::nothrow) CLineLine(curve1, curve2, swapped);
    } else if (k2 == kCurveEllipArc) {
      pair = new (std::nothrow) CLineEllipArc(curve1, curve2, swapped);
    } else if (k2 == kCurveComposite) {
      pair = new (std::nothrow) CCurveCompositeCurve(curve1, curve2, swapped);
    } else {
      pair = new (std::nothrow) CCurvePair(curve1, curve2, swapped);
    }
  } else if (k1 == kCurveEllipArc) {
    if (k2 == kCurveEllipArc) {
      pair = new (std::nothrow) CEllipArcEllipArc(curve1, curve2, swapped);
    } else if (k2 == kCurveComposite) {
      pair = new (std::nothrow) CCurveCompositeCurve(curve1, curve2, swapped);
    } else {
      pair = new (std::nothrow) CCurvePair(curve1, curve2, swapped);
    }
  } else if (k2 == kCurveComposite) {
    if (k1 == kCurveComposite) {
      pair = new (std::nothrow) CCurveCompositeCompositeCurve(curve1, curve2, swapped);
    } else {
      pair = new (std::nothrow) CCurveCompositeCurve(curve1, curve2, swapped);
    }
  } else {
    pair = new (std::nothrow) CCurvePair(curve1, curve2, swapped);
  }
  *out = pair;
  return pair != nullptr ? kGeoOk : kGeoNoMemory;
}

GeoStatus IntersectCurves(const CCurve* curve1, const CCurve* curve2, CRealArray* params1,
                          CRealArray* params2, double tol) {
  CCurvePair* pair = nullptr;
  GeoStatus st = MakeCurvePair(curve1, curve2, 1, &pair);
  if (st != kGeoOk) return st;
  st = pair->Intersect(params1, params2, tol);
  delete pair;
  if (st != kGeoOk) return st;
  if (curve1->Kind() != kCurveSegment) {
    st = AddEndPointContacts(curve1, curve2, params1, params2, tol);
    if (st != kGeoOk) return st;
  }
  if (curve2->Kind() != kCurveSegment) {
    st = AddEndPointContacts(curve2, curve1, params2, params1, tol);
  }
  return st;
}

GeoStatus IntersectAlongDirection(const CCurve* curve1, const CCurve* curve2,
                                  const C3Point& direction, CRealArray* params1,
                                  CRealArray* params2, double tol) {
  CCurvePair* pair = nullptr;
  GeoStatus st = MakeCurvePair(curve1, curve2, 1, &pair);
  if (st != kGeoOk) return st;
  st = pair->IntersectAlong(direction, params1, params2, tol);
  delete pair;
  return st;
}

GeoStatus IntersectNear(const CCurve* curve1, const CCurve* curve2, double t1Start, double t2Start,
                        double* t1, double* t2, double tol) {
  const CCurvePair pair(curve1, curve2, 0);
  return pair.SolveNear(t1Start, t2Start, t1, t2, std::max(tol, kGeoZeroLength));
}

GeoStatus AddIntersectionPair(double t1, double t2, int32_t swapped, CRealArray* list1,
                              CRealArray* list2) {
  if (swapped != 0) std::swap(t1, t2);
  if (list1->Contains(t1, kGeoParamEqual) || list2->Contains(t2, kGeoParamEqual)) return kGeoOk;
  GeoStatus st = list1->Append(t1);
  if (st != kGeoOk) return st;
  st = list2->Append(t2);
  if (st != kGeoOk) list1->SetSize(list1->Count() - 1);
  return st;
}

GeoStatus AddEndPointContacts(const CCurve* curve, const CCurve* other, CRealArray* list1,
                              CRealArray* list2, double tol) {
  for (int end = 0; end < 2; ++end) {
    C3Point p;
    const GeoStatus have = end == 0 ? curve->StartPoint(p) : curve->EndPoint(p);
    if (have != kGeoOk) {
      // A curve without a start point may still have an end; one without an end is done.
      if (end == 0) continue;
      return kGeoOk;
    }
    C3Point foot;
    double t = 0.0, distance = kGeoInfinity;
    if (other->ClosestPoint(p, foot, &t, &distance, kGeoZeroLength, kGeoInfinity) == kGeoOk &&
        distance <= tol) {
      const double own = end == 0 ? curve->StartParam() : curve->EndParam();
      const GeoStatus st = AddIntersectionPair(own, t, 0, list1, list2);
      if (st != kGeoOk) return st;
    }
  }
  return kGeoOk;
}

int32_t FilletSide(const CCurve* curve1, const CCurve* curve2, double t1, double t2,
                   GeoStatus* status) {
  C3Point p1, d1, p2, d2;
  GeoStatus st = curve1->EvalTangent(t1, p1, d1);
  if (st == kGeoOk) st = curve2->EvalTangent(t2, p2, d2);
  if (status != nullptr) *status = st;
  if (st != kGeoOk) return 0;
  const double c = d1.x * d2.y - d1.y * d2.x;
  if (std::fabs(c) > kGeoZeroLength) return c > 0.0 ? 1 : -1;
  // Parallel tangents: the curvature decides.
  C3Point point, tangent;
  double k2 = 0.0;
  st = curve2->EvalCurvature(t2, point, tangent, &k2, nullptr, nullptr);
  if (st != kGeoOk) {
    if (status != nullptr) *status = st;
    return 0;
  }
  double measure = k2;
  if (CVector::Dot(d1, d2) < 0.0) {
    double k1 = 0.0;
    st = curve1->EvalCurvature(t1, point, tangent, &k1, nullptr, nullptr);
    if (st != kGeoOk) {
      if (status != nullptr) *status = st;
      return 0;
    }
    measure = k1 - k2;
  }
  return measure > 0.0 ? 1 : -1;
}

GeoStatus LineDirection(const CCurve* line, C3Point* direction, double* length) {
  C3Point a, b;
  GeoStatus st = line->StartPoint(a);
  if (st == kGeoOk) st = line->EndPoint(b);
  if (st != kGeoOk) return st;
  const C3Point d = b - a;
  const double len = CVector::Norm(d);
  *length = len;
  if (len <= kGeoParamEqual) return kGeoNotFound;
  *direction = d * (1.0 / len);
  return kGeoOk;
}

// ---------------------------------------------------------------------------------------------
// The generic pair

GeoStatus CCurvePair::SolveNear(double s0, double t0, double* s, double* t, double tol) const {
  CCurvesDistance solver(m_curve1, m_curve2, tol);
  const GeoStatus st = solver.Solve(s0, t0);
  if (st != kGeoOk) return kGeoNotFound;
  if (solver.IsCoincident()) return kGeoNotFound;
  if (solver.LastSquaredDistance() > tol * tol) return kGeoNotFound;
  double a = solver.Param1();
  double b = solver.Param2();
  if (!m_curve1->ClampParam(&a) || !m_curve2->ClampParam(&b)) return kGeoNotFound;
  *s = a;
  *t = b;
  return kGeoOk;
}

GeoStatus CCurvePair::Intersect(CRealArray* params1, CRealArray* params2, double tol) {
  params1->FreeBuffer();
  params2->FreeBuffer();
  CRealArray seeds1;
  CRealArray seeds2;
  GeoStatus st = m_curve1->SampleParams(&seeds1, nullptr, nullptr);
  if (st == kGeoOk) st = m_curve2->SampleParams(&seeds2, nullptr, nullptr);
  if (st != kGeoOk) return st;
  const int32_t n1 = seeds1.Count();
  const int32_t n2 = seeds2.Count();
  // Start pairs whose neighbourhoods cannot meet are left out before the pairs are counted: a
  // NURBS sample lies in its span's control hull, so two spans whose hulls are apart cannot
  // cross there, and long splines stay within the limit.
  std::vector<CExtents> boxes1(n1);
  std::vector<CExtents> boxes2(n2);
  std::vector<char> have1(n1), have2(n2);
  const double grow = std::max(tol, kGeoParamEqual);
  for (int32_t i = 0; i < n1; ++i) have1[i] = SampleBox(m_curve1, seeds1[i], grow, &boxes1[i]);
  for (int32_t j = 0; j < n2; ++j) have2[j] = SampleBox(m_curve2, seeds2[j], grow, &boxes2[j]);
  std::vector<std::pair<int32_t, int32_t>> starts;
  for (int32_t i = 0; i < n1; ++i) {
    for (int32_t j = 0; j < n2; ++j) {
      if (have1[i] && have2[j] && !boxes1[i].Overlaps(boxes2[j], false)) continue;
      starts.emplace_back(i, j);
    }
  }
  if (static_cast<int64_t>(starts.size()) >= kMaxStartPairs) return kGeoNotAvailable;
  // Every meeting solved, in the pair's own order.
  std::vector<std::pair<double, double>> met;
  auto solveFrom = [&](double s0, double t0) {
    double s = 0.0, t = 0.0;
    if (SolveNear(s0, t0, &s, &t, tol) != kGeoOk) return kGeoOk;
    C3Point p1, p2;
    if (m_curve1->EvalPoint(s, p1) != kGeoOk || m_curve2->EvalPoint(t, p2) != kGeoOk) {
      return kGeoOk;
    }
    if (CVector::Distance(p1, p2) > tol) return kGeoOk;
    met.emplace_back(s, t);
    return AddIntersectionPair(s, t, m_swapped, params1, params2);
  };
  for (const auto& [i, j] : starts) {
    st = solveFrom(seeds1[i], seeds2[j]);
    if (st != kGeoOk) return st;
  }
  // The sample parameters alone leave stretches unsearched (a segment has one, a one-span
  // quadratic two, none near the ends): the places where polylines of the two curves come close
  // seed further solves, so that no crossing goes unfound. A place that already holds a meeting
  // found is not solved again.
  std::vector<Seed> near;
  st = PolylineSeeds(m_curve1, m_curve2, &near);
  if (st != kGeoOk) return st;
  for (const Seed& seed : near) {
    const bool known = std::any_of(met.begin(), met.end(), [&](const auto& m) {
      return seed.s0 - kGeoZeroLength <= m.first && m.first <= seed.s1 + kGeoZeroLength &&
             seed.t0 - kGeoZeroLength <= m.second && m.second <= seed.t1 + kGeoZeroLength;
    });
    if (known) continue;
    st = solveFrom(seed.s, seed.t);
    if (st != kGeoOk) return st;
  }
  return kGeoOk;
}

GeoStatus CCurvePair::IntersectAlong(const C3Point& direction, CRealArray* params1,
                                     CRealArray* params2, double tol) {
  (void)tol;
  params1->FreeBuffer();
  params2->FreeBuffer();
  const CPlane plane(C3Point(), direction);
  CCurve* proj1 = m_curve1->ProjectToPlane(&plane, nullptr, 1);
  CCurve* proj2 = m_curve2->ProjectToPlane(&plane, nullptr, 1);
  GeoStatus st = kGeoOk;
  if (proj1 == nullptr || proj2 == nullptr) st = kGeoNotAvailable;
  CRealArray on1, on2;
  if (st == kGeoOk) st = IntersectCurves(proj1, proj2, &on1, &on2, 1e-6);
  // The projections are in the plane's own coordinates: their points go back to the world
  // before the line of sight is cast through them.
  CAffine toPlane;
  CAffine toWorld;
  if (st == kGeoOk &&
      (plane.GetFrame(&toPlane) == nullptr || CAffine::Invert(toWorld, toPlane) != kGeoOk)) {
    st = kGeoNotAvailable;
  }
  CRealArray* mine1 = m_swapped ? params2 : params1;
  CRealArray* mine2 = m_swapped ? params1 : params2;
  for (int32_t i = 0; st == kGeoOk && i < on1.Count(); ++i) {
    C3Point q, tangent, p;
    double k = 0.0;
    st = proj1->EvalCurvature(on1[i], q, tangent, &k, nullptr, nullptr);
    if (st != kGeoOk) break;
    toWorld.MapPoint(q, p);
    CUnboundedLine sight(p, direction, -kGeoInfinity, kGeoInfinity);
    for (int which = 0; st == kGeoOk && which < 2; ++which) {
      const CCurve* given = which == 0 ? m_curve1 : m_curve2;
      CRealArray* found = which == 0 ? mine1 : mine2;
      CRealArray onSight, onGiven;
      st = IntersectCurves(&sight, given, &onSight, &onGiven, 1e-6);
      for (int32_t j = 0; st == kGeoOk && j < onGiven.Count(); ++j) st = found->Append(onGiven[j]);
    }
  }
  delete proj1;
  delete proj2;
  if (st != kGeoOk) {
    params1->FreeBuffer();
    params2->FreeBuffer();
    return kGeoNotAvailable;
  }
  return kGeoOk;
}

GeoStatus CCurvePair::Fillet(double a, double b, double* radius, double* t1, double* t2) {
  if (!(a > kGeoParamEqual && a <= 1.0 && b > kGeoParamEqual && b <= 1.0)) {
    return kGeoNotAvailable;
  }
  // In the caller's order: curve 1 ends where curve 2 starts.
  const CCurve* c1 = m_swapped ? m_curve2 : m_curve1;
  const CCurve* c2 = m_swapped ? m_curve1 : m_curve2;
  const double end1 = c1->EndParam();
  const double start2 = c2->StartParam();
  const double range1 = end1 - c1->StartParam();
  const double range2 = c2->EndParam() - start2;
  const double from1 = end1 - a * range1;
  const double to2 = start2 + b * range2;
  GeoStatus st = kGeoOk;
  const int32_t side = FilletSide(c1, c2, end1, start2, &st);
  if (st != kGeoOk) return st;
  double u = side * *radius;
  for (int attempt = 0; attempt < 3; ++attempt, u *= 0.5) {
    COffsetCurve off1(c1, u, nullptr);
    COffsetCurve off2(c2, u, nullptr);
    const CCurvePair offsets(&off1, &off2, 0);
    const double starts[2][2] = {{end1, start2}, {from1, to2}};
    for (const auto& s : starts) {
      double s1 = 0.0, s2 = 0.0;
      if (offsets.SolveNear(s[0], s[1], &s1, &s2, kGeoZeroLength) != kGeoOk) continue;
      if (s1 < from1 || s1 > end1 || s2 < start2 || s2 > to2) continue;
      *radius = std::fabs(u);
      *t1 = s1;
      *t2 = s2;
      return kGeoOk;
    }
  }
  return kGeoNotFound;
}

// ---------------------------------------------------------------------------------------------
// Curve-pair tests

bool CCurvePair::IsSamePoint(const CCurve* curve, double t1, double t2, double tol) {
  if (std::fabs(t1 - t2) <= kGeoZeroLength) return true;
  C3Point p1, p2;
  if (curve->EvalPoint(t1, p1) != kGeoOk || curve->EvalPoint(t2, p2) != kGeoOk) return false;
  return CVector::Distance(p1, p2) <= tol;
}

bool CCurvePair::AreCoincident(const CCurve* curve1, const CCurve* curve2, double tol) {
  if (!curve1->IsBounded() || !curve2->IsBounded()) return false;
  C3Point a0, a1, b0, b1;
  if (curve1->StartPoint(a0) != kGeoOk || curve1->EndPoint(a1) != kGeoOk ||
      curve2->StartPoint(b0) != kGeoOk || curve2->EndPoint(b1) != kGeoOk) {
    return false;
  }
  const bool same = CVector::Distance(a0, b0) <= tol && CVector::Distance(a1, b1) <= tol;
  const bool reversed = CVector::Distance(a0, b1) <= tol && CVector::Distance(a1, b0) <= tol;
  if (!same && !reversed) return false;
  // Every sample of each curve must lie on the other.
  constexpr int kSamples = 8;
  for (int which = 0; which < 2; ++which) {
    const CCurve* from = which == 0 ? curve1 : curve2;
    const CCurve* onto = which == 0 ? curve2 : curve1;
    const double s = from->StartParam();
    const double e = from->EndParam();
    for (int i = 1; i < kSamples; ++i) {
      C3Point p, foot;
      if (from->EvalPoint(s + (e - s) * i / kSamples, p) != kGeoOk) return false;
      double t = 0.0, distance = kGeoInfinity;
      if (onto->ClosestPointOrEnd(p, foot, &t, &distance, 0) != kGeoOk || distance > tol) {
        return false;
      }
    }
  }
  return true;
}
