// The offset of a path of lines and circular arcs into its parallel chains: cleaning, the side,
// offsetting curve by curve, removing what vanishes, joining neighbours, cutting out
// self-intersections and keeping the pieces that hold the full distance, with the joints of
// consecutive offset curves (whether they meet, trimming them to their intersection, the round
// join). The polyline offsets of the 2d API of both families are built on it.
#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <new>
#include <vector>

#include "geometry/curves/CurvePair.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/Line.h"
#include "geometry/curves/OffsetHold.h"
#include "geometry/curves/Path.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/UnboundedLine.h"
#include "geometry/curves/Vector.h"

namespace {

constexpr GeoStatus kOffsetUnsupported = -5001;
constexpr GeoStatus kOffsetNothingLeft = 33880;
constexpr GeoStatus kOffsetNoJoin = 33881;
const C3Point kZAxis(0.0, 0.0, 1.0);

bool IsLine(const CCurve* c) { return c->Kind() == kCurveSegment; }

bool IsCircularArc(const CCurve* c, double* r = nullptr) {
  return c->Kind() == kCurveEllipArc && static_cast<const CEllipArc*>(c)->IsCircular(r);
}

C3Point StartOf(const CCurve* c) {
  C3Point p;
  c->StartPoint(p);
  return p;
}

C3Point EndOf(const CCurve* c) {
  C3Point p;
  c->EndPoint(p);
  return p;
}

// The unit direction of a line ((0, 0, 0) for a line without length).
C3Point UnitDirection(const CCurve* line) {
  C3Point d = EndOf(line) - StartOf(line);
  if (CVector::Normalize(d) != kGeoOk) return C3Point();
  return d;
}

// Two lines run the same way within 1e-9.
bool SameDirection(const CCurve* a, const CCurve* b) {
  const C3Point u = UnitDirection(a), v = UnitDirection(b);
  return CVector::Dot(u, v) > 0.0 && CVector::Norm(CVector::Cross(u, v)) <= 1e-9;
}

// Distance from p to the segment from a to b.
double DistanceToSegment(const C3Point& p, const C3Point& a, const C3Point& b) {
  const C3Point d = b - a;
  const double dd = CVector::Dot(d, d);
  double s = dd > 0.0 ? CVector::Dot(p - a, d) / dd : 0.0;
  s = std::clamp(s, 0.0, 1.0);
  return CVector::Distance(p, a + d * s);
}

// Distance from p to a line extended to an unbounded line, or to an arc's full circle.
double DistanceToExtension(const C3Point& p, const CCurve* c) {
  if (IsLine(c)) {
    const C3Point a = StartOf(c), u = UnitDirection(c);
    if (CVector::Norm(u) == 0.0) return CVector::Distance(p, a);
    return std::fabs(CVector::CrossInPlane(u, p - a));
  }
  double r = 0.0;
  static_cast<const CEllipArc*>(c)->IsCircular(&r);
  return std::fabs(CVector::Distance(p, static_cast<const CEllipArc*>(c)->Centre()) - r);
}

// The path's curves in order, the path keeping ownership.
std::vector<CCurve*> CurvesOf(const CPath& path) {
  std::vector<CCurve*> curves;
  for (int32_t i = 0; i < path.Count(); ++i)
    if (CCurve* c = path.GetAt(i)) curves.push_back(c);
  return curves;
}

// Moves the curves into a fresh path with the given closed flag.
std::unique_ptr<CPath> PathOf(std::vector<CCurve*>& curves, bool closed) {
  std::unique_ptr<CPath> path(new (std::nothrow) CPath());
  if (!path) {
    for (CCurve* c : curves) delete c;
    curves.clear();
    return nullptr;
  }
  // One allocation for all of them (the array would otherwise grow ten at a time).
  path->SetGrowBy(static_cast<int32_t>(std::max<size_t>(curves.size(), 10)));
  for (CCurve* c : curves) path->AddCurve(c, 1);
  curves.clear();
  path->SetFlags(CPath::kClosed, closed);
  return path;
}

// Takes every curve out of a path without deleting it.
std::vector<CCurve*> Release(CPath& path) {
  std::vector<CCurve*> curves = CurvesOf(path);
  path.FreeBuffer();
  return curves;
}

struct Owned {
  std::vector<CCurve*> curves;
  Owned() = default;
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() {
    for (CCurve* c : curves) delete c;
  }
};

struct CutPoint {
  int32_t curve;
  double t;
};

// The pairs (i, j), j >= i + 2, of the path's curves whose extents overlap, found by sweeping
// the boxes along x.
std::vector<std::pair<int32_t, int32_t>> OverlappingPairs(const std::vector<CCurve*>& curves,
                                                          bool closed) {
  const int32_t n = static_cast<int32_t>(curves.size());
  std::vector<CExtents> boxes(static_cast<size_t>(n));
  std::vector<int32_t> order;
  for (int32_t i = 0; i < n; ++i) {
    if (curves[static_cast<size_t>(i)]->GetExtents(1, 0, &boxes[static_cast<size_t>(i)], nullptr) ==
            kGeoOk &&
        !boxes[static_cast<size_t>(i)].IsEmpty())
      order.push_back(i);
  }
  std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return boxes[static_cast<size_t>(a)].m_minX < boxes[static_cast<size_t>(b)].m_minX;
  });
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (size_t k = 0; k < order.size(); ++k) {
    const CExtents& a = boxes[static_cast<size_t>(order[k])];
    for (size_t m = k + 1; m < order.size(); ++m) {
      const CExtents& b = boxes[static_cast<size_t>(order[m])];
      if (b.m_minX > a.m_maxX + 1e-6) break;
      int32_t i = order[k], j = order[m];
      if (i > j) std::swap(i, j);
      if (j < i + 2) continue;
      if (closed && i == 0 && j == n - 1) continue;
      if (a.Overlaps(b, true)) pairs.emplace_back(i, j);
    }
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

// Joins consecutive offset curves (trimming, or a round join) into J; swallowed curves are left
// out and reported.
GeoStatus JoinOffsets(std::vector<CCurve*>& offsets, bool closed, double r,
                      std::vector<CCurve*>& joined, std::vector<bool>& swallowed) {
  const size_t n = offsets.size();
  swallowed.assign(n, false);
  // Joins the end of a to the start of b; the round join, when one is built, goes to extra.
  const auto join = [&](CCurve* a, CCurve* b, bool* aGone, bool* bGone,
                        CCurve** extra) -> GeoStatus {
    *aGone = *bGone = false;
    *extra = nullptr;
    if (CCurve::CurvesMeet(a, b)) return kGeoOk;
    if (CCurve::TrimToIntersection(a, b, aGone, bGone) == kGeoOk) return kGeoOk;
    *aGone = *bGone = false;
    *extra = CCurve::MakeRoundJoin(a, b, r);
    if (*extra != nullptr) return kGeoOk;
    // Curves that already meet end to start (tangent neighbours) need no join.
    if (CVector::Distance(EndOf(a), StartOf(b)) <= kGeoParamEqual) return kGeoOk;
    return kOffsetNoJoin;
  };
  size_t cur = 0;
  for (size_t next = 1; next < n; ++next) {
    bool aGone = false, bGone = false;
    CCurve* extra = nullptr;
    const GeoStatus st = join(offsets[cur], offsets[next], &aGone, &bGone, &extra);
    if (st != kGeoOk) return st;
    if (bGone) {
      swallowed[next] = true;  // the current curve goes on to the one after
      continue;
    }
    if (aGone) {
      swallowed[cur] = true;
    } else {
      CCurve* copy = offsets[cur]->Clone();
      if (copy == nullptr) return kGeoNoMemory;
      joined.push_back(copy);
    }
    if (extra != nullptr) joined.push_back(extra);
    cur = next;
  }
  CCurve* last = offsets[cur]->Clone();
  if (last == nullptr) return kGeoNoMemory;
  joined.push_back(last);
  if (closed && joined.size() > 1) {
    bool aGone = false, bGone = false;
    CCurve* extra = nullptr;
    const GeoStatus st = join(joined.back(), joined.front(), &aGone, &bGone, &extra);
    if (st != kGeoOk) return st;
    if (extra != nullptr) joined.push_back(extra);
  }
  return kGeoOk;
}

// The curve extended: a line to an unbounded line with the same parameters, an arc to its full
// ellipse over 0 .. 2 pi.
std::unique_ptr<CCurve> Extension(const CCurve* c) {
  if (IsLine(c)) {
    const auto* line = static_cast<const CLine*>(c);
    return std::unique_ptr<CCurve>(new (std::nothrow) CUnboundedLine(
        line->OriginRef(), line->DirectionVector(), -kGeoInfinity, kGeoInfinity));
  }
  if (c->Kind() == kCurveEllipArc) {
    const auto* arc = static_cast<const CEllipArc*>(c);
    return std::unique_ptr<CCurve>(new (std::nothrow) CEllipArc(arc->Centre(), arc->FirstAxis(),
                                                                arc->SecondAxis(), 0.0, kGeoTwoPi));
  }
  return nullptr;
}

// An arc parameter moved by whole turns as near to the reference as it gets (lines keep theirs).
double NearestTurn(const CCurve* c, double t, double reference) {
  if (c->Kind() != kCurveEllipArc) return t;
  const double k = std::nearbyint((reference - t) / kGeoTwoPi);
  if (!std::isfinite(k) || std::fabs(k) > 1e9) return t;
  return t + k * kGeoTwoPi;
}

// A's end moves to t, b's start to u: the swallowed flags when the intersection lies before a's
// start or after b's end.
GeoStatus Trim(CCurve* a, CCurve* b, double t, double u, bool* aSwallowed, bool* bSwallowed) {
  const double a0 = a->StartParam(), b1 = b->EndParam();
  if (t <= a0 || u >= b1) {
    *aSwallowed = t <= a0;
    *bSwallowed = u >= b1;
    return kGeoOk;
  }
  GeoStatus st = a->SetEndParam(t);
  if (st == kGeoOk) st = b->SetStartParam(u);
  return st;
}

}  // namespace

