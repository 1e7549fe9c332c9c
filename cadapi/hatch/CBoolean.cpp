/*
 * Input curves become single pieces grouped in paths, and the paths end up as closed cycles around
 * faces. BeginPath, AddInputCurve and EndPath fill the current list; SplitAll then records every
 * crossing it finds before cutting the paths there. BuildFaces runs three steps that rely on each
 * other: MakeJunctions drains the input list into junctions, MakeTwins gives each edge a reversed
 * partner, and TraceCycles walks the half-edges and puts finished cycles back into the same input
 * list. A path has one owner at a time: the current pointer, a path list or its start junction's
 * edge list.
 */
#include "cadapi/hatch/CBoolean.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#include "cadapi/hatch/CBooleanCurve.h"
#include "cadapi/hatch/CBooleanPath.h"
#include "cadapi/hatch/CJunction.h"
#include "cadapi/hatch/CStorage.h"
#include "geometry/curves/Curve.h"
#include "geometry/curves/CurvePair.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/Vector.h"
#include "platform/win/Random.h"

namespace {

// A traced walk or cycle never takes more steps than this.
constexpr int32_t kMaxWalkSteps = 50000;
// The half-edge at which a cycle closes counts too, so 49999 followers make 50000 edges.
constexpr int32_t kMaxCycleEdges = 49999;
// Directions within this angle count as the same.
constexpr double kAngleTol = 3e-4;
// A cut this close to an end of a curve lies at that end.
constexpr double kCutAtEnd = 1e-7;

// Intersection parameters can overshoot an end slightly; clamped, 1.0000001 on a range 0 to 1
// becomes exactly 1, which lets IntersectPaths compare parameters with the ends by equality.
double Clamp(double t, const CCurve* curve) {
  return std::min(std::max(t, curve->StartParam()), curve->EndParam());
}

// Links b after a in a traced chain, clearing what pointed at the old neighbours.
void Link(CBooleanPath* a, CBooleanPath* b) {
  // An old neighbour is cleared only if it still points back here; otherwise it already belongs to
  // another link that must stay.
  CBooleanPath* oldPrevious = b->m_previous;
  if (oldPrevious != nullptr && oldPrevious != a && oldPrevious->m_next == b)
    oldPrevious->m_next = nullptr;
  // A null a starts a new chain: b then simply has no predecessor.
  if (a != nullptr) {
    CBooleanPath* oldNext = a->m_next;
    if (oldNext != nullptr && oldNext != b && oldNext->m_previous == a)
      oldNext->m_previous = nullptr;
    a->m_next = b;
  }
  b->m_previous = a;
}

}  // namespace

CBoolean::CBoolean(double tolerance, CStorage* storage)
    : m_tolerance(tolerance), m_storage(storage) {
  // The hole assignment draws its ray directions from the run-time sequence.
  WinSrand(0);
}

CBoolean::~CBoolean() {
  // Still set only when a path was begun and never ended; such a path is in no list, so nothing
  // else would free it.
  delete m_current;
  // Chain and twin links may cross the lists; cut them all before anything is deleted.
  auto clear = [](CPathList& list) {
    for (int32_t i = 0; i < list.Count(); ++i) {
      CBooleanPath* path = list.Path(i);
      if (path == nullptr) continue;
      path->m_previous = path->m_next = path->m_twin = nullptr;
    }
  };
  clear(m_input);
  clear(m_second);
  for (int32_t i = 0; i < m_junctions.Count(); ++i)
    clear(static_cast<CJunction*>(m_junctions.GetAt(i))->Edges());
}

GeoStatus CBoolean::BeginPath(bool closed, bool cycle, int64_t value) {
  // The new path is allocated before the old one goes, so a failure leaves the current path as it
  // was. A path that was begun but not ended is dropped with its curves.
  CBooleanPath* path = new (std::nothrow) CBooleanPath(closed, cycle, value);
  if (path == nullptr) return kGeoNoMemory;
  delete m_current;
  m_current = path;
  return kGeoOk;
}

