#include "cadapi/editor/KvSSGet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/CKvLogicTree.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvSelectionSet.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceData.h"
#include "kernel/view/KvViewData.h"

namespace {
// The entities whose drawing crosses or touches the world rectangle, one unit id each, as the
// kernel's crossing query finds them. The kernel's cheap box query narrows the search; a
// segment whose box lies inside the rectangle is taken at once, and only the units that reach
// over its border get the kernel's full crossing test.
void CrossingUnitIds(double x1, double y1, double x2, double y2, void* display,
                     std::vector<int64_t>& unitIds) {
  SpaceData* space = KvDisplay::TraitsSearchSpace(display);
  const KvViewData* view = KvDisplay::ViewData(display);
  std::vector<SpaceData::stuGraphUnit*> finds;
  if (space == nullptr || view == nullptr ||
      !KvDisplay::GetFastSelectUnits(x1, y1, x2, y2, display, SpaceData::kGetBox, finds))
    return;
  const QyGePoint2d a = view->DToL(x1, y1), b = view->DToL(x2, y2);
  const double lx1 = std::min(a.x, b.x), lx2 = std::max(a.x, b.x);
  const double ly1 = std::min(a.y, b.y), ly2 = std::max(a.y, b.y);
  // The query hands its finds over in the order of its cells; tested in the order they lie in
  // memory (the order they were made in), the units and the drawings they point to are read
  // one after the other instead of each waiting for memory on its own.
  std::sort(finds.begin(), finds.end(), std::less<SpaceData::stuGraphUnit*>());
  for (SpaceData::stuGraphUnit* unit : finds) {
    bool take = false;
    for (SpaceData::stuGraphUnit* u = SpaceData::getStart(unit); u != nullptr && !take;
         u = u->next) {
      // The units the kernel's crossing query would look at: shown and overlapping.
      if ((u->flags & SpaceData::kDisplayOrderMask) == 0) continue;
      if (!(lx1 < u->x2 && lx2 > u->x1 && ly1 < u->y2 && ly2 > u->y1)) continue;
      if (SpaceData::KindOf(u->flags) == SpaceData::kKindLine && u->visible != 0 && lx1 <= u->x1 &&
          u->x2 <= lx2 && ly1 <= u->y1 && u->y2 <= ly2)
        take = true;
      else
        take = space->isNeedGetForCross(lx1, ly1, lx2, ly2, u);
    }
    if (take) unitIds.push_back(unit->id);
  }
}
// Sorts the ids ascending. Many ids (a window over much of the drawing) are sorted by their
// offsets from the least in passes of 11 bits, as many as the range needs: a few passes over
// the array where a comparison sort would take some seventeen for 10^5 ids.
void SortIds(std::vector<int64_t>& ids) {
  constexpr size_t kFewIds = 4096;
  if (ids.size() < kFewIds) {
    std::sort(ids.begin(), ids.end());
    return;
  }
  const auto [least, most] = std::minmax_element(ids.begin(), ids.end());
  const uint64_t base = static_cast<uint64_t>(*least);
  const uint64_t range = static_cast<uint64_t>(*most) - base;
  constexpr int kBits = 11;
  constexpr size_t kBuckets = size_t{1} << kBits;
  std::vector<int64_t> other(ids.size());
  std::vector<size_t> counts(kBuckets);
  for (int shift = 0; shift < 64 && (range >> shift) != 0; shift += kBits) {
    std::fill(counts.begin(), counts.end(), 0);
    for (const int64_t id : ids)
      ++counts[((static_cast<uint64_t>(id) - base) >> shift) & (kBuckets - 1)];
    size_t at = 0;
    for (size_t& count : counts) {
      const size_t here = count;
      count = at;
      at += here;
    }
    for (const int64_t id : ids)
      other[counts[((static_cast<uint64_t>(id) - base) >> shift) & (kBuckets - 1)]++] = id;
    ids.swap(other);
  }
}
}  // namespace