GeoStatus CPath::CleanForOffset(const CPath& path, double minSize, double deviation, CPath** out) {
  *out = nullptr;
  const std::vector<CCurve*> source = CurvesOf(path);
  const bool many = source.size() >= 200;
  Owned kept;
  int32_t pending = -1;  // the line still open for merging, an index into kept
  for (const CCurve* c : source) {
    if (IsLine(c)) {
      const C3Point p = StartOf(c), q = EndOf(c);
      if (std::fabs(q.x - p.x) < minSize && std::fabs(q.y - p.y) < minSize &&
          std::fabs(q.z - p.z) < minSize)
        continue;
      if (pending >= 0) {
        CCurve* line = kept.curves[static_cast<size_t>(pending)];
        const bool merge =
            (many && SameDirection(line, c)) ||
            (deviation >= 0.0 && DistanceToSegment(EndOf(line), StartOf(line), q) < deviation);
        if (merge) {
          line->SetEndPoint(1, q);
          continue;
        }
        CCurve* copy = c->Clone();
        if (copy == nullptr) return kGeoNoMemory;
        kept.curves.push_back(copy);
        pending = -1;
        continue;
      }
      if (many && !kept.curves.empty() && IsLine(kept.curves.back()) &&
          SameDirection(kept.curves.back(), c)) {
        kept.curves.back()->SetEndPoint(1, q);
        continue;
      }
      CCurve* copy = c->Clone();
      if (copy == nullptr) return kGeoNoMemory;
      kept.curves.push_back(copy);
      pending = static_cast<int32_t>(kept.curves.size()) - 1;
      continue;
    }
    CCurve* copy = c->Clone();
    if (copy == nullptr) return kGeoNoMemory;
    if (pending >= 0 && c->Kind() == kCurveEllipArc) {
      CCurve* line = kept.curves[static_cast<size_t>(pending)];
      const C3Point s = StartOf(c);
      if (CVector::Distance(EndOf(line), s) > kGeoParamEqual) line->SetEndPoint(1, s);
    }
    kept.curves.push_back(copy);
    pending = -1;
  }
  std::unique_ptr<CPath> result = PathOf(kept.curves, path.IsClosed());
  if (!result) return kGeoNoMemory;
  *out = result.release();
  return kGeoOk;
}