GeoStatus CBoolean::AddInputCurve(CCurve* curve, int64_t value) {
  if (curve == nullptr) return kGeoNotAvailable;
  if (m_current == nullptr) {
    delete curve;
    return kGeoOutOfDomain;
  }
  // Each round takes one piece off the front and leaves the remainder in rest, until kGeoNotFound
  // marks the last piece. Pieces appended before a failure stay in the current path.
  CCurve* rest = curve;
  int32_t count = 0;
  while (rest != nullptr) {
    CCurve* piece = nullptr;
    const GeoStatus st = rest->SplitAtNextKink(&count, &piece);
    if (st == kGeoNotFound) {
      rest = nullptr;  // the piece is the last one (the curve itself or its replacement)
    } else if (st != kGeoOk) {
      delete piece;  // on failure the piece is the curve itself or nothing
      return st;
    }
    if (piece == nullptr) {
      delete rest;
      return kGeoNoMemory;
    }
    // A piece spanning less than 1e-9 in parameter is dropped, for example one from 2 to 2 +
    // 5e-10; the loop goes on with what is left, or ends if that was the last piece.
    if (piece->EndParam() < piece->StartParam() + 1e-9) {
      delete piece;
      continue;
    }
    CBooleanCurve* wrapped = new (std::nothrow) CBooleanCurve(piece, m_tolerance, value);
    if (wrapped == nullptr) {
      delete piece;
      delete rest;
      return kGeoNoMemory;
    }
    const GeoStatus added = m_current->AddCurve(wrapped);
    if (added != kGeoOk) {
      delete wrapped;
      delete rest;
      return added;
    }
  }
  return kGeoOk;
}

GeoStatus CBoolean::EndPath() {
  CBooleanPath* path = m_current;
  // The pointer is cleared first, so from here the path either enters the list or is deleted on
  // each way out.
  m_current = nullptr;
  if (path == nullptr) return kGeoOk;
  // The total extents set the working tolerance and the junction cell size later, so they have to
  // be complete before splitting starts.
  if (!path->Extents().IsEmpty()) m_extents.AddExtents(path->Extents());
  if (path->CurveCount() == 0) {
    delete path;
    return kGeoOk;
  }
  const GeoStatus st = m_currentList->Add(path);
  if (st != kGeoOk) delete path;
  return st;
}

double CBoolean::WorkingTolerance() const {
  if (m_extents.IsEmpty()) return m_tolerance;
  // The size is the largest absolute coordinate, at least 1. With a tolerance of 1e-6 and
  // coordinates up to 5000, 1e-9 * 5000 = 5e-6 wins.
  const double size =
      std::max({1.0, -m_extents.m_minX, -m_extents.m_minY, m_extents.m_maxX, m_extents.m_maxY});
  return std::max(m_tolerance, 1e-9 * size);
}

GeoStatus CBoolean::SplitList(CPathList& list) {
  const GeoStatus st = IntersectList(list, WorkingTolerance());
  if (st != kGeoOk) return st;
  return CutList(list);
}

GeoStatus CBoolean::SplitAll(int32_t) {
  // The first list is cut on its own before it meets the second, so the pairs below already work
  // on its pieces.
  GeoStatus st = SplitList(m_input);
  if (st != kGeoOk) return st;
  // From here on EndPath adds to the second list.
  m_currentList = &m_second;
  if (m_second.Count() == 0) return kGeoOk;
  const double tol = WorkingTolerance();
  for (int32_t i = 0; i < m_input.Count(); ++i) {
    for (int32_t j = 0; j < m_second.Count(); ++j) {
      CBooleanPath* p = m_input.Path(i);
      CBooleanPath* q = m_second.Path(j);
      if (!p->Extents().Overlaps(q->Extents(), true)) continue;
      st = IntersectPaths(*p, *q, tol);
      if (st != kGeoOk) return st;
    }
  }
  // Cutting waits until all pairs are intersected, because the recorded parameters refer to the
  // uncut curves.
  st = CutList(m_input);
  if (st == kGeoOk) st = CutList(m_second);
  if (st != kGeoOk) return st;
  while (m_second.Count() > 0) {
    CBooleanPath* path = m_second.Path(0);
    // Between the two lists nothing owns the path, hence the delete when adding fails.
    m_second.RemoveAt(0);
    st = m_input.Add(path);
    if (st != kGeoOk) {
      delete path;
      return st;
    }
  }
  return kGeoOk;
}