namespace Kv {

// The entities that the rectangle selects (kernel window or crossing) and the filter passes,
// ascending by id, each once, leaving out those of `skip`. Nothing depends on the order of the
// candidates, so they are taken in id order: the id records and objects are then read in the
// order they lie in memory, each entity once, its filter tested on the same direct read.
void SSRectIds(double x1, double y1, double x2, double y2, int flag, void* display,
               const CKvLogicTree& filter, const std::set<QyDbObjectId>* skip,
               std::vector<QyDbObjectId>& ids) {
  std::vector<int64_t> unitIds;
  if (flag == SpaceData::kGetCross)
    CrossingUnitIds(x1, y1, x2, y2, display, unitIds);
  else
    KvDisplay::GetFastSelectIds(x1, y1, x2, y2, display, static_cast<SpaceData::GetFlag>(flag),
                                unitIds);
  if (!std::is_sorted(unitIds.begin(), unitIds.end())) SortIds(unitIds);
  unitIds.erase(std::unique(unitIds.begin(), unitIds.end()), unitIds.end());
  ids.reserve(ids.size() + unitIds.size());
  // Each hit waits for its record, then for its object, then for the object's two halves of
  // data that the filter reads: asked for some hits ahead (the records first, then the objects
  // of the records already there, then the data of the objects already there), they arrive
  // while the hits before are tested instead of one after the other.
  constexpr size_t kRecordsAhead = 24;
  constexpr size_t kObjectsAhead = 12;
  constexpr size_t kDataAhead = 6;
  const size_t count = unitIds.size();
  // Nothing renames a layer while the candidates are tested.
  const CKvLogicTree::LayerAnswers layerAnswers(filter);
  for (size_t i = 0; i < count; ++i) {
    if (i + kRecordsAhead < count)
      __builtin_prefetch(reinterpret_cast<const void*>(unitIds[i + kRecordsAhead]));
    if (i + kObjectsAhead < count) {
      const auto* ahead = reinterpret_cast<const QyDbIdRecord*>(unitIds[i + kObjectsAhead]);
      if (ahead != nullptr) __builtin_prefetch(ahead->object);
    }
    if (i + kDataAhead < count) {
      const auto* ahead = reinterpret_cast<const QyDbIdRecord*>(unitIds[i + kDataAhead]);
      if (ahead != nullptr && ahead->isValid() && ahead->object != nullptr) {
        __builtin_prefetch(ahead->object->imp());
        if (const QyDbEntity* entity = QyDbEntity::cast(ahead->object))
          __builtin_prefetch(entity->entityImp());
      }
    }
    const int64_t unitId = unitIds[i];
    QyDbObjectId id;
    id.setFromOldId(unitId);
    if (skip != nullptr && skip->count(id) != 0) continue;
    KvIdListDirectReadObject read(id);
    QyDbObject* object = read.GetObjectW();
    QyDbEntity* entity = object != nullptr ? QyDbEntity::cast(object) : nullptr;
    if (entity == nullptr || id.isErased() || !filter.TestEntity(entity)) continue;
    ids.push_back(id);
  }
}

bool SSCreateFromSet(const std::set<QyDbObjectId>& ids, int32_t name[2]) {
  if (ids.empty()) return false;
  auto* members = new QyDbObjectIdArray();
  members->setPhysicalLength(static_cast<int32_t>(ids.size()));
  for (const QyDbObjectId& id : ids) members->append(id);
  KvSelectionSet::Create(name, members);
  return true;
}

bool SSCreateFromOrder(const std::map<QyDbObjectId, int32_t>& order, int32_t name[2]) {
  if (order.empty()) return false;
  std::vector<std::pair<int32_t, QyDbObjectId>> sorted;
  sorted.reserve(order.size());
  for (const auto& [id, sequence] : order) sorted.emplace_back(sequence, id);
  std::sort(sorted.begin(), sorted.end());
  auto* members = new QyDbObjectIdArray();
  members->setPhysicalLength(static_cast<int32_t>(sorted.size()));
  for (const auto& entry : sorted) members->append(entry.second);
  KvSelectionSet::Create(name, members);
  return true;
}

int qyedSSAddProcRepeatImp(const int32_t entity[2], const int32_t set[2], int32_t out[2],
                           bool noRepeat) {
  if (set == nullptr || (set[0] == 0 && set[1] == 0)) {
    int32_t made[2] = {0, 0};
    KvSelectionSet::Create(made);
    if (out != nullptr) {
      out[0] = made[0];
      out[1] = made[1];
    }
    return KvRb::kNormal;
  }
  QyDbObjectIdArray* members = KvSelectionSet::Members(set);
  if (entity == nullptr || members == nullptr) return KvRb::kRejected;
  QyDbObjectId id;
  qydbGetObjectId(id, entity);
  if (!noRepeat || !members->contains(id)) members->append(id);
  if (out != nullptr) {
    const int32_t given[2] = {set[0], set[1]};
    out[0] = given[0];
    out[1] = given[1];
  }
  return KvRb::kNormal;
}

int qyedXformSSImp(const int32_t set[2], const double matrix[4][4]) {
  QyDbObjectIdArray* members = KvSelectionSet::Members(set);
  if (members == nullptr || matrix == nullptr) return KvRb::kNormal;
  QyGeMatrix3d transform;
  for (unsigned row = 0; row < 4; ++row)
    for (unsigned column = 0; column < 4; ++column) transform(row, column) = matrix[row][column];
  for (int32_t i = 0; i < members->length(); ++i) {
    QyDbObjectPointer<QyDbEntity> entity((*members)[i], QyDb::kForWrite);
    if (entity.openStatus() == Qycore::eOk) entity->transformBy(transform);
  }
  return KvRb::kNormal;
}

}  // namespace Kv