GeoStatus CPath::SimplifyForOffset(const CPath& path, double s, double d, CPath** out) {
  *out = nullptr;
  Owned kept;
  int32_t pending = -1;
  for (const CCurve* c : CurvesOf(path)) {
    if (IsLine(c)) {
      if (pending >= 0) {
        CCurve* line = kept.curves[static_cast<size_t>(pending)];
        C3Point u1 = StartOf(c) - StartOf(line);
        const double L = CVector::Norm(u1);
        bool extend = std::fabs(L) <= 1e-10;
        if (!extend) {
          u1 = u1 * (1.0 / L);
          const C3Point u2 = UnitDirection(c);
          const double e = CVector::Norm(u2 - u1) / L;
          const double turn = CVector::CrossInPlane(u1, u2);
          extend =
              std::fabs(e) <= 1e-10 || (d > 1.0 / e + 0.1 && (s > 0.0 ? turn > 0.0 : turn < 0.0));
        }
        if (extend) {
          line->SetEndPoint(1, EndOf(c));
          continue;
        }
      }
      CCurve* copy = c->Clone();
      if (copy == nullptr) return kGeoNoMemory;
      kept.curves.push_back(copy);
      pending = static_cast<int32_t>(kept.curves.size()) - 1;
      continue;
    }
    pending = -1;
    double r = 0.0;
    if (IsCircularArc(c, &r) && r <= d && s < 0.0) {
      const auto* arc = static_cast<const CEllipArc*>(c);
      C3Point p, T0;
      if (arc->EvalTangent(arc->StartParam(), p, T0) == kGeoOk &&
          CVector::CrossInPlane(T0, arc->Centre() - p) < 0.0)
        continue;  // the offset swallows the whole arc
    }
    CCurve* copy = c->Clone();
    if (copy == nullptr) return kGeoNoMemory;
    kept.curves.push_back(copy);
  }
  if (kept.curves.empty()) return kGeoOk;
  std::unique_ptr<CPath> result = PathOf(kept.curves, path.IsClosed());
  if (!result) return kGeoNoMemory;
  *out = result.release();
  return kGeoOk;
}

