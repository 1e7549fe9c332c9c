#include "plugins/sampleapp/KvRegionQueries.h"

#include <cstdint>

#include "cadapi/global/KvGlobalSelection.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"
#include "platform/win/Debug.h"
#include "plugins/sampleapp/KvNearbySearch.h"
#include "plugins/sampleapp/KvRegionFields.h"
#include "plugins/sampleapp/KvRegionMarks.h"
#include "plugins/sampleapp/KvSelectionIds.h"

namespace sampleapp {
namespace {

// Region marks: texts with outline data.
struct MarkFilter {
  MarkFilter()
      : list(Kv::qyutBuildList(KvRb::kString2, _T("TEXT"), -3, 1001, kRegionOutlineApp, 0)) {}
  ~MarkFilter() { Kv::qyutRelRb(list); }
  MarkFilter(const MarkFilter&) = delete;
  MarkFilter& operator=(const MarkFilter&) = delete;
  resbuf* list;
};

bool PointOf(KvRegionFields& fields, QyGePoint3d& point) {
  double x = 0, y = 0;
  if (!fields.Real(0, x) || !fields.Real(1, y)) return false;
  point.set(x, y, 0);
  return true;
}

// The number of the first of the candidates that is a mark.
bool FirstNumber(const QyArray<QyDbObjectId>& candidates, int32_t& number) {
  for (int32_t i = 0; i < candidates.length(); ++i) {
    QyDbObjectPointer<QyDbText> text(candidates[i], QyDb::kForRead);
    if (text.openStatus() == Qycore::eOk && RegionNumberOf(text.object(), number)) return true;
  }
  return false;
}

// The mark of the number field: false when the field is missing or no mark has the number.
bool MarkOfField(KvRegionFields& fields, QyDbObjectId& mark) {
  int32_t number = 0;
  if (!fields.Int(0, number)) return false;
  const auto marks = CollectRegionMarks();
  const auto found = marks.find(number);
  if (found == marks.end()) return false;
  mark = found->second;
  return true;
}

}  // namespace

bool GetNumberFunction(const KvResbuf* input, KvResbuf* output) {
  KvRegionFields fields(input);
  QyGePoint3d point;
  if (!PointOf(fields, point)) return false;
  double at[3] = {point.x, point.y, point.z};
  KplDbgUtils::wcsToUcs(at);
  const MarkFilter filter;
  int32_t set[2] = {0, 0};
  if (Kv::qyedSSGet(_T("_POINT"), at, nullptr, filter.list, set) != KvRb::kNormal) return false;
  QyArray<QyDbObjectId> picked;
  for (const QyDbObjectId& id : TakeSelection(set)) picked.append(id);
  int32_t number = 0;
  if (!FirstNumber(picked, number)) return false;
  if (output != nullptr) output->AddLong(number);
  return true;
}

bool GetNumber2Function(const KvResbuf* input, KvResbuf* output) {
  KvRegionFields fields(input);
  QyGePoint3d point;
  if (!PointOf(fields, point)) return false;
  const MarkFilter filter;
  QyArray<QyDbObjectId> nearest;
  int32_t number = 0;
  if (!FindEntitiesNearPoint(point, filter.list, 4.0, nearest) || !FirstNumber(nearest, number))
    return false;
  if (output != nullptr) output->AddLong(number);
  return true;
}

bool GetCoordInfoFunction(const KvResbuf* input, KvResbuf* output) {
  CString layerName;
  if (input == nullptr || !input->AtString(0, layerName)) return false;
  const QyDbObjectId layer = FindLayer(layerName.GetString());
  if (layer.isNull()) return true;  // no such layer: no regions, and none is made
  for (const auto& [number, id] : CollectRegionMarks(layer)) {
    QyDbObjectPointer<QyDbText> mark(id, QyDb::kForRead);
    if (mark.openStatus() != Qycore::eOk) continue;
    const QyArray<QyGePoint3d> points = RegionOutlineOf(mark.object());
    CString trace;
    trace.Format(_T("CoordData:%d;"), number);
    if (output != nullptr) {
      output->AddLong(number);
      output->AddLong(points.length());
    }
    for (int32_t i = 0; i < points.length(); ++i) {
      if (output != nullptr) {
        output->AddDouble(points[i].x);
        output->AddDouble(points[i].y);
      }
      CString corner;
      corner.Format(_T("%lf,%lf;"), points[i].x, points[i].y);
      trace += corner;
    }
    OutputDebugStringW(trace.GetString());
  }
  return true;
}

bool FlashRegionFunction(const KvResbuf* input, KvResbuf*) {
  KvRegionFields fields(input);
  QyDbObjectId markId;
  int32_t flag = 0;
  if (!MarkOfField(fields, markId) || !fields.Int(1, flag)) return false;
  QyDbObjectId fill;
  {
    QyDbObjectPointer<QyDbText> mark(markId, QyDb::kForRead);
    if (mark.openStatus() != Qycore::eOk) return false;
    fill = RegionFillOf(mark.object());
  }
  if (fill.isNull()) return true;  // only a filled region is shown flashing
  if (flag == 1) {
    KvDraw::TwinkeEnt(fill, -1);
    KvDraw::TwinkeEnt(markId, -1);
  } else {
    KvDraw::StopTwinkeEnt(fill);
    KvDraw::StopTwinkeEnt(markId);
  }
  return true;
}

bool ZoomRegionFunction(const KvResbuf* input, KvResbuf*) {
  KvRegionFields fields(input);
  QyDbObjectId markId;
  if (!MarkOfField(fields, markId)) return false;
  QyDbExtents box;
  {
    QyDbObjectPointer<QyDbText> mark(markId, QyDb::kForRead);
    if (mark.openStatus() != Qycore::eOk) return false;
    if (mark->getGeomExtents(box) != Qycore::eOk) return true;
  }
  const QyGePoint3d low = box.minPoint(), high = box.maxPoint();
  (void)Kv::ZoomW(low.x - 15, low.y - 15, high.x + 15, high.y + 15, nullptr);
  return true;
}

}  // namespace sampleapp
