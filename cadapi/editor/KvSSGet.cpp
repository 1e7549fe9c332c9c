#include "cadapi/editor/KvSSGet.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/CKvLogicTree.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvSelectionSet.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace Kv {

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
    return 5100;
  }
  QyDbObjectIdArray* members = KvSelectionSet::Members(set);
  if (entity == nullptr || members == nullptr) return -5003;
  QyDbObjectId id;
  qydbGetObjectId(id, entity);
  if (!noRepeat || !members->contains(id)) members->append(id);
  if (out != nullptr) {
    const int32_t given[2] = {set[0], set[1]};
    out[0] = given[0];
    out[1] = given[1];
  }
  return 5100;
}

int qyedXformSSImp(const int32_t set[2], const double matrix[4][4]) {
  QyDbObjectIdArray* members = KvSelectionSet::Members(set);
  if (members == nullptr || matrix == nullptr) return 5100;
  QyGeMatrix3d transform;
  for (unsigned row = 0; row < 4; ++row)
    for (unsigned column = 0; column < 4; ++column) transform(row, column) = matrix[row][column];
  for (int32_t i = 0; i < members->length(); ++i) {
    QyDbObjectPointer<QyDbEntity> entity((*members)[i], QyDb::kForWrite);
    if (entity.openStatus() == Qycore::eOk) entity->transformBy(transform);
  }
  return 5100;
}

}  // namespace Kv