GeoStatus CBoolean::IntersectList(CPathList& list, double tol) {
  const int32_t n = list.Count();
  for (int32_t i = 0; i < n; ++i) {
    CBooleanPath* p = list.Path(i);
    // Starting at i takes each pair once and includes the path with itself: three paths give six
    // pairs. The extents test is skipped for a path against itself.
    for (int32_t j = i; j < n; ++j) {
      CBooleanPath* q = list.Path(j);
      if (j != i && !p->Extents().Overlaps(q->Extents(), true)) continue;
      const GeoStatus st = IntersectPaths(*p, *q, tol);
      if (st != kGeoOk) return st;
    }
  }
  return kGeoOk;
}

// Only records split parameters on both curves and changes no geometry, so the order of pairs does
// not matter for the parameters found. Within one path, each curve is tested against itself and
// then against the later ones. Where the last curve of a closed path meets the first, end
// parameters do get recorded; CutOnce discards them.
GeoStatus CBoolean::IntersectPaths(CBooleanPath& p, CBooleanPath& q, double tol) {
  const bool same = &p == &q;
  CRealArray onC, onD;
  for (int32_t ci = 0; ci < p.CurveCount(); ++ci) {
    CBooleanCurve* c = p.CurveAt(ci);
    const CCurve* cc = c->Curve();
    GeoStatus st = kGeoOk;
    if (same) {
      CRealArray self;
      st = cc->SelfIntersections(&self, tol);
      if (st != kGeoOk) return st;
      for (int32_t k = 0; k < self.Count(); ++k) {
        st = c->RecordSplit(Clamp(self[k], cc), tol);
        if (st != kGeoOk) return st;
      }
    }
    for (int32_t dj = same ? ci + 1 : 0; dj < q.CurveCount(); ++dj) {
      CBooleanCurve* d = q.CurveAt(dj);
      if (!c->Extents().Overlaps(d->Extents(), true)) continue;
      const CCurve* dc = d->Curve();
      onC.RemoveRange(0, onC.Count());
      onD.RemoveRange(0, onD.Count());
      st = IntersectCurves(cc, dc, &onC, &onD, tol);
      if (st != kGeoOk) return st;
      if (onC.Count() != onD.Count()) continue;
      for (int32_t k = 0; k < onC.Count(); ++k) {
        const double tc = Clamp(onC[k], cc);
        const double td = Clamp(onD[k], dc);
        // Consecutive curves of one path touch at their shared joint: no cut there.
        if (same && dj == ci + 1 && tc == cc->EndParam() && td == dc->StartParam()) continue;
        st = c->RecordSplit(tc, tol);
        if (st == kGeoOk) st = d->RecordSplit(td, tol);
        if (st != kGeoOk) return st;
      }
    }
  }
  return kGeoOk;
}

GeoStatus CBoolean::CutList(CPathList& list) {
  // Going down from the last index leaves out the pieces that CutOnce appends to the list; the
  // parameters of curves behind a cut have been used up by then.
  for (int32_t i = list.Count() - 1; i >= 0; --i) {
    CBooleanPath* path = list.Path(i);
    for (;;) {
      bool cut = false;
      const GeoStatus st = CutOnce(*path, list, &cut);
      if (st != kGeoOk) return st;
      if (!cut) break;
    }
  }
  return kGeoOk;
}

