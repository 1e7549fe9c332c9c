// Selection through a display handle: document coordinates converted to logic coordinates.
#include "kernel/display/KvDisplay.h"

#include <cmath>

#include "kernel/space/SpaceDataForGet.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/display/KvViewBase.h"
#include "kernel/view/KvViewData.h"

namespace {

// Both corners from document to logic coordinates.
void ToLogic(const KvViewData* viewData, double& x1, double& y1, double& x2, double& y2) {
  // Callers hand over their own by-value parameters, so overwriting the references changes nothing
  // outside the selecting method.
  const QyGePoint2d a = viewData->DToL(x1, y1);
  const QyGePoint2d b = viewData->DToL(x2, y2);
  x1 = a.x;
  y1 = a.y;
  x2 = b.x;
  y2 = b.y;
}

}  // namespace

// With `inDocument` false the corners are taken as logic coordinates already and go to the search
// unchanged, so the handle then needs no view data. The unnamed bool has no effect.
bool KvDisplay::GetSSGetEntity(double x1, double y1, double x2, double y2, void* handle,
                               SpaceData::GetFlag flag, bool, std::set<long long>& ids,
                               bool inDocument, bool first) {
  // The null test comes first because the later lookups all go through the handle. False therefore
  // also stands for a display that has no search space, not just for the search's own answer.
  if (handle == nullptr || TraitsSearchSpace(handle) == nullptr) return false;
  if (inDocument) {
    if (ViewData(handle) == nullptr) return false;
    ToLogic(ViewData(handle), x1, y1, x2, y2);
  }
  return TraitsSearchSpace(handle)->Get(x1, y1, x2, y2, flag, ids, first);
}

SpaceDataForGet* KvDisplay::GetFastSelectData(double x1, double y1, double x2, double y2,
                                              void* handle, SpaceData::GetFlag flag, bool) {
  if (handle == nullptr || TraitsSearchSpace(handle) == nullptr || ViewData(handle) == nullptr)
    return nullptr;
  // Conversion must happen exactly once and before the search, which compares in logic
  // coordinates.
  ToLogic(ViewData(handle), x1, y1, x2, y2);
  return TraitsSearchSpace(handle)->Get(x1, y1, x2, y2, flag, false);
}

bool KvDisplay::GetFastSelectUnits(double x1, double y1, double x2, double y2, void* handle,
                                   SpaceData::GetFlag flag,
                                   std::vector<SpaceData::stuGraphUnit*>& units) {
  if (handle == nullptr || TraitsSearchSpace(handle) == nullptr || ViewData(handle) == nullptr)
    return false;
  ToLogic(ViewData(handle), x1, y1, x2, y2);
  return TraitsSearchSpace(handle)->Get(x1, y1, x2, y2, flag, units);
}

bool KvDisplay::GetFastSelectIds(double x1, double y1, double x2, double y2, void* handle,
                                 SpaceData::GetFlag flag, std::vector<int64_t>& ids) {
  if (handle == nullptr || TraitsSearchSpace(handle) == nullptr || ViewData(handle) == nullptr)
    return false;
  ToLogic(ViewData(handle), x1, y1, x2, y2);
  return TraitsSearchSpace(handle)->GetIds(x1, y1, x2, y2, flag, ids);
}

// Returns null both when the display cannot be searched and when GetSubEntity reports failure, so
// a caller has to test the result before walking it.
SpaceDataForGet* KvDisplay::GetFastSelectDataSubEntity(double x1, double y1, double x2, double y2,
                                                       void* handle, SpaceData::GetFlag flag,
                                                       bool) {
  if (handle == nullptr || TraitsSearchSpace(handle) == nullptr || ViewData(handle) == nullptr)
    return nullptr;
  ToLogic(ViewData(handle), x1, y1, x2, y2);
  std::vector<SpaceData::stuGraphUnit*> units;
  // The units found are then linked through their own `resultNext`: A, B, C becomes A to B to C to
  // null. Ending with null matters, since a link left by an earlier query would otherwise lengthen
  // the result.
  if (!TraitsSearchSpace(handle)->GetSubEntity(x1, y1, x2, y2, flag, units)) return nullptr;
  // The cursor walks them in the order found.
  for (size_t i = 0; i < units.size(); ++i)
    units[i]->resultNext = i + 1 < units.size() ? units[i + 1] : nullptr;
  // The links live in the units and not in the cursor, so another query that relinks the same
  // units changes what this cursor walks.
  return new SpaceDataForGet(TraitsSearchSpace(handle), units.front());
}

bool KvDisplay::GetFastSelectDataForFastExitWhenMessage(
    double x1, double y1, double x2, double y2, void* handle, SpaceData::GetFlag flag,
    const std::function<bool()>& isStop, const std::function<void(long long)>& onFound) {
  if (handle == nullptr || TraitsSearchSpace(handle) == nullptr || ViewData(handle) == nullptr)
    return false;
  ToLogic(ViewData(handle), x1, y1, x2, y2);
  return TraitsSearchSpace(handle)->GetForFastExitWhenMessage(x1, y1, x2, y2, flag, 0.0, isStop,
                                                              onFound);
}

// Turns a point into a square box around it and leaves the search to
// GetFastSelectDataForFastExitWhenMessage, which also makes the search space test absent here. A
// radius of zero or less asks for the default taken from the cursor.
bool KvDisplay::GetDataFromPointForFastExitWhenMessage(
    double x, double y, void* handle, const std::function<bool()>& isStop,
    const std::function<void(long long)>& onFound, double radius) {
  if (handle == nullptr || ViewData(handle) == nullptr) return false;
  if (radius <= 0.0) {
    // 0.6 times half the cursor rectangle, from view units to document units.
    const float half = GetCursorRectWidth(TraitsView(handle)) / 2.0f;
    const double length = static_cast<double>(half) * 0.6;
    const KvViewData* viewData = ViewData(handle);
    // Two points are converted and their distance taken, so an offset that the conversions add to
    // both cancels out. For a cursor width of 10, half is 5 and the length 3; at 2 document units
    // per view unit the radius becomes 6.
    const QyGePoint3d origin = viewData->LToD(viewData->VToL(QyGePoint3d(0.0, 0.0, 0.0)));
    const QyGePoint3d end = viewData->LToD(viewData->VToL(QyGePoint3d(length, 0.0, 0.0)));
    radius = origin.distanceTo(end);
  }
  // The corners stay in document coordinates because the callee converts them itself. Point (100,
  // 50) with radius 6 gives the box (94, 44) to (106, 56).
  return GetFastSelectDataForFastExitWhenMessage(x - radius, y - radius, x + radius, y + radius,
                                                 handle, SpaceData::kGetCross, isStop, onFound);
}