GeoStatus CPath::RemoveVanishedOffsets(CPath& sources, CPath& offsets, double d) {
  std::vector<CCurve*> src = Release(sources);
  std::vector<CCurve*> off = Release(offsets);
  const bool closed = sources.IsClosed();
  const auto removeAt = [&](size_t i) {
    delete src[i];
    delete off[i];
    src.erase(src.begin() + static_cast<std::ptrdiff_t>(i));
    off.erase(off.begin() + static_cast<std::ptrdiff_t>(i));
  };
  for (size_t i = off.size(); i-- > 0;) {
    double length = 0.0;
    if (off[i]->GetLength(&length) == kGeoOk && length <= kGeoParamEqual) removeAt(i);
  }
  const double band = std::fabs(d);
  for (size_t i = off.size(); i-- > 0;) {
    double r = 0.0;
    if (!IsCircularArc(off[i], &r) || r > band / 2.0) continue;
    const C3Point centre = static_cast<const CEllipArc*>(off[i])->Centre();
    const size_t n = off.size();
    bool inBand = false;
    for (int side = -1; side <= 1 && !inBand; side += 2) {
      if (n < 2) break;
      size_t k;
      if (side < 0) {
        if (i == 0 && !closed) continue;
        k = i == 0 ? n - 1 : i - 1;
      } else {
        if (i + 1 == n && !closed) continue;
        k = i + 1 == n ? 0 : i + 1;
      }
      if (k == i) continue;
      const double d1 = DistanceToExtension(centre, src[k]);
      const double d2 = DistanceToExtension(centre, off[k]);
      inBand = std::fabs(d1 + d2 - band) <= 1e-10 && d1 > r && d2 > r;
    }
    if (inBand) removeAt(i);
  }
  sources.SetGrowBy(static_cast<int32_t>(std::max<size_t>(src.size(), 10)));
  offsets.SetGrowBy(static_cast<int32_t>(std::max<size_t>(off.size(), 10)));
  for (size_t i = 0; i < src.size(); ++i) {
    sources.AddCurve(src[i], 1);
    offsets.AddCurve(off[i], 1);
  }
  return kGeoOk;
}

GeoStatus CPath::ChainPieces(CGeoObjectArray& pieces, CGeoObjectArray& chains) {
  std::deque<CPath*> rest;
  for (int32_t i = 0; i < pieces.Count(); ++i)
    if (auto* p = static_cast<CPath*>(pieces.GetAt(i))) rest.push_back(p);
  pieces.FreeBuffer();
  if (rest.size() == 1) return chains.Add(rest.front());
  while (!rest.empty()) {
    CPath* chain = rest.front();
    rest.pop_front();
    for (;;) {
      C3Point start, end;
      if (chain->StartPoint(start) != kGeoOk || chain->EndPoint(end) != kGeoOk) break;
      if (chain->Count() > 0 && CVector::Distance(start, end) <= kGeoParamEqual) {
        chain->SetFlags(kClosed, true);
        break;
      }
      // The next piece first, else any that continues the chain.
      size_t found = rest.size();
      for (size_t k = 0; k < rest.size(); ++k) {
        C3Point s;
        if (rest[k]->StartPoint(s) == kGeoOk && CVector::Distance(s, end) <= kGeoParamEqual) {
          found = k;
          break;
        }
      }
      if (found == rest.size()) break;
      chain->AppendPath(*rest[found]);
      delete rest[found];
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(found));
    }
    chain->UpdateDomain();
    const GeoStatus st = chains.Add(chain);
    if (st != kGeoOk) {
      delete chain;
      for (CPath* p : rest) delete p;
      return st;
    }
  }
  return kGeoOk;
}

GeoStatus CPath::ExtractBetweenCuts(const CPath& path, int32_t i, double t, int32_t j, double u,
                                    CPath** out) {
  *out = nullptr;
  const int32_t n = path.Count();
  if (i < 0 || j < 0 || i >= n || j >= n) return kGeoNotAvailable;
  // The stretch of curve k from a to b (its own ends where a or b is missing).
  const auto stretch = [&](int32_t k, const double* a, const double* b) -> CCurve* {
    const CCurve* c = path.GetAt(k);
    if (c == nullptr) return nullptr;
    if (IsLine(c)) {
      C3Point p = StartOf(c), q = EndOf(c);
      if (a != nullptr) c->EvalPoint(*a, p);
      if (b != nullptr) c->EvalPoint(*b, q);
      return new (std::nothrow) CLine(p, q);
    }
    CCurve* copy = c->Clone();
    if (copy == nullptr) return nullptr;
    if (a != nullptr) copy->SetStartParam(*a);
    if (b != nullptr) copy->SetEndParam(*b);
    return copy;
  };
  Owned curves;
  const auto add = [&](CCurve* c) {
    if (c == nullptr) return false;
    curves.curves.push_back(c);
    return true;
  };
  if (i < j || (i == j && u > t)) {
    if (i == j) {
      if (!add(stretch(i, &t, &u))) return kGeoNoMemory;
    } else {
      if (!add(stretch(i, &t, nullptr))) return kGeoNoMemory;
      for (int32_t k = i + 1; k < j; ++k)
        if (!add(stretch(k, nullptr, nullptr))) return kGeoNoMemory;
      if (!add(stretch(j, nullptr, &u))) return kGeoNoMemory;
    }
  } else {
    if (!path.IsClosed()) return kGeoOk;
    if (i == j && std::fabs(u - t) <= 1e-11 * std::max(1.0, std::fabs(t))) return kGeoOk;
    if (!add(stretch(i, &t, nullptr))) return kGeoNoMemory;
    for (int32_t k = i + 1; k < n; ++k)
      if (!add(stretch(k, nullptr, nullptr))) return kGeoNoMemory;
    for (int32_t k = 0; k < j; ++k)
      if (!add(stretch(k, nullptr, nullptr))) return kGeoNoMemory;
    if (!add(stretch(j, nullptr, &u))) return kGeoNoMemory;
  }
  std::unique_ptr<CPath> result = PathOf(curves.curves, false);
  if (!result) return kGeoNoMemory;
  result->UpdateDomain();
  *out = result.release();
  return kGeoOk;
}