// Makes at most one cut: the path keeps the front and a new path at the end of the list gets the
// rest. Curves and parameters are both taken from the back, so the parameters left over still lie
// on the part that stays. With 0.25 and 0.75 on a curve from 0 to 1, the first call splits off
// 0.75 to 1 and the next one 0.25 to 0.75.
GeoStatus CBoolean::CutOnce(CBooleanPath& path, CPathList& list, bool* cut) {
  *cut = false;
  const int32_t last = path.CurveCount() - 1;
  for (int32_t ci = last; ci >= 0; --ci) {
    CBooleanCurve* bc = path.CurveAt(ci);
    CRealArray& splits = bc->SplitParams();
    while (splits.Count() > 0) {
      const double t = splits.Last();
      splits.RemoveRange(splits.Count() - 1, 1);
      CCurve* curve = bc->Curve();
      const double s = curve->StartParam();
      const double e = curve->EndParam();
      // Index of the first curve that moves to the new path.
      int32_t moveFrom = -1;
      CBooleanCurve* splitOff = nullptr;
      if (std::fabs(t - s) <= kCutAtEnd) {
        // A cut at the very start or end of the whole path would leave an empty path, so it is
        // skipped; at an inner joint the path is parted between two curves without trimming
        // either.
        if (ci == 0) continue;
        moveFrom = ci;
      } else if (std::fabs(t - e) <= kCutAtEnd) {
        if (ci == last) continue;
        moveFrom = ci + 1;
      } else {
        // A trim keeps one stretch of a curve, so the tail comes from a clone and the head from
        // the curve itself.
        CCurve* copy = curve->Clone();
        if (copy == nullptr) return kGeoNoMemory;
        CCurve* tail = nullptr;
        GeoStatus st = copy->TrimInPlace(t, e, &tail);
        if (st != kGeoOk || tail == nullptr) {
          delete copy;
          return st != kGeoOk ? st : kGeoNoMemory;
        }
        CCurve* head = nullptr;
        st = curve->TrimInPlace(s, t, &head);
        if (st != kGeoOk || head == nullptr) {
          delete tail;
          return st != kGeoOk ? st : kGeoNoMemory;
        }
        bc->SetCurve(head);
        bc->UpdateExtents(m_tolerance);
        splitOff = new (std::nothrow) CBooleanCurve(tail, m_tolerance, bc->Value());
        if (splitOff == nullptr) {
          delete tail;
          return kGeoNoMemory;
        }
        moveFrom = ci + 1;
      }
      CBooleanPath* rest =
          new (std::nothrow) CBooleanPath(path.IsClosed(), path.IsCycle(), path.Value());
      if (rest == nullptr) {
        delete splitOff;
        return kGeoNoMemory;
      }
      GeoStatus st = kGeoOk;
      if (splitOff != nullptr) {
        // The tail goes in before the curves behind it are moved over, which keeps the new path in
        // running order.
        st = rest->AddCurve(splitOff);
        if (st != kGeoOk) delete splitOff;
      }
      if (st == kGeoOk) st = path.MoveCurvesFrom(moveFrom, *rest);
      if (st == kGeoOk) st = list.Add(rest);
      if (st != kGeoOk) {
        delete rest;
        return st;
      }
      path.RecomputeExtents();
      rest->RecomputeExtents();
      *cut = true;
      return kGeoOk;
    }
  }
  return kGeoOk;
}

CBoolean::CellKey CBoolean::CellOf(double x, double y) const {
  auto index = [this](double v) {
    // Rounding down keeps cells equally wide on both sides of zero: with cells of 0.01, -0.005
    // falls in cell -1, not 0. The limit of 4e18 keeps the cast, and the step to a neighbouring
    // cell, within 64 bits.
    const double f = std::floor(v / m_cellSize);
    return static_cast<int64_t>(std::min(std::max(f, -4e18), 4e18));
  };
  return CellKey{index(x), index(y)};
}

CJunction* CBoolean::FindOrMakeJunction(const C3Point& point) {
  // The first junction in creation order within the tolerance: points that meet lie in the same
  // or a neighbouring cell, since a cell is at least as wide as the tolerance.
  const CellKey key = CellOf(point.x, point.y);
  int32_t best = -1;
  for (int64_t dx = -1; dx <= 1; ++dx) {
    for (int64_t dy = -1; dy <= 1; ++dy) {
      const auto found = m_cells.find(CellKey{key.x + dx, key.y + dy});
      if (found == m_cells.end()) continue;
      for (int32_t index : found->second) {
        // The lowest index wins, so the result does not depend on the order in which cells are
        // visited.
        if (best >= 0 && index > best) continue;
        const C3Point& q = static_cast<CJunction*>(m_junctions.GetAt(index))->Point();
        // Each axis is tested separately and strictly: with a tolerance of 0.01, points 0.009
        // apart in both x and y share a junction, though their distance is about 0.0127. Cells
        // ignore z, so it has to be tested here.
        if (std::fabs(q.x - point.x) < m_tolerance && std::fabs(q.y - point.y) < m_tolerance &&
            std::fabs(q.z - point.z) < m_tolerance)
          best = index;
      }
    }
  }
  if (best >= 0) return static_cast<CJunction*>(m_junctions.GetAt(best));
  CJunction* junction = new (std::nothrow) CJunction(point);
  if (junction == nullptr) return nullptr;
  if (m_junctions.Add(junction) != kGeoOk) {
    delete junction;
    return nullptr;
  }
  try {
    m_cells[key].push_back(m_junctions.Count() - 1);
  } catch (const std::bad_alloc&) {
    // A junction missing from the cells could not be found again, so it is taken back out.
    m_junctions.RemoveAt(m_junctions.Count() - 1);
    delete junction;
    return nullptr;
  }
  return junction;
}

