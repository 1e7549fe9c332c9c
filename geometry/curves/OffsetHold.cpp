/*
 * Sifts offset chains by measuring them against their source path. The constructor files the
 * source curves in the grid cells that their boxes, widened by the distance, touch; IsTooClose
 * then measures a point against the curves of its own cell alone. HeldStretches samples a chain
 * with that test and narrows down each change by halving, and KeepHeld turns the stretches into
 * paths for the output array. The grid is fixed at construction, so the source must not change
 * while the hold is in use.
 */
#include "geometry/curves/OffsetHold.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "geometry/curves/Curve.h"
#include "geometry/curves/Extents.h"
#include "geometry/curves/Vector.h"

namespace {
// Points nearer than the distance by more than this share of it, and at most this much, count
// as too close (the offset's tolerance).
constexpr double kSlack = 1e-7;
// At most this many cells along an axis, whatever the distance.
constexpr double kMostCells = 256.0;
}  // namespace

COffsetHold::COffsetHold(const CPath& source, double d) : m_source(source) {
  const double a = std::fabs(d);
  m_limit = a - kSlack * a;
  CExtents all;
  std::vector<CExtents> boxes(static_cast<size_t>(std::max<int32_t>(source.Count(), 0)));
  for (int32_t i = 0; i < source.Count(); ++i) {
    const CCurve* c = source.GetAt(i);
    if (c == nullptr) continue;
    c->GetExtents(0, 0, &boxes[static_cast<size_t>(i)], nullptr);
    c->GetExtents(0, 0, &all, nullptr);
  }
  // Without extents the grid stays empty, CellAt finds no curve and every point counts as held.
  if (all.IsEmpty()) return;
  m_minX = all.m_minX - a;
  m_minY = all.m_minY - a;
  const double w = all.m_maxX - all.m_minX + 2.0 * a, h = all.m_maxY - all.m_minY + 2.0 * a;
  // Cells are as wide as the distance unless an axis would need more than 256 of them: extents of
  // 10 by 4 at distance 1 give w = 12, h = 6 and 13 by 7 cells, while a width of 1000 gives cells
  // of 1002 / 256, about 3.9. The tiny last value keeps the divisions below from dividing by zero.
  m_cell = std::max({a, w / kMostCells, h / kMostCells, 1e-300});
  m_nx = static_cast<int32_t>(std::min(kMostCells, std::floor(w / m_cell))) + 1;
  m_ny = static_cast<int32_t>(std::min(kMostCells, std::floor(h / m_cell))) + 1;
  m_cells.resize(static_cast<size_t>(m_nx) * static_cast<size_t>(m_ny));
  const auto index = [&](double v, double lo, int32_t n) {
    return std::clamp(static_cast<int32_t>(std::floor((v - lo) / m_cell)), 0, n - 1);
  };
  for (int32_t i = 0; i < source.Count(); ++i) {
    const CExtents& b = boxes[static_cast<size_t>(i)];
    if (b.IsEmpty()) continue;
    // Widening by the distance is what makes one cell enough: a point within the distance of a
    // curve lies in the widened box, so the point's cell lists that curve.
    const int32_t x0 = index(b.m_minX - a, m_minX, m_nx), x1 = index(b.m_maxX + a, m_minX, m_nx);
    const int32_t y0 = index(b.m_minY - a, m_minY, m_ny), y1 = index(b.m_maxY + a, m_minY, m_ny);
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x)
        m_cells[static_cast<size_t>(y) * static_cast<size_t>(m_nx) + static_cast<size_t>(x)]
            .push_back(i);
  }
}

const std::vector<int32_t>& COffsetHold::CellAt(const C3Point& p) const {
  if (m_cells.empty()) return m_none;
  const double fx = std::floor((p.x - m_minX) / m_cell), fy = std::floor((p.y - m_minY) / m_cell);
  // Compared as doubles before the casts, so that a huge or NaN coordinate finds no cell instead
  // of overflowing an integer.
  if (!(fx >= 0 && fy >= 0 && fx < m_nx && fy < m_ny)) return m_none;
  return m_cells[static_cast<size_t>(fy) * static_cast<size_t>(m_nx) + static_cast<size_t>(fx)];
}

bool COffsetHold::IsTooClose(const C3Point& p) const {
  for (const int32_t i : CellAt(p)) {
    const CCurve* c = m_source.GetAt(i);
    C3Point foot;
    double t = 0.0, distance = kGeoInfinity;
    // A curve that cannot answer does not count as too close.
    if (c != nullptr && c->ClosestPointOrEnd(p, foot, &t, &distance, 0) == kGeoOk &&
        distance < m_limit)
      return true;
  }
  return false;
}