namespace {

// The side of the offset, 1 or -1 (turned round with flip): the side point against the
// tangent of its nearest curve at the foot. False when no curve has a foot or a tangent there.
bool OffsetSide(const CPath& P, const C3Point& side, bool flip, double& s) {
  double best = 100000.0, bestAny = kGeoInfinity;
  const CCurve* nearest = nullptr;
  const CCurve* nearestAny = nullptr;
  C3Point foot, footAny;
  double footT = 0.0, footTAny = 0.0;
  for (CCurve* c : CurvesOf(P)) {
    C3Point f;
    double t = 0.0, dist = kGeoInfinity;
    if (c->ClosestPointOrEnd(side, f, &t, &dist, 0) != kGeoOk) continue;
    if (dist < best) {
      best = dist;
      nearest = c;
      foot = f;
      footT = t;
    }
    if (dist < bestAny) {
      bestAny = dist;
      nearestAny = c;
      footAny = f;
      footTAny = t;
    }
  }
  // A side point farther than that still picks its nearest curve.
  if (nearest == nullptr) {
    nearest = nearestAny;
    foot = footAny;
    footT = footTAny;
  }
  if (nearest == nullptr) return false;
  C3Point p, T;
  if (nearest->EvalTangent(footT, p, T) != kGeoOk) return false;
  // A foot on a joint belongs to both curves there: the tangent of one of them alone would
  // put a point off a convex corner on the wrong side, so the two unit tangents are added.
  {
    const std::vector<CCurve*> curves = CurvesOf(P);
    const auto at = std::find(curves.begin(), curves.end(), nearest);
    const size_t i = static_cast<size_t>(at - curves.begin()), n = curves.size();
    const bool atStart = std::fabs(footT - nearest->StartParam()) <= kGeoZeroLength;
    const bool atEnd = std::fabs(footT - nearest->EndParam()) <= kGeoZeroLength;
    const CCurve* neighbour = nullptr;
    if (atStart && (i > 0 || P.IsClosed())) neighbour = curves[(i + n - 1) % n];
    if (atEnd && (i + 1 < n || P.IsClosed())) neighbour = curves[(i + 1) % n];
    if (neighbour != nullptr && neighbour != nearest) {
      C3Point q, U;
      const double tn = atStart ? neighbour->EndParam() : neighbour->StartParam();
      if (neighbour->EvalTangent(tn, q, U) == kGeoOk &&
          CVector::Distance(q, foot) <= kGeoParamEqual) {
        C3Point a = T, b = U;
        if (CVector::Normalize(a) == kGeoOk && CVector::Normalize(b) == kGeoOk &&
            CVector::Norm(a + b) > kGeoParamEqual)
          T = a + b;
      }
    }
  }
  s = CVector::Dot(CVector::Cross(kZAxis, T), side - foot) >= 0.0 ? 1.0 : -1.0;
  if (flip) s = -s;
  return true;
}

// The joined curves in order into J, a connecting line across every gap between neighbours
// (and between the last and the first of a closed path).
GeoStatus BridgeGaps(Owned& joined, bool closed, Owned& J) {
  std::vector<CCurve*> src;
  src.swap(joined.curves);
  Owned pending;
  pending.curves = src;
  for (size_t i = 0; i < src.size(); ++i) {
    J.curves.push_back(src[i]);
    pending.curves[i] = nullptr;
    const bool hasNext = i + 1 < src.size() || (closed && src.size() > 1);
    if (!hasNext) continue;
    const C3Point e = EndOf(src[i]), b = StartOf(src[(i + 1) % src.size()]);
    if (CVector::Distance(e, b) > kGeoParamEqual) {
      CCurve* gap = new (std::nothrow) CLine(e, b);
      if (gap == nullptr) return kGeoNoMemory;
      J.curves.push_back(gap);
    }
  }
  return kGeoOk;
}

// A path of copies of the curves, null when memory runs out.
std::unique_ptr<CPath> CopyOf(const CPath& path) {
  Owned copies;
  for (CCurve* c : CurvesOf(path)) {
    CCurve* copy = c->Clone();
    if (copy == nullptr) return nullptr;
    copies.curves.push_back(copy);
  }
  return PathOf(copies.curves, false);
}

// The points where the curves cross each other, sorted by curve and parameter, each once.
std::vector<CutPoint> SelfCuts(const std::vector<CCurve*>& jc, bool closed) {
  std::vector<CutPoint> cuts;
  std::vector<std::pair<int32_t, int32_t>> pairs = OverlappingPairs(jc, closed);
  // Neighbours meet at their joint, and may cross again beyond it: an arc's offset and the
  // round join after it make a loop round a sharp spike.
  const int32_t n = static_cast<int32_t>(jc.size());
  std::vector<std::pair<int32_t, int32_t>> neighbours;
  for (int32_t i = 0; i + 1 < n; ++i) neighbours.emplace_back(i, i + 1);
  if (closed && n > 2) neighbours.emplace_back(n - 1, 0);
  for (const auto& [i, j] : neighbours) {
    const CCurve* a = jc[static_cast<size_t>(i)];
    const CCurve* b = jc[static_cast<size_t>(j)];
    if (IsLine(a) && IsLine(b)) continue;  // two lines cross once at most
    CRealArray ta, tb;
    if (IntersectCurves(a, b, &ta, &tb, 1e-9) != kGeoOk) continue;
    const C3Point joint = EndOf(a);
    for (int32_t k = 0; k < ta.Count() && k < tb.Count(); ++k) {
      double u = ta[k], v = tb[k];
      C3Point p;
      if (!a->ClampParam(&u) || !b->ClampParam(&v) || a->EvalPoint(u, p) != kGeoOk ||
          CVector::Distance(p, joint) <= kGeoParamEqual)
        continue;
      cuts.push_back({i, u});
      cuts.push_back({j, v});
    }
  }
  for (const auto& [i, j] : pairs) {
    CRealArray ti, tj;
    if (IntersectCurves(jc[static_cast<size_t>(i)], jc[static_cast<size_t>(j)], &ti, &tj, 1e-9) !=
        kGeoOk)
      continue;
    for (int32_t k = 0; k < ti.Count() && k < tj.Count(); ++k) {
      double a = ti[k], b = tj[k];
      if (!jc[static_cast<size_t>(i)]->ClampParam(&a) ||
          !jc[static_cast<size_t>(j)]->ClampParam(&b))
        continue;
      cuts.push_back({i, a});
      cuts.push_back({j, b});
    }
  }
  std::sort(cuts.begin(), cuts.end(), [](const CutPoint& a, const CutPoint& b) {
    return a.curve != b.curve ? a.curve < b.curve : a.t < b.t;
  });
  cuts.erase(std::unique(cuts.begin(), cuts.end(),
                         [](const CutPoint& a, const CutPoint& b) {
                           return a.curve == b.curve && a.t == b.t;
                         }),
             cuts.end());
  return cuts;
}

}  // namespace