GeoStatus CBoolean::MakeJunctions() {
  // Cells of at least the tolerance, coarse enough that a cell index stays well inside 64 bits.
  double size = 1.0;
  if (!m_extents.IsEmpty()) {
    size = std::max({size, std::fabs(m_extents.m_minX), std::fabs(m_extents.m_minY),
                     std::fabs(m_extents.m_maxX), std::fabs(m_extents.m_maxY)});
  }
  m_cellSize = std::max({m_tolerance, size * 1e-12, 1e-300});
  GeoStatus result = kGeoOk;
  // The list is emptied even after a failure, and it has to be empty before TraceCycles adds the
  // finished cycles to it. Paths come off the back and the end point is looked up before the start
  // point, which fixes the junction numbering and so the order of the later walks.
  while (m_input.Count() > 0) {
    CBooleanPath* path = m_input.PopLast();
    C3Point start, end;
    if (path == nullptr || path->CurveCount() == 0 || path->StartPoint(start) != kGeoOk ||
        path->EndPoint(end) != kGeoOk) {
      delete path;
      continue;
    }
    CJunction* endJunction = FindOrMakeJunction(end);
    CJunction* startJunction = endJunction != nullptr ? FindOrMakeJunction(start) : nullptr;
    if (startJunction == nullptr) {
      delete path;
      result = kGeoNoMemory;
      continue;
    }
    // AttachEdge reads the end junction from the edge, so it is set before the call. The call
    // takes the edge over, whatever it returns.
    path->m_endJunction = endJunction;
    const GeoStatus st = AttachEdge(path, startJunction);
    if (st != kGeoOk) result = st;
  }
  return result;
}

GeoStatus CBoolean::AttachEdge(CBooleanPath* edge, CJunction* start) {
  CJunction* end = edge->m_endJunction;
  // Only edges of a single curve are compared. A side shared by two shapes is kept once; two
  // copies would enclose a face without area.
  if (edge->CurveCount() == 1) {
    const CCurve* curve = edge->FirstCurve()->Curve();
    auto duplicates = [&](CJunction* from, CJunction* to) {
      CPathList& edges = from->Edges();
      for (int32_t i = 0; i < edges.Count(); ++i) {
        const CBooleanPath* other = edges.Path(i);
        if (other->m_endJunction == to && other->CurveCount() == 1 &&
            CCurvePair::AreCoincident(other->FirstCurve()->Curve(), curve, m_tolerance))
          return true;
      }
      return false;
    };
    // The other edge may run the opposite way, so the edges leaving the end junction are searched
    // too.
    if (duplicates(start, end) || duplicates(end, start)) {
      delete edge;
      return kGeoOk;
    }
  }
  const GeoStatus st = start->Edges().Add(edge);
  if (st != kGeoOk) {
    delete edge;
    return st;
  }
  edge->m_startJunction = start;
  return kGeoOk;
}

