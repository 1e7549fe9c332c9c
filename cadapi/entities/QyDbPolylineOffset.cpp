// Offsetting the polyline and cutting it into pieces. The geometry kit's 2d polyline does the
// geometry; this side makes the offset robust by retrying with cleaned and reversed outlines,
// chooses the side of the caller's point, drops pieces that collapsed, and carries widths, z
// values and extended data onto the new polylines.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbPolylineImp.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "geometry/api/QyGeInterval.h"
#include "geometry/api/QyGePolyline2d.h"
#include "geometry/api/QyGeTol.h"

using Qycore::ErrorStatus;

namespace {
using CurvePtr = std::unique_ptr<KvPolylineCurve2d>;

// The second and fourth offset attempts merge points this close and straighten arcs of a
// smaller sweep (3 degrees).
constexpr double kCleanSweep = 0.05235987755983;
constexpr double kCleanMerge = 0.01;

// A new lightweight polyline (open, no constant width) with one vertex per point and the bulge
// of the same index (0 where the bulges run short); the widths as given per vertex, or none.
QyDbPolyline* NewPolyline(const QyArray<QyGePoint2d>& points, const QyArray<double>& bulges,
                          const std::vector<std::pair<double, double>>* widths = nullptr) {
  auto* polyline = new QyDbPolyline(QyDbPolyline::kLwPolyline);
  QyDbPolylineImp* imp = polyline->imp();
  for (int j = 0; j < points.length(); ++j) {
    const double bulge = j < bulges.length() ? bulges[j] : 0;
    const double start = widths != nullptr ? (*widths)[j].first : -1;
    const double end = widths != nullptr ? (*widths)[j].second : -1;
    imp->Append(imp->NewVertex(points[j].x, points[j].y, bulge, start, end));
  }
  return polyline;
}

// Moves the entries of `from` to the end of `to`.
void HandOver(QyArray<void*>& from, QyArray<void*>& to) {
  for (void* item : from) to.append(item);
  from.setLogicalLength(0);
}

void DeleteAll(QyArray<void*>& items) {
  for (void* item : items) delete static_cast<QyDbEntity*>(item);
  items.setLogicalLength(0);
}
}  // namespace

// --- Offset ---

ErrorStatus QyDbPolylineImp::offsetAttempt(double distance, QyArray<void*>& out,
                                           const QyGePoint3d& sidePoint, bool sideFlag,
                                           double minSweep, double mergeTol, bool reverse) const {
  const CurvePtr curve(getGeCurve2d(false, minSweep, mergeTol, reverse));
  if (!curve) return Qycore::eInvalidInput;
  std::vector<KvPolylineCurve2d*> pieces;
  if (!curve->GetOffsetCurves(distance, sidePoint, pieces, sideFlag)) return Qycore::eInvalidInput;
  const int before = out.length();
  for (KvPolylineCurve2d* piece : pieces) {
    QyArray<QyGePoint2d> points;
    QyArray<double> bulges;
    piece->GetData(points, bulges);
    delete piece;
    out.append(NewPolyline(points, bulges));
  }
  return out.length() == before ? Qycore::eCannotOffset : Qycore::eOk;
}

ErrorStatus QyDbPolylineImp::getOffsetCurves(double distance, QyArray<void*>& out,
                                             const QyGePoint3d& sidePoint, bool sideFlag,
                                             bool keepZ) const {
  struct Attempt {
    double minSweep, mergeTol;
    bool reverse;
  };
  static constexpr Attempt kAttempts[] = {{0, 0, false},
                                          {kCleanSweep, kCleanMerge, false},
                                          {0, 0, true},
                                          {kCleanSweep, kCleanMerge, true}};
  const int before = out.length();
  bool done = false;
  for (const Attempt& a : kAttempts) {
    if (offsetAttempt(distance, out, sidePoint, sideFlag, a.minSweep, a.mergeTol, a.reverse) ==
        Qycore::eOk) {
      done = true;
      break;
    }
    // A failed attempt leaves nothing behind.
    KvCurve::DeleteFrom(out, before);
  }
  if (!done) return Qycore::eInvalidInput;
  if (keepZ) {
    const double zFirst = first != nullptr ? first->z : 0;
    const KvPolylineElevation profile(*this);
    for (int i = before; i < out.length(); ++i) {
      auto* piece = static_cast<QyDbPolyline*>(out[i]);
      for (PolylineVertexNode* v = piece->imp()->first; v != nullptr; v = v->next) {
        QyGePoint3d foot(0, 0, 0);
        v->z = profile.Foot(QyGePoint3d(v->x, v->y, 0), foot) ? profile.At(foot) : zFirst;
      }
    }
  }
  return Qycore::eOk;
}

// --- Split ---