std::vector<std::pair<COffsetHold::Mark, COffsetHold::Mark>> COffsetHold::HeldStretches(
    const CPath& piece) const {
  std::vector<std::pair<Mark, Mark>> held;
  bool open = false;  // a held stretch is running
  Mark from{0, 0.0};
  const double a = m_limit;
  for (int32_t k = 0; k < piece.Count(); ++k) {
    const CCurve* c = piece.GetAt(k);
    if (c == nullptr) continue;
    const double s = c->StartParam(), e = c->EndParam();
    double length = 0.0;
    // A length of 10 at distance 1 gives 21 steps, not 20, as the limit is a little under 1; a
    // zero length gives the least, 4.
    c->GetLength(&length);
    // Samples half the distance apart, at least four a curve: where a chain crosses the source
    // or loops round it, it comes nearer over a stretch wider than that.
    const int32_t n =
        std::clamp(static_cast<int32_t>(std::ceil(2.0 * length / std::max(a, 1e-300))), 4, 256);
    // A parameter that cannot be evaluated counts as held.
    const auto tooClose = [&](double t) {
      C3Point p;
      return c->EvalPoint(t, p) == kGeoOk && IsTooClose(p);
    };
    double previousT = s;
    bool previousClose = tooClose(s);
    // A stretch still open from the curve before runs on; otherwise one starts here.
    if (!open && !previousClose) {
      open = true;
      from = {k, s};
    }
    for (int32_t i = 1; i <= n; ++i) {
      const double t = s + (e - s) * i / n;
      const bool close = tooClose(t);
      if (close != previousClose) {
        // The crossing of the allowed distance, by halving.
        double lo = previousT, hi = t;
        // lo keeps the state of the previous sample and hi that of this one, so the change stays
        // between them.
        for (int step = 0; step < 60 && hi != lo; ++step) {
          const double mid = 0.5 * (lo + hi);
          (tooClose(mid) == previousClose ? lo : hi) = mid;
        }
        // The held side of the crossing.
        const double cut = close ? lo : hi;
        if (close) {
          if (open) held.push_back({from, {k, cut}});
          open = false;
        } else {
          open = true;
          from = {k, cut};
        }
      }
      previousT = t;
      previousClose = close;
    }
  }
  if (open && piece.Count() > 0) {
    const CCurve* lastCurve = piece.GetAt(piece.Count() - 1);
    if (lastCurve != nullptr) held.push_back({from, {piece.Count() - 1, lastCurve->EndParam()}});
  }
  return held;
}

namespace {
double LengthOf(const CPath& path) {
  double length = 0.0;
  for (int32_t k = 0; k < path.Count(); ++k) {
    double l = 0.0;
    if (path.GetAt(k) != nullptr && path.GetAt(k)->GetLength(&l) == kGeoOk) length += l;
  }
  return length;
}
}  // namespace

GeoStatus COffsetHold::KeepHeld(std::unique_ptr<CPath> owned, bool wholeOnly,
                                CGeoObjectArray& out) const {
  // A piece without length (a loop shrunk to a point) is nothing.
  if (!owned || owned->Count() == 0 || LengthOf(*owned) <= kGeoParamEqual) return kGeoOk;
  const CPath& piece = *owned;
  const std::vector<std::pair<Mark, Mark>> held = HeldStretches(piece);
  const int32_t last = piece.Count() - 1;
  const CCurve* first = piece.GetAt(0);
  const CCurve* end = piece.GetAt(last);
  if (first == nullptr || end == nullptr) return kGeoOk;
  // Exact comparison works because HeldStretches copies the start and end parameters unchanged
  // into its marks.
  const bool whole = held.size() == 1 && held[0].first.curve == 0 &&
                     held[0].first.t == first->StartParam() && held[0].second.curve == last &&
                     held[0].second.t == end->EndParam();
  if (whole) {
    const GeoStatus st = out.Add(owned.get());
    // Released only once out has taken it; on failure the pointer still frees the piece.
    if (st == kGeoOk) owned.release();
    return st;
  }
  if (wholeOnly) return kGeoOk;
  std::vector<std::unique_ptr<CPath>> paths;
  for (const auto& [a, b] : held) {
    if (a.curve == b.curve && !(b.t > a.t)) continue;
    CPath* stretch = nullptr;
    const GeoStatus st = CPath::ExtractBetweenCuts(piece, a.curve, a.t, b.curve, b.t, &stretch);
    if (st != kGeoOk) return st;
    if (stretch == nullptr) continue;
    std::unique_ptr<CPath> part(stretch);
    if (LengthOf(*part) > kGeoParamEqual) paths.push_back(std::move(part));
  }
  // A closed piece held at both its start and its end is one stretch across the start.
  if (piece.IsClosed() && paths.size() >= 2) {
    C3Point headStart, tailEnd, pieceStart;
    if (paths.front()->StartPoint(headStart) == kGeoOk &&
        paths.back()->EndPoint(tailEnd) == kGeoOk && piece.StartPoint(pieceStart) == kGeoOk &&
        CVector::Distance(headStart, pieceStart) <= kGeoParamEqual &&
        CVector::Distance(tailEnd, pieceStart) <= kGeoParamEqual) {
      CPath& tail = *paths.back();
      // The tail comes first, since the chain runs from it across the start into the head.
      // AppendPath leaves the head path empty, so erasing it frees no curves.
      tail.AppendPath(*paths.front());
      tail.UpdateDomain();
      paths.erase(paths.begin());
    }
  }
  for (std::unique_ptr<CPath>& p : paths) {
    // UpdateDomain may have marked a joined stretch closed; a part of a piece goes out open.
    p->SetFlags(CPath::kClosed, false);
    const GeoStatus st = out.Add(p.get());
    // Paths added before the failure stay in out; the rest are freed.
    if (st != kGeoOk) return st;
    p.release();
  }
  return kGeoOk;
}