GeoStatus CBoolean::MakeTwins() {
  for (int32_t j = 0; j < m_junctions.Count(); ++j) {
    CJunction* junction = static_cast<CJunction*>(m_junctions.GetAt(j));
    CPathList& edges = junction->Edges();
    for (int32_t i = 0; i < edges.Count(); ++i) {
      CBooleanPath* edge = edges.Path(i);
      // Twins join the lists while these are being walked, even this one when an edge returns to
      // its own junction; having a partner already, they are passed over here.
      if (edge->m_twin != nullptr) continue;
      CBooleanPath* twin =
          new (std::nothrow) CBooleanPath(edge->IsClosed(), edge->IsCycle(), edge->Value());
      if (twin == nullptr) return kGeoNoMemory;
      // Order and direction are both reversed: an edge A to B with curves c0, c1 gets a twin B to
      // A with c1 reversed, then c0 reversed.
      for (int32_t k = edge->CurveCount() - 1; k >= 0; --k) {
        const CBooleanCurve* source = edge->CurveAt(k);
        CCurve* copy = source->Curve()->Clone();
        GeoStatus st = copy == nullptr ? kGeoNoMemory : copy->Reverse();
        CBooleanCurve* wrapped = nullptr;
        if (st == kGeoOk) {
          wrapped = new (std::nothrow) CBooleanCurve(copy, m_tolerance, source->Value());
          if (wrapped == nullptr) st = kGeoNoMemory;
        }
        if (st == kGeoOk) {
          // The wrapper owns the copy now; clearing the pointer keeps the failure branch below
          // from deleting it twice.
          copy = nullptr;
          st = twin->AddCurve(wrapped);
          if (st != kGeoOk) delete wrapped;
        }
        if (st != kGeoOk) {
          delete copy;
          delete twin;
          return st;
        }
      }
      twin->m_startJunction = edge->m_endJunction;
      twin->m_endJunction = junction;
      const GeoStatus st = edge->m_endJunction->Edges().Add(twin);
      if (st != kGeoOk) {
        delete twin;
        return st;
      }
      twin->m_twin = edge;
      edge->m_twin = twin;
    }
  }
  return kGeoOk;
}

void CBoolean::DeleteHalfEdge(CBooleanPath* edge) {
  // The start junction's list would otherwise keep a pointer to the deleted half-edge.
  if (edge->m_startJunction != nullptr) edge->m_startJunction->Edges().Detach(edge);
  delete edge;
}

bool CBoolean::TurnsMoreLeft(const CBooleanPath* current, const CBooleanPath* best,
                             const CBooleanPath* candidate) {
  // Compares the direction at the end of the incoming half-edge with the start directions of both
  // others. If a direction can't be found, the answer is false and the best so far stays.
  const CCurve* in = current->LastCurve()->Curve();
  const CCurve* c1 = best->FirstCurve()->Curve();
  const CCurve* c2 = candidate->FirstCurve()->Curve();
  C3Point p, d0, d1, d2;
  if (in->EvalTangent(in->EndParam(), p, d0) != kGeoOk ||
      c1->EvalTangent(c1->StartParam(), p, d1) != kGeoOk ||
      c2->EvalTangent(c2->StartParam(), p, d2) != kGeoOk)
    return false;
  auto unit = [](C3Point& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length == 0.0) return false;
    v.x /= length;
    v.y /= length;
    return true;
  };
  if (!unit(d1) || !unit(d2)) return false;
  auto angle = [&d0](const C3Point& d) {
    // Signed turn from the incoming direction, left positive: coming in eastward, north gives
    // +pi/2 and south -pi/2, so north wins. A turn close to -pi is set to pi, so that rounding
    // can't make going straight back the rightmost turn in one case and the leftmost in another.
    double a = std::atan2(d0.x * d.y - d0.y * d.x, d0.x * d.x + d0.y * d.y);
    if (std::fabs(a + std::numbers::pi) <= kAngleTol) a = kGeoPi;
    return a;
  };
  const double a1 = angle(d1);
  const double a2 = angle(d2);
  double k2 = 0.0;
  if (c2->CurvatureAt(c2->StartParam(), &k2, nullptr) != kGeoOk) k2 = 0.0;
  bool better;
  // Directions within the tolerance count as a tie, which the larger start curvature wins: 0.5
  // beats 0.
  if (std::fabs(a1 - a2) > kAngleTol) {
    better = a2 > a1;
  } else {
    double k1 = 0.0;
    if (c1->CurvatureAt(c1->StartParam(), &k1, nullptr) != kGeoOk) k1 = 0.0;
    better = k2 > k1;
  }
  if (better && std::fabs(a2 - kGeoPi) <= kAngleTol) {
    // Leaving back along the way in: only when it bends away less than the way in.
    double kin = 0.0;
    if (in->CurvatureAt(in->EndParam(), &kin, nullptr) != kGeoOk) kin = 0.0;
    // With a straight way in, kin is 0: a candidate of curvature -0.5 is accepted because 0 >
    // -0.5, and one of 0.5 is refused.
    better = -kin > k2;
  }
  return better;
}