GeoStatus CPath::OffsetPath(const CPath& path, double d, const C3Point& side, bool flip,
                            CGeoObjectArray& chains) {
  const int32_t n = path.Count();
  if (n == 0) return kOffsetNothingLeft;
  // 1. Cleaning. Lines shorter than 0.01 go, or than 1e-4 of the drawing's size when that is
  // smaller, so that drawings in small units keep their short lines.
  CExtents all;
  for (CCurve* c : CurvesOf(path)) c->GetExtents(0, 0, &all, nullptr);
  const double size =
      all.IsEmpty() ? 0.0 : std::max(all.m_maxX - all.m_minX, all.m_maxY - all.m_minY);
  const double minSize = std::min(0.01, 1e-4 * size);
  CPath* cleaned = nullptr;
  GeoStatus st = CleanForOffset(path, minSize, n > 200 ? 1e-4 : -1.0, &cleaned);
  if (st != kGeoOk || cleaned == nullptr) return st == kGeoNoMemory ? st : kOffsetUnsupported;
  std::unique_ptr<CPath> P(cleaned);
  // 2. Only lines and circular arcs.
  for (CCurve* c : CurvesOf(*P))
    if (!IsLine(c) && !IsCircularArc(c)) return kOffsetUnsupported;
  if (P->Count() == 0) return kOffsetNothingLeft;
  // Every kept point is measured against the whole cleaned path, the curves that later steps
  // drop with their offsets included.
  const std::unique_ptr<CPath> source = CopyOf(*P);
  if (!source) return kGeoNoMemory;
  const COffsetHold hold(*source, d);
  // 3. The side: the nearest curve's tangent at the foot.
  double s = 1.0;
  if (!OffsetSide(*P, side, flip, s)) return kOffsetUnsupported;
  // 4. Long paths lose what the offset will swallow anyway.
  if (P->Count() > 50) {
    CPath* simpler = nullptr;
    st = SimplifyForOffset(*P, s, d, &simpler);
    if (st != kGeoOk) return st;
    if (simpler != nullptr) P.reset(simpler);
  }
  // 5. Offsetting curve by curve; arcs that turn inside out go with their sources.
  std::unique_ptr<CPath> O(new (std::nothrow) CPath());
  if (!O) return kGeoNoMemory;
  O->SetGrowBy(std::max<int32_t>(P->Count(), 10));
  {
    const bool closed = P->IsClosed();
    Owned src;
    src.curves = Release(*P);
    Owned keptSources;
    for (CCurve*& c : src.curves) {
      CCurve* offset = nullptr;
      const GeoStatus os = c->Offset(s * d, &offset, &kZAxis);
      if (os != kGeoOk || offset == nullptr || (!IsLine(offset) && !IsCircularArc(offset))) {
        delete offset;
        return kOffsetUnsupported;
      }
      if (c->Kind() == kCurveEllipArc &&
          CVector::Dot(static_cast<CEllipArc*>(offset)->FirstAxis(),
                       static_cast<CEllipArc*>(c)->FirstAxis()) <= 0.0) {
        delete offset;
        continue;  // the source stays in src and goes with it
      }
      O->AddCurve(offset, 1);
      keptSources.curves.push_back(c);
      c = nullptr;
    }
    P = PathOf(keptSources.curves, closed);
    if (!P) return kGeoNoMemory;
    O->SetFlags(kClosed, closed);
  }
  // 6. Vanishing curves.
  st = RemoveVanishedOffsets(*P, *O, d);
  if (st != kGeoOk) return st;
  if (O->Count() == 0) return kOffsetNothingLeft;
  const bool closed = P->IsClosed();
  const double r = std::fabs(s * d);
  // 7. One curve is the only chain.
  if (O->Count() == 1) {
    std::vector<CCurve*> one = Release(*O);
    std::unique_ptr<CPath> chain = PathOf(one, false);
    if (!chain) return kGeoNoMemory;
    chain->UpdateDomain();
    const int32_t before = chains.Count();
    st = hold.KeepHeld(std::move(chain), false, chains);
    if (st != kGeoOk) return st;
    return chains.Count() == before ? kOffsetNothingLeft : kGeoOk;
  }
  // 8. Joining neighbours.
  Owned joined;
  std::vector<bool> swallowed;
  {
    std::vector<CCurve*> offsets = CurvesOf(*O);
    st = JoinOffsets(offsets, closed, r, joined.curves, swallowed);
    if (st != kGeoOk) return st;
    // The sources of swallowed curves leave P.
    std::vector<CCurve*> src = Release(*P);
    Owned keep;
    for (size_t i = 0; i < src.size(); ++i) {
      if (i < swallowed.size() && swallowed[i])
        delete src[i];
      else
        keep.curves.push_back(src[i]);
    }
    P = PathOf(keep.curves, closed);
    if (!P) return kGeoNoMemory;
  }
  // 9. Gaps become connecting lines.
  Owned J;
  st = BridgeGaps(joined, closed, J);
  if (st != kGeoOk) return st;
  if (J.curves.empty()) return kOffsetNothingLeft;
  std::unique_ptr<CPath> joinedPath = PathOf(J.curves, closed);
  if (!joinedPath) return kGeoNoMemory;
  joinedPath->UpdateDomain();
  joinedPath->SetFlags(kClosed, closed);
  // 10. Self-intersections become cut points.
  const std::vector<CCurve*> jc = CurvesOf(*joinedPath);
  const std::vector<CutPoint> cuts = SelfCuts(jc, closed);
  // 11. Without cuts J is the only chain.
  CGeoObjectArray pieces;
  pieces.SetGrowBy(static_cast<int32_t>(std::max<size_t>(cuts.size() + 1, 10)));
  const auto addPiece = [&](int32_t i, double t, int32_t j, double u) -> GeoStatus {
    CPath* piece = nullptr;
    const GeoStatus ps = ExtractBetweenCuts(*joinedPath, i, t, j, u, &piece);
    if (ps != kGeoOk) return ps;
    return hold.KeepHeld(std::unique_ptr<CPath>(piece), true, pieces);
  };
  if (cuts.empty()) {
    const int32_t before = chains.Count();
    st = hold.KeepHeld(std::move(joinedPath), false, chains);
    if (st != kGeoOk) return st;
    return chains.Count() == before ? kOffsetNothingLeft : kGeoOk;
  }
  const int32_t last = joinedPath->Count() - 1;
  if (!closed) {
    const CutPoint& first = cuts.front();
    const double start0 = jc.front()->StartParam();
    if (!(first.curve == 0 && std::fabs(first.t - start0) <= 1e-10)) {
      st = addPiece(0, start0, first.curve, first.t);
      if (st != kGeoOk) return st;
    }
  }
  for (size_t k = 0; k + 1 < cuts.size(); ++k) {
    st = addPiece(cuts[k].curve, cuts[k].t, cuts[k + 1].curve, cuts[k + 1].t);
    if (st != kGeoOk) return st;
  }
  if (closed) {
    st = addPiece(cuts.back().curve, cuts.back().t, cuts.front().curve, cuts.front().t);
  } else {
    st = addPiece(cuts.back().curve, cuts.back().t, last, jc.back()->EndParam());
  }
  if (st != kGeoOk) return st;
  if (pieces.Count() == 0) return kOffsetNothingLeft;
  return ChainPieces(pieces, chains);
}