ErrorStatus QyDbPolylineImp::getSplitCurvesAtParams(const QyArray<double>& params,
                                                    QyArray<void*>& out, bool keepZ) const {
  const CurvePtr curve(getGeCurve2d(false, 0, 0, false));
  if (!curve) return Qycore::eInvalidInput;
  std::vector<KvPolylineCurve2d*> pieces;
  if (!curve->GetSplitCurves(params, pieces)) return Qycore::eInvalidInput;

  // Per vertex parameter: the width arriving there (the previous segment's end width; for the
  // first vertex the last one's) and the width leaving (its own start width).
  std::map<double, std::pair<double, double>> widthAt;
  const double lastEnd = last != nullptr && last->hasWidths() ? last->endWidth : 0;
  double arriving = lastEnd;
  for (const PolylineVertexNode* v = first; v != nullptr; v = v->next) {
    const double key = curve->paramOf(QyGePoint2d(v->x, v->y), QyGeContext::gTol);
    const double leaving = v->hasWidths() ? v->startWidth : 0;
    widthAt.emplace(key, std::make_pair(arriving, leaving));
    arriving = v->hasWidths() ? v->endWidth : 0;
  }
  // The closing segment ends where the curve ends: without that entry a cut inside it would
  // find no width to interpolate towards and take the widths of the segment before.
  if (closed && first != nullptr) {
    QyGeInterval range;
    curve->getInterval(range);
    widthAt.emplace(range.upperBound(),
                    std::make_pair(lastEnd, first->hasWidths() ? first->startWidth : 0.0));
  }
  // The (arriving, leaving) widths at a parameter: a vertex's own, or inside a segment the
  // width interpolated between its ends. Parameters of one point computed twice may differ in
  // the last bits, so a vertex is matched within 1e-9.
  auto widthsAt = [&widthAt](double h) -> std::pair<double, double> {
    if (widthAt.empty()) return {0, 0};
    auto above = widthAt.lower_bound(h - 1e-9);
    if (above != widthAt.end() && above->first <= h + 1e-9) return above->second;
    if (above == widthAt.end()) return std::prev(above)->second;
    if (above == widthAt.begin()) return above->second;
    const auto below = std::prev(above);
    const double leaving = below->second.second;
    const double w = leaving + (above->second.first - leaving) * (h - below->first) /
                                   (above->first - below->first);
    return {w, w};
  };

  const int before = out.length();
  for (KvPolylineCurve2d* piece : pieces) {
    QyArray<QyGePoint2d> points;
    QyArray<double> bulges;
    piece->GetData(points, bulges);
    delete piece;
    const int n = points.length();
    std::vector<std::pair<double, double>> at(static_cast<size_t>(n), {0, 0});
    for (int j = 0; j < n; ++j) {
      bool ok = false;
      const double h = curve->paramOf(points[j], QyGeContext::gTol, &ok);
      if (ok) at[j] = widthsAt(h);
    }
    // A vertex starts with the width leaving its point and ends with the width arriving at
    // the next one; the last takes its leaving width for both.
    std::vector<std::pair<double, double>> widths(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j)
      widths[j] = {at[j].second, j + 1 < n ? at[j + 1].first : at[j].second};
    out.append(NewPolyline(points, bulges, &widths));
  }
  if (keepZ) {
    const KvPolylineElevation profile(*this);
    for (int i = before; i < out.length(); ++i) {
      auto* piece = static_cast<QyDbPolyline*>(out[i]);
      for (PolylineVertexNode* v = piece->imp()->first; v != nullptr; v = v->next)
        v->z = profile.At(QyGePoint3d(v->x, v->y, 0));
    }
  }
  return out.length() > before ? Qycore::eOk : Qycore::eInvalidInput;
}

ErrorStatus QyDbPolylineImp::getSplitCurvesAtPoints(const QyArray<QyGePoint3d>& points,
                                                    QyArray<void*>& out, bool keepZ) const {
  const CurvePtr curve(getGeCurve2d(false, 0, 0, false));
  if (!curve) return Qycore::eInvalidInput;
  QyArray<double> params;
  for (const QyGePoint3d& point : points) {
    const QyGePoint2d p(point.x, point.y);
    bool ok = false;
    const double t = curve->paramOf(p, QyGeContext::gTol, &ok);
    if (!ok) return Qycore::eInvalidInput;
    // The library projects any point on the curve: a point off the polyline is refused, with
    // a slack that grows with the coordinates' size for points computed elsewhere.
    const QyGePoint2d foot = curve->closestPointTo(p, QyGeContext::gTol, &ok);
    const double slack = std::max(QyGeContext::gTol.equalPoint(),
                                  1e-9 * (1 + std::max(std::fabs(p.x), std::fabs(p.y))));
    if (!ok || foot.distanceTo(p) > slack) return Qycore::eInvalidInput;
    params.append(t);
  }
  return getSplitCurvesAtParams(params, out, keepZ);
}

// --- Public offset and split ---

