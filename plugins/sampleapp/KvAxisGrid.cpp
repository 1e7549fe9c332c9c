/*
 * Cuts the axis curves of the current space into spans and finds the origin crossing of a grid.
 * For the spans, each axis is split where the other curves of its layer cross it, and a second
 * pass adds the texts and column flags to the finished list. For the origin, the layer's curves
 * are taken from the current space or, when it has none, from inside a block, together with the
 * transform that brings block coordinates into the drawing. Both paths find their entities through
 * filtered selections, and ordered maps put crossings and candidates in order.
 */
#include "plugins/sampleapp/KvAxisGrid.h"

#include <cmath>
#include <map>
#include <memory>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "plugins/common/KvCallerIds.h"
#include "plugins/sampleapp/CAixsSearch.h"
#include "plugins/sampleapp/KvAxisGeometry.h"
#include "plugins/sampleapp/KvWorkingDatabase.h"

namespace sampleapp {
namespace {

// Owns a filter chain and frees it at the end of the scope, on early returns too. Copying is
// barred because two owners would free the same chain twice.
struct Filter {
  explicit Filter(resbuf* chain) : chain(chain) {}
  ~Filter() { Kv::qyutRelRb(chain); }
  Filter(const Filter&) = delete;
  Filter& operator=(const Filter&) = delete;
  resbuf* chain;
};

// Crossings closer than this along an axis make no new span.
constexpr double kShortestSpan = 700;
// Largest distance, itself excluded, from a span's end to the centre of a column's extents.
constexpr double kPillarReach = 500;

AxisSpan Span(const QyGePoint3d& start, const QyGePoint3d& end) {
  AxisSpan span;
  span.start = start;
  span.end = end;
  return span;
}

// Appends the spans of one axis, from its start to its end. The filter is the one that selected
// the axes, so the box search also returns the axis itself, which has to be skipped. An axis that
// does not open adds nothing.
void SplitAxisAtCrossings(const QyDbObjectId& axisId, std::vector<AxisSpan>& spans,
                          const resbuf* filter) {
  QyDbObjectPointer<QyDbCurve> axis(axisId, QyDb::kForRead);
  if (axis.openStatus() != Qycore::eOk) return;
  QyGePoint3d s, e;
  axis->getStartPoint(s);
  axis->getEndPoint(e);
  QyGePoint3d low, high;
  SpanSearchBox(s, e, low, high);
  QyArray<QyDbObjectId> ids;
  SelectIds(&low, &high, filter, ids);
  // Keyed by the parameter on the axis, which sorts the crossings from start to end whatever order
  // the selection gave. Several curves crossing at exactly the same parameter leave one entry.
  std::map<double, QyGePoint3d> crossings;
  for (int32_t i = 0; i < ids.length(); ++i) {
    if (ids[i] == axisId) continue;
    QyDbObjectPointer<QyDbCurve> other(ids[i], QyDb::kForRead);
    if (other.openStatus() != Qycore::eOk) continue;
    QyArray<QyGePoint3d> points;
    if (axis->intersectWith(other.object(), QyDb::kOnBothOperands, points, 0, 0, 0) != Qycore::eOk)
      continue;
    for (int32_t k = 0; k < points.length(); ++k) {
      double parameter = 0;
      if (axis->getParamAtPoint(points[k], parameter) == Qycore::eOk)
        crossings.emplace(parameter, points[k]);
    }
  }
  QyGePoint3d previous = s;
  for (const auto& [parameter, point] : crossings) {
    // Measured from the last crossing kept, not from the last one seen. On a straight axis of 8000
    // with crossings at 500, 3000, 3600 and 6000, those at 500 and 3600 are dropped, and the spans
    // are 0 to 3000, 3000 to 6000 and 6000 to 8000.
    if (point.distanceTo(previous) <= kShortestSpan) continue;
    spans.push_back(Span(previous, point));
    previous = point;
  }
  // The rest is added without a length test, so an axis with no crossings still gives one span,
  // its whole length.
  spans.push_back(Span(previous, e));
}

// The box reaches about 707 to each side and so covers the whole circle of 500 in plan. A crossing
// selection also returns outlines that merely touch the box, hence the second test on the centre
// of the extents.
bool HasPillarNear(const QyGePoint3d& point, const resbuf* filter) {
  QyGePoint3d low, high;
  TurnedSquare(point, 1000, low, high);
  QyArray<QyDbObjectId> ids;
  SelectIds(&low, &high, filter, ids);
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbCurve> curve(ids[i], QyDb::kForRead);
    QyGePoint3d centre;
    if (curve.openStatus() == Qycore::eOk && ExtentsCentre(curve.object(), centre) &&
        centre.distanceTo(point) < kPillarReach)
      return true;
  }
  return false;
}

// The curves of the layer inside one block record, in record order; their count alone when
// `ids` is null.
int CurvesOfLayer(const QyDbObjectId& recordId, const QyDbObjectId& layerId,
                  std::vector<QyDbObjectId>* ids) {
  QyDbObjectPointer<QyDbBlockTableRecord> record(recordId, QyDb::kForRead);
  QyDbBlockTableRecordIterator* iterator = nullptr;
  if (record.openStatus() != Qycore::eOk ||
      record->newIterator(iterator, true, true) != Qycore::eOk)
    return 0;
  // The iterator comes back as a raw pointer that this function must delete; the owner does so on
  // return.
  std::unique_ptr<QyDbBlockTableRecordIterator> owner(iterator);
  int count = 0;
  for (; !iterator->done(); iterator->step(true, true)) {
    QyDbObjectId id;
    if (iterator->getEntityId(id) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbCurve> curve(id, QyDb::kForRead);
    // Entities that are not curves fail to open here and are left out of the count.
    if (curve.openStatus() != Qycore::eOk || curve->layerId() != layerId) continue;
    ++count;
    if (ids != nullptr) ids->push_back(id);
  }
  return count;
}

// Counts the layer's curves per block record. Records without such a curve are left out, so
// finding a record in the map already tells that it holds some.
std::map<QyDbObjectId, int> RecordsWithLayerCurves(QyDbDatabase* database,
                                                   const QyDbObjectId& layerId) {
  std::map<QyDbObjectId, int> records;
  QyDbObjectPointer<QyDbBlockTable> table(database->blockTableId(), QyDb::kForRead);
  QyDbBlockTableIterator* iterator = nullptr;
  if (table.openStatus() != Qycore::eOk || table->newIterator(iterator) != Qycore::eOk)
    return records;
  std::unique_ptr<QyDbBlockTableIterator> owner(iterator);
  for (; !iterator->done(); iterator->step()) {
    QyDbObjectId id;
    if (iterator->getRecordId(id) != Qycore::eOk) continue;
    const int count = CurvesOfLayer(id, layerId, nullptr);
    if (count > 0) records.emplace(id, count);
  }
  return records;
}

// Looks in the current space first and in blocks only when nothing there lies on the layer. Ids
// taken from a block refer to geometry in the block's own coordinates, so the caller has to apply
// the transform to whatever it computes from them; for the current space it is the identity. Ids
// from the current space may be of any entity type, and the caller skips those that do not open as
// curves.
bool CollectLayerCurves(const CString& layer, std::vector<QyDbObjectId>& ids,
                        QyGeMatrix3d& transform) {
  transform = QyGeMatrix3d::kIdentity;
  QyArray<QyDbObjectId> selected;
  const Filter byLayer(Kv::qyutBuildList(8, layer.GetString(), 0));
  SelectIds(nullptr, nullptr, byLayer.chain, selected);
  if (selected.length() > 0) {
    for (int32_t i = 0; i < selected.length(); ++i) ids.push_back(selected[i]);
    return true;
  }
  QyDbDatabase* database = WorkingDatabase();
  if (database == nullptr) return false;
  QyDbObjectId layerId;
  {
    QyDbObjectPointer<QyDbLayerTable> layers(database->layerTableId(), QyDb::kForRead);
    if (layers.openStatus() != Qycore::eOk ||
        layers->getAt(layer.GetString(), layerId) != Qycore::eOk)
      return false;
  }
  const std::map<QyDbObjectId, int> records = RecordsWithLayerCurves(database, layerId);
  if (records.empty()) return false;
  const Filter inserts(Kv::qyutBuildList(KvRb::kString2, _T("INSERT"), 0));
  QyArray<QyDbObjectId> references;
  SelectIds(nullptr, nullptr, inserts.chain, references);
  // Sorted by curve count, so the last entry is the reference whose block holds the most curves of
  // the layer. Equal counts keep the first reference met: with blocks of 4, 12 and 12 curves the
  // first of the two twelves is chosen.
  std::map<int, QyDbObjectId> byCount;
  for (int32_t i = 0; i < references.length(); ++i) {
    QyDbObjectPointer<QyDbBlockReference> reference(references[i], QyDb::kForRead);
    if (reference.openStatus() != Qycore::eOk) continue;
    const auto found = records.find(reference->blockTableRecord());
    if (found != records.end()) byCount.emplace(found->second, references[i]);
  }
  if (byCount.empty()) return false;
  QyDbObjectPointer<QyDbBlockReference> chosen(byCount.rbegin()->second, QyDb::kForRead);
  if (chosen.openStatus() != Qycore::eOk) return false;
  transform = chosen->blockTransform();
  CurvesOfLayer(chosen->blockTableRecord(), layerId, &ids);
  return !ids.empty();
}

}  // namespace

// The filters live to the end of the function because the raw chains are lent to the searches in
// both loops. An axis layer without entities gives an empty list.
std::vector<AxisSpan> FindAxisSegments() {
  std::vector<AxisSpan> spans;
  const Filter axes(Kv::qyutBuildList(8, _T("轴网"), 0));
  const Filter texts(Kv::qyutBuildList(KvRb::kString2, _T("TEXT"), 0));
  const Filter pillars(Kv::qyutBuildList(KvRb::kString2, _T("*POLYLINE"), 8, _T("柱线"), 0));
  QyArray<QyDbObjectId> ids;
  SelectIds(nullptr, nullptr, axes.chain, ids);
  for (int32_t i = 0; i < ids.length(); ++i) SplitAxisAtCrossings(ids[i], spans, axes.chain);
  CAixsSearch search;
  for (AxisSpan& span : spans) {
    search.findMidText(span.start, span.end, texts.chain, span.midText);
    search.findEndText(span.end, span.start, texts.chain, span.leftText, true);
    search.findEndText(span.end, span.start, texts.chain, span.rightText, false);
    // The flags follow the left and right end as seen in the drawing, not the direction in which
    // the axis was drawn.
    span.leftPillar = HasPillarNear(LeftEnd(span.start, span.end), pillars.chain);
    span.rightPillar = HasPillarNear(RightEnd(span.start, span.end), pillars.chain);
  }
  return spans;
}

// Adds seven values per span in a fixed order, so a reader can step through the list by sevens.
// The spans are printed even without an output list, and finding none still counts as success.
bool FindAixsFunction(const KvResbuf* /*input*/, KvResbuf* output) {
  for (const AxisSpan& span : FindAxisSegments()) {
    if (output != nullptr) {
      output->AddPoint(span.start);
      output->AddPoint(span.end);
      output->AddString(span.leftText.GetString());
      output->AddString(span.rightText.GetString());
      output->AddString(span.midText.GetString());
      output->AddLong(span.leftPillar ? 1 : 0);
      output->AddLong(span.rightPillar ? 1 : 0);
    }
    Kv::qyutPrintf(
        _T("\n ")
        _T("(%lf,%lf),(%lf,%lf),LeftText:%s,RightText:%s,MidText:%s,LeftPillar:%s,RightPillar:%s"),
        span.start.x, span.start.y, span.end.x, span.end.y, span.leftText.GetString(),
        span.rightText.GetString(), span.midText.GetString(), span.leftPillar ? _T("Y") : _T("N"),
        span.rightPillar ? _T("Y") : _T("N"));
  }
  return true;
}

// Works in the coordinates of the collected curves and moves just the final point into the
// drawing. It fails when the layer is not given, has no curves, or its curves do not cross.
bool Axis1AFunction(const KvResbuf* input, KvResbuf* output) {
  CString layer;
  if (input == nullptr || !input->AtString(0, layer)) return false;
  std::vector<QyDbObjectId> ids;
  QyGeMatrix3d transform;
  if (!CollectLayerCurves(layer, ids, transform)) return false;
  QyArray<QyGePoint3d> points;
  for (size_t i = 0; i < ids.size(); ++i) {
    QyDbObjectPointer<QyDbCurve> first(ids[i], QyDb::kForRead);
    if (first.openStatus() != Qycore::eOk) continue;
    // Starting after i tests each pair once and keeps a curve from being crossed with itself.
    for (size_t j = i + 1; j < ids.size(); ++j) {
      QyDbObjectPointer<QyDbCurve> second(ids[j], QyDb::kForRead);
      if (second.openStatus() != Qycore::eOk) continue;
      QyArray<QyGePoint3d> found;
      if (first->intersectWith(second.object(), QyDb::kOnBothOperands, found, 0, 0, 0) !=
          Qycore::eOk)
        continue;
      for (int32_t k = 0; k < found.length(); ++k) points.append(found[k]);
    }
  }
  if (points.length() == 0) return false;
  double lowX = points[0].x, lowY = points[0].y;
  for (int32_t k = 1; k < points.length(); ++k)
    lowX = std::fmin(lowX, points[k].x), lowY = std::fmin(lowY, points[k].y);
  // The corner combines the lowest x and the lowest y, which may come from different crossings, so
  // it need not be a crossing itself. With (0,100), (6000,0) and (6000,100) it is (0,0), and
  // (0,100) is chosen at distance 100.
  const QyGePoint3d corner(lowX, lowY, 0);
  NearestMap<QyGePoint3d> nearest;
  for (int32_t k = 0; k < points.length(); ++k) {
    // Heights are dropped so that crossings compare by their distance in plan.
    const QyGePoint3d flat(points[k].x, points[k].y, 0);
    nearest.emplace(flat.distanceTo(corner), flat);
  }
  QyGePoint3d origin = nearest.begin()->second;
  // Done last: choosing the corner after the transform could pick another crossing when the block
  // is inserted rotated or mirrored.
  origin.transformBy(transform);
  if (output != nullptr) output->AddPoint(origin);
  return true;
}

}  // namespace sampleapp