// --- Joints of offset curves ---

bool CCurve::CurvesMeet(CCurve* a, CCurve* b) {
  if (IsLine(a) && IsLine(b)) {
    auto* la = static_cast<CLine*>(a);
    auto* lb = static_cast<CLine*>(b);
    C3Point da = la->DirectionVector(), db = lb->DirectionVector();
    if (CVector::Norm(da) < kGeoParamEqual || CVector::Norm(db) < kGeoParamEqual) return true;
    CVector::Normalize(da);
    CVector::Normalize(db);
    if (std::fabs(CVector::Dot(da, db) - 1.0) > kGeoParamEqual) return false;
    const C3Point ea = EndOf(a), sb = StartOf(b);
    if (CVector::Distance(ea, sb) > kGeoParamEqual) {
      const C3Point mid = (ea + sb) * 0.5;
      la->SetEndPoint(1, mid);
      lb->SetEndPoint(-1, mid);
    }
    return true;
  }
  double ra = 0.0, rb = 0.0;
  if (IsCircularArc(a, &ra) && IsCircularArc(b, &rb)) {
    const auto* arcA = static_cast<const CEllipArc*>(a);
    const auto* arcB = static_cast<const CEllipArc*>(b);
    return CVector::PointsEqual(arcA->Centre(), arcB->Centre()) &&
           std::fabs(ra - rb) <= kGeoZeroLength;
  }
  return false;
}