ErrorStatus QyDbPolyline::getOffsetCurvesExImp(double dist, QyArray<void*>& curves,
                                               QyGePoint3d sidePoint, bool keepZ) const {
  assertReadEnabled();
  // The side of each run: the direction from the polyline to the side point against the one
  // from the polyline to the nearest piece's point nearest to the side point.
  auto sameSide = [&](const QyArray<void*>& pieces, bool& found) {
    found = false;
    QyGePoint3d c = sidePoint;
    if (m_imp->getClosestPointTo(sidePoint, c, false) != Qycore::eOk) return true;
    const QyGeVector3d v = sidePoint - c;
    bool any = false;
    double nearest = 0;
    QyGeVector3d w(0, 0, 0);
    for (void* item : pieces) {
      QyGePoint3d q = sidePoint;
      if (static_cast<const QyDbCurve*>(item)->getClosestPointTo(sidePoint, q, false) !=
          Qycore::eOk)
        continue;
      const double d = sidePoint.distanceTo(q);
      if (!any || d < nearest) {
        any = true;
        nearest = d;
        w = q - c;
      }
    }
    if (!any) return true;
    found = true;
    return v.dotProduct(w) >= 0;
  };
  QyArray<void*> pieces;
  if (m_imp->getOffsetCurves(dist, pieces, sidePoint, false, keepZ) == Qycore::eOk) {
    bool found = false;
    if (sameSide(pieces, found)) {
      HandOver(pieces, curves);
      return Qycore::eOk;
    }
    DeleteAll(pieces);
    return m_imp->getOffsetCurves(dist, curves, sidePoint, true, keepZ);
  }
  if (m_imp->getOffsetCurves(dist, pieces, sidePoint, true, keepZ) != Qycore::eOk)
    return Qycore::eInvalidInput;
  bool found = false;
  if (!sameSide(pieces, found) || !found) {
    DeleteAll(pieces);
    return Qycore::eInvalidInput;
  }
  HandOver(pieces, curves);
  return Qycore::eOk;
}

ErrorStatus QyDbPolyline::getOffsetCurvesEx(double dist, QyArray<void*>& curves,
                                            QyGePoint3d sidePoint) const {
  return getOffsetCurvesEx(dist, curves, sidePoint, false);
}

ErrorStatus QyDbPolyline::getOffsetCurvesEx(double dist, QyArray<void*>& curves,
                                            QyGePoint3d sidePoint, bool keepZ) const {
  QyArray<void*> pieces;
  const ErrorStatus status = getOffsetCurvesExImp(dist, pieces, sidePoint, keepZ);
  if (status != Qycore::eOk) return status;
  if (pieces.length() <= 1) {
    HandOver(pieces, curves);
    return Qycore::eOk;
  }
  // Pieces that collapsed to about a point, relative to the polyline's size, are dropped.
  double tol = 0.001;
  QyDbExtents box;
  if (getGeomExtents(box) == Qycore::eOk) tol = box.minPoint().distanceTo(box.maxPoint()) / 500;
  const int before = curves.length();
  for (int i = 0; i < pieces.length(); ++i) {
    void* item = pieces[i];
    if (item == nullptr) continue;
    auto* polyline = QyDbPolyline::cast(static_cast<QyDbEntity*>(item));
    bool keep = (i == pieces.length() - 1 && curves.length() == before) || polyline == nullptr;
    if (!keep) {
      const PolylineVertexNode* head = polyline->imp()->first;
      if (head != nullptr && head->next != nullptr) {
        const QyGePoint3d origin(head->x, head->y, head->z);
        for (const PolylineVertexNode* v = head->next; v != nullptr && !keep; v = v->next)
          keep = QyGePoint3d(v->x, v->y, v->z).distanceTo(origin) > tol;
      }
    }
    if (keep) {
      curves.append(item);
    } else {
      delete static_cast<QyDbEntity*>(item);
    }
  }
  return curves.length() > before ? Qycore::eOk : Qycore::eInvalidInput;
}

ErrorStatus QyDbPolyline::getSplitCurves(const QyArray<double>& params,
                                         QyArray<void*>& curves) const {
  return getSplitCurves(params, curves, false);
}

ErrorStatus QyDbPolyline::getSplitCurves(const QyArray<QyGePoint3d>& points,
                                         QyArray<void*>& curves) const {
  return getSplitCurves(points, curves, false);
}

ErrorStatus QyDbPolyline::getSplitCurves(const QyArray<double>& params, QyArray<void*>& curves,
                                         bool keepZ) const {
  assertReadEnabled();
  const int before = curves.length();
  const ErrorStatus status = m_imp->getSplitCurvesAtParams(params, curves, keepZ);
  // The extended data goes onto whatever pieces were made, also when the split then failed.
  QyArray<void*> made;
  for (int i = before; i < curves.length(); ++i) made.append(curves[i]);
  KvCurve::CopyXDataTo(this, made);
  return status;
}

ErrorStatus QyDbPolyline::getSplitCurves(const QyArray<QyGePoint3d>& points, QyArray<void*>& curves,
                                         bool keepZ) const {
  assertReadEnabled();
  const int before = curves.length();
  const ErrorStatus status = m_imp->getSplitCurvesAtPoints(points, curves, keepZ);
  QyArray<void*> made;
  for (int i = before; i < curves.length(); ++i) made.append(curves[i]);
  KvCurve::CopyXDataTo(this, made);
  return status;
}
