/*
 * Clips a list of entities to a window in two passes over the same ids: block references first,
 * then curves and the rest, so results from references come first. Curves are cut where they meet
 * a rectangle polyline, and the middle of a piece decides whether it stays; other entities are
 * judged by their extents box. Everything lands in one result vector that mixes database entities
 * left open with new objects, so each path must either append an entity or close or delete it.
 */
#include "plugins/common/KvWindowClip.h"

#include <cmath>
#include <exception>
#include <map>
#include <memory>

#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/entities/QyDbXline.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "geometry/api/QyGePlane.h"

namespace {

const wchar_t kMeterText[] = L"正在剪切实体...";

// Strict on all four sides: a point on the border counts as outside, so a line running along x =
// min.x has its middle on the border and gives nothing.
bool Inside(const QyGePoint3d& p, const QyGePoint3d& min, const QyGePoint3d& max) {
  return min.x < p.x && p.x < max.x && min.y < p.y && p.y < max.y;
}

// A box that touches the border is not inside; no box (extents that fail) neither.
bool BoxInside(const QyDbEntity* entity, const QyGePoint3d& min, const QyGePoint3d& max) {
  QyDbExtents box;
  if (entity->getGeomExtents(box) != Qycore::eOk) return false;
  return min.x < box.minPoint().x && min.y < box.minPoint().y && box.maxPoint().x < max.x &&
         box.maxPoint().y < max.y;
}

// The point at the mean of the start and end parameters lies strictly inside.
bool MiddleInside(const QyDbCurve* curve, const QyGePoint3d& min, const QyGePoint3d& max) {
  double start = 0, end = 0;
  QyGePoint3d middle;
  if (curve->getStartParam(start) != Qycore::eOk || curve->getEndParam(end) != Qycore::eOk)
    return false;
  if (curve->getPointAtParam((start + end) / 2, middle) != Qycore::eOk) return false;
  return Inside(middle, min, max);
}

void TakeLook(QyDbEntity* piece, const QyDbCurve* from) {
  piece->setLayer(from->layerId());
  piece->setColor(from->color());
  piece->setLinetype(from->linetypeId());
}

// A polyline through the spline's samples at chord tolerance 1, with its look; null when the
// spline gives no sample.
std::unique_ptr<QyDbPolyline> SplineAsPolyline(const QyDbCurve* spline) {
  QyArray<QyGePoint3d> points;
  QyArray<double> params;
  if (spline->QYDB_CURVE_SAMPLES(1.0, points, params) != Qycore::eOk || points.length() == 0)
    return nullptr;
  auto polyline = std::make_unique<QyDbPolyline>();
  // Inserting at numVerts() appends, which keeps the samples in curve order. The bulge of 0 makes
  // straight segments, and the samples' z is dropped.
  for (int32_t i = 0; i < points.length(); ++i)
    polyline->addVertexAt(polyline->numVerts(), QyGePoint2d(points[i].x, points[i].y), 0, -1, -1);
  polyline->setColor(spline->color(), true);
  polyline->setLayer(spline->layerId(), true);
  polyline->setLinetype(spline->linetypeId(), true);
  polyline->setLinetypeScale(spline->linetypeScale(), true);
  return polyline;
}

// A sliver left where a split parameter lands a rounding error away from a curve's own end: its
// midpoint may fall inside although it shows nothing.
bool Sliver(const QyDbCurve* piece) {
  double start = 0, end = 0, from = 0, to = 0;
  if (piece->getStartParam(start) != Qycore::eOk || piece->getEndParam(end) != Qycore::eOk ||
      piece->getDistAtParam(start, from) != Qycore::eOk ||
      piece->getDistAtParam(end, to) != Qycore::eOk)
    return false;
  // Compares length along the curve, not the distance between the ends, so a closed piece whose
  // ends coincide is no sliver. When a query fails the answer is false and the middle test
  // decides.
  return std::fabs(to - from) <= 1e-9;
}

// Takes over the pieces: one that stays passes to `result`, any other is deleted here. The curve
// was cut at its crossings, so one point can speak for a whole piece: a line from x = 50 to 150
// cut at 100 has middles at 75 and 125, and with a window up to 100 the first stays. The xline
// test comes first, so no length or middle is asked of such a piece.
void KeepPieces(QyArray<void*>& pieces, const QyDbCurve* curve, const QyGePoint3d& min,
                const QyGePoint3d& max, std::vector<QyDbEntity*>& result) {
  for (int32_t i = 0; i < pieces.length(); ++i) {
    QyRxObject* object = static_cast<QyRxObject*>(pieces[i]);
    if (object == nullptr) continue;
    QyDbCurve* piece = QyDbCurve::cast(object);
    if (piece == nullptr || piece->isKindOf(QyDbXline::desc()) || Sliver(piece) ||
        !MiddleInside(piece, min, max)) {
      delete object;
      continue;
    }
    TakeLook(piece, curve);
    result.push_back(piece);
  }
}

// Opens the id for read as a block reference; null (closed again) when it is none.
QyDbBlockReference* OpenReference(const QyDbObjectId& id) {
  // A reference that is returned is still open for read, and the caller must close it or pass it
  // on in the result.
  QyDbEntity* entity = nullptr;
  if (Kv::qydbOpenAcDbEntity(entity, id, QyDb::kForRead) != Qycore::eOk || entity == nullptr)
    return nullptr;
  if (QyDbBlockReference* reference = QyDbBlockReference::cast(entity)) return reference;
  entity->close();
  return nullptr;
}

// A reference inside is kept whole; one that is not is exploded one level and its parts
// clipped as new entities.
void ClipReference(QyDbBlockReference* reference, const QyDbPolyline* rectangle,
                   const QyGePoint3d& min, const QyGePoint3d& max,
                   std::vector<QyDbEntity*>& result) {
  // Appended without closing: the open reference now belongs to whoever receives the result.
  if (BoxInside(reference, min, max)) {
    result.push_back(reference);
    return;
  }
  QyArray<void*> parts;
  (void)reference->explode(parts);
  // The parts are objects of their own, so the reference can be closed before they are clipped.
  reference->close();
  for (int32_t i = 0; i < parts.length(); ++i) {
    QyDbEntity* part =
        parts[i] != nullptr ? QyDbEntity::cast(static_cast<QyRxObject*>(parts[i])) : nullptr;
    if (part == nullptr) {
      delete static_cast<QyRxObject*>(parts[i]);
    } else if (QyDbCurve* curve = QyDbCurve::cast(part)) {
      // Clipping appends clones or cut pieces, not this curve, so the exploded original is deleted
      // afterwards.
      KvWindowClip::ClipCurveToWindow(rectangle, curve, min, max, result);
      delete curve;
    } else if (BoxInside(part, min, max)) {
      // A nested block reference also ends here: it is kept whole if its box is inside and
      // otherwise deleted, not exploded again.
      result.push_back(part);
    } else {
      delete part;
    }
  }
}

void ClipOther(const QyDbObjectId& id, const QyDbPolyline* rectangle, const QyGePoint3d& min,
               const QyGePoint3d& max, std::vector<QyDbEntity*>& result) {
  QyDbEntity* entity = nullptr;
  if (Kv::qydbOpenAcDbEntity(entity, id, QyDb::kForRead) != Qycore::eOk || entity == nullptr)
    return;
  if (const QyDbCurve* curve = QyDbCurve::cast(entity)) {
    KvWindowClip::ClipCurveToWindow(rectangle, curve, min, max, result);
    // The result holds new curves even when this one lies wholly inside, so the original can be
    // closed.
    entity->close();
  } else if (QyDbBlockReference::cast(entity) == nullptr && BoxInside(entity, min, max)) {
    // References are left out because the first pass has dealt with them; taking them here would
    // add those inside a second time. The entity stays open for the caller.
    result.push_back(entity);
  } else {
    entity->close();
  }
}

void ClipAll(const QyDbObjectIdArray& ids, const QyDbPolyline* rectangle, const QyGePoint3d& min,
             const QyGePoint3d& max, std::vector<QyDbEntity*>& result) {
  const int32_t n = ids.length();
  Kv::qyedSetStatusBarProgressMeter(kMeterText, n);
  for (int32_t i = 0; i < n; ++i) {
    QyDbBlockReference* reference = OpenReference(ids[i]);
    if (reference == nullptr) continue;
    Kv::qyedSetStatusBarProgressMeterPos(i);
    ClipReference(reference, rectangle, min, max, result);
  }
  Kv::qyedSetStatusBarProgressMeter(kMeterText, 100);
  // The meter now runs to 100, one position every `step` ids: 1000 ids give a step of 10. Below
  // 100 ids the step is 0, which the counter, starting at 1, does not meet, so the position stays
  // put.
  const int32_t step = n / 100;
  int32_t counter = 0, position = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (++counter == step) {
      counter = 0;
      Kv::qyedSetStatusBarProgressMeterPos(++position);
    }
    ClipOther(ids[i], rectangle, min, max, result);
  }
}

}  // namespace