GeoStatus CCurve::TrimToIntersection(CCurve* a, CCurve* b, bool* aSwallowed, bool* bSwallowed) {
  *aSwallowed = false;
  *bSwallowed = false;
  const std::unique_ptr<CCurve> ea = Extension(a), eb = Extension(b);
  if (!ea || !eb) return kGeoNotAvailable;
  CExtents xa, xb;
  if (ea->GetExtents(0, 0, &xa, nullptr) != kGeoOk ||
      eb->GetExtents(0, 0, &xb, nullptr) != kGeoOk || !xa.Overlaps(xb, true))
    return kGeoNotAvailable;
  CRealArray ta, tb;
  const GeoStatus st = IntersectCurves(ea.get(), eb.get(), &ta, &tb, 1e-9);
  if (st != kGeoOk) return st;
  if (ta.Count() != tb.Count()) return kGeoNotAvailable;
  const double a0 = a->StartParam(), a1 = a->EndParam(), b0 = b->StartParam(), b1 = b->EndParam();
  if (ta.Count() == 1) {
    double u = tb[0];
    if (b->Kind() == kCurveEllipArc && std::fabs(u / kGeoTwoPi - 1.0) <= 5e-6) u = 0.0;
    // Arc parameters are read at the turn nearest to the joint.
    const double t = NearestTurn(a, ta[0], a1);
    u = NearestTurn(b, u, b0);
    return Trim(a, b, t, u, aSwallowed, bSwallowed);
  }
  if (ta.Count() == 2) {
    double t[2], u[2];
    bool inside[2];
    for (int k = 0; k < 2; ++k) {
      t[k] = NearestTurn(a, ta[k], a1);
      u[k] = NearestTurn(b, tb[k], b0);
      inside[k] = t[k] > a0 - kGeoParamEqual && t[k] < a1 + kGeoParamEqual &&
                  u[k] > b0 - kGeoParamEqual && u[k] < b1 + kGeoParamEqual;
    }
    int pick;
    if (inside[0] != inside[1])
      pick = inside[0] ? 0 : 1;
    else
      pick = std::fabs(t[0] - a1) < std::fabs(t[1] - a1) ? 0 : 1;
    return Trim(a, b, t[pick], u[pick], aSwallowed, bSwallowed);
  }
  return kGeoNotAvailable;
}

CCurve* CCurve::MakeRoundJoin(const CCurve* a, const CCurve* b, double r) {
  C3Point pa, pb, T1, T2;
  if (a->EvalTangent(a->EndParam(), pa, T1) != kGeoOk ||
      b->EvalTangent(b->StartParam(), pb, T2) != kGeoOk)
    return nullptr;
  if (CVector::Normalize(T1) != kGeoOk || CVector::Normalize(T2) != kGeoOk) return nullptr;
  // Any convex corner may need the arc, however small its turn: the offsets of an arc and its
  // neighbour at a corner turning less than a quarter need not meet (a concave arc offset away
  // from its centre), and neither may two arcs'. What makes the arc a join is that it leaves a
  // along a's direction and runs on along b's.
  GeoStatus st = kGeoOk;
  std::unique_ptr<CEllipArc> arc(new (std::nothrow) CEllipArc(pa, T1, pb, r, &st));
  if (!arc || st != kGeoOk) return nullptr;
  C3Point s, e, Te;
  if (arc->StartPoint(s) != kGeoOk || arc->EvalTangent(arc->EndParam(), e, Te) != kGeoOk ||
      CVector::Normalize(Te) != kGeoOk)
    return nullptr;
  if (CVector::Distance(s, pa) > kGeoParamEqual || CVector::Distance(e, pb) > kGeoParamEqual)
    return nullptr;
  if (CVector::Dot(Te, T2) < 1.0 - kGeoParamEqual) return nullptr;
  return arc.release();
}