// From each junction, walks along the leftmost turns, linking half-edges into a chain. Reaching a
// half-edge that already has a predecessor closes a cycle, which is merged into one path and taken
// out; the walk then resumes from the chain before it. The first half-edge has no predecessor, so
// a square A, B, C, D started with AB closes one step late, at BC, and takes over CD, DA and AB.
// The twins then give a second cycle the other way round.
GeoStatus CBoolean::TraceCycles() {
  for (int32_t j = 0; j < m_junctions.Count(); ++j) {
    CJunction* const start = static_cast<CJunction*>(m_junctions.GetAt(j));
    CJunction* at = start;
    CBooleanPath* current = nullptr;
    for (int32_t step = 0; step < kMaxWalkSteps; ++step) {
      CPathList& edges = at->Edges();
      CBooleanPath* chosen = nullptr;
      if (current == nullptr) {
        if (edges.Count() > 0) chosen = edges.Path(0);
      } else {
        for (int32_t i = 0; i < edges.Count(); ++i) {
          CBooleanPath* candidate = edges.Path(i);
          // Without this the walk could turn back along the edge it came by, and a loose end would
          // become a cycle of its own.
          if (candidate == current->m_twin) continue;
          if (chosen == nullptr || TurnsMoreLeft(current, chosen, candidate)) chosen = candidate;
        }
      }
      if (chosen == nullptr) {
        if (current == nullptr) {
          // A cycle closed away from the walk's start: the half-edges still waiting at the
          // start are walked from there, so that none is left untraced.
          if (at == start) break;
          at = start;
          continue;
        }
        // A dead end: the way back and the way in go.
        while (edges.Count() > 0) {
          CBooleanPath* back = edges.PopLast();
          delete back;
        }
        CBooleanPath* previous = current->m_previous;
        if (previous == current) previous = nullptr;
        // The walk steps back one half-edge and chooses again among what remains there.
        at = current->m_startJunction;
        DeleteHalfEdge(current);
        current = previous;
        continue;
      }
      // Read before Link overwrites it; it tells whether the half-edge was already on the chain,
      // and where the walk goes on after the cycle is removed.
      CBooleanPath* formerPrevious = chosen->m_previous;
      Link(current, chosen);
      if (formerPrevious == nullptr) {
        current = chosen;
        at = chosen->m_endJunction;
        continue;
      }
      // The chain has closed a cycle at the chosen half-edge: it takes the curves of the
      // half-edges that follow it.
      bool formerMerged = formerPrevious == chosen;
      CBooleanPath* follower = chosen->m_next;
      for (int32_t n = 0; follower != nullptr && follower != chosen && n < kMaxCycleEdges; ++n) {
        // The next link is read first, because the follower is deleted in this round.
        CBooleanPath* next = follower->m_next;
        if (follower == formerPrevious) formerMerged = true;
        const GeoStatus st = chosen->TakeCurvesOf(*follower);
        if (st != kGeoOk) return st;
        DeleteHalfEdge(follower);
        follower = next;
      }
      chosen->UnlinkChain();
      // The input list becomes the owner below, so the junction must let go of the path, which is
      // no longer a half-edge.
      at->Edges().Detach(chosen);
      chosen->m_startJunction = nullptr;
      chosen->m_endJunction = nullptr;
      chosen->SetCycle(true);
      const GeoStatus st = m_input.Add(chosen);
      if (st != kGeoOk) {
        delete chosen;
        return st;
      }
      // If the chain before the cycle survives, the walk continues from its last half-edge; the
      // junction stays the same, since that one ends where the cycle's first began. If it was
      // merged into the cycle, a new chain starts.
      current = formerMerged ? nullptr : formerPrevious;
      if (current != nullptr && current->m_next == chosen) current->m_next = nullptr;
    }
  }
  return kGeoOk;
}

// Replaces the contents of the input list by the traced cycles. An empty input succeeds without
// any; the first failing step ends the run with its status.
GeoStatus CBoolean::BuildFaces() {
  if (m_input.Count() == 0) return kGeoOk;
  GeoStatus st = MakeJunctions();
  if (st != kGeoOk) return st;
  st = MakeTwins();
  if (st != kGeoOk) return st;
  return TraceCycles();
}

GeoStatus CBoolean::BeginOutputLoop(CBooleanPath* loop) {
  if (m_storage == nullptr) return kGeoNotAvailable;
  return m_storage->StartLoop(loop->IsClosed());
}