namespace KvWindowClip {

// The caller owns the rectangle. Four vertices give the left, top and right sides; closing it adds
// the bottom one, without which crossings at min.y would be missed.
QyDbPolyline* MakeWindowRectangle(const QyGePoint3d& min, const QyGePoint3d& max) {
  auto* rectangle = new QyDbPolyline();
  const QyGePoint3d corners[] = {QyGePoint3d(min.x, min.y, 0), QyGePoint3d(min.x, max.y, 0),
                                 QyGePoint3d(max.x, max.y, 0), QyGePoint3d(max.x, min.y, 0)};
  for (unsigned int i = 0; i < 4; ++i)
    rectangle->addVertexAt(i, corners[i].convert2d(QyGePlane::kXYPlane), 0, -1, -1);
  rectangle->setClosed(true);
  return rectangle;
}

void ClipCurveToWindow(const QyDbPolyline* rectangle, const QyDbCurve* curve,
                       const QyGePoint3d& min, const QyGePoint3d& max,
                       std::vector<QyDbEntity*>& result) {
  // Must outlive the rest of the function, since `curve` points into it once a spline has been
  // replaced.
  std::unique_ptr<QyDbPolyline> fromSpline;
  if (curve->isKindOf(QyDbSpline::desc())) {
    fromSpline = SplineAsPolyline(curve);
    if (fromSpline == nullptr) return;
    curve = fromSpline.get();
  }
  QyArray<QyGePoint3d> points;
  curve->intersectWith(rectangle, QyDb::kOnBothOperands, points, 0, 0, 15);
  if (points.length() == 0) {
    // Without a crossing the curve lies on one side of the border, so its middle decides for all
    // of it. A clone is appended because the curve remains the caller's.
    if (!MiddleInside(curve, min, max)) return;
    QyRxObject* copy = curve->clone();
    QyDbEntity* entity = copy != nullptr ? QyDbEntity::cast(copy) : nullptr;
    if (entity == nullptr) {
      delete copy;
      return;
    }
    TakeLook(entity, curve);
    result.push_back(entity);
    return;
  }
  // Parameters that agree to four decimals split the curve once: the first one stays.
  std::map<int32_t, double> params;
  for (int32_t i = 0; i < points.length(); ++i) {
    double param = 0;
    if (curve->getParamAtPoint(points[i], param) != Qycore::eOk) continue;
    // Parameters 50.00001 and 50.00004 both give key 500000, so a crossing reported twice, as at a
    // corner, makes one cut. The range test comes before the cast because converting a double that
    // does not fit int32_t is undefined.
    const double key = std::trunc(param * 10000);
    if (!std::isfinite(key) || std::fabs(key) > 2147483647.0) continue;
    params.emplace(static_cast<int32_t>(key), param);
  }
  if (params.empty()) return;
  QyArray<double> at;
  // The map is ordered by key, so the cuts go to getSplitCurves in ascending order, whatever order
  // the intersections came in.
  for (const auto& entry : params) at.append(entry.second);
  QyArray<void*> pieces;
  if (curve->getSplitCurves(at, pieces) != Qycore::eOk) return;
  KeepPieces(pieces, curve, min, max, result);
}

void ClipEntitiesToWindow(QyDbObjectIdArray ids, const QyGePoint3d& min, const QyGePoint3d& max,
                          std::vector<QyDbEntity*>& result) {
  std::unique_ptr<QyDbPolyline> rectangle(MakeWindowRectangle(min, max));
  try {
    ClipAll(ids, rectangle.get(), min, max, result);
  } catch (const std::exception&) {
    // What was collected stays for the caller.
    Kv::qyutPrintf(_T("未知错误！"));
  }
  // Placed after the try block so that the status bar comes back after an exception too.
  Kv::qyedRestoreStatusBar();
}

}  // namespace KvWindowClip
