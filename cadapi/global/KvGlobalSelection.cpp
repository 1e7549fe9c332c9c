#include "cadapi/global/KvGlobalSelection.h"

#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/editor/KvSSGet.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvSelectionSet.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

bool IsNullName(const int32_t name[2]) { return name == nullptr || (name[0] == 0 && name[1] == 0); }

const std::vector<QyDbObjectId>* EntityList(bool previous) {
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  if (stack == nullptr || stack->imp() == nullptr) return nullptr;
  return previous ? &stack->imp()->lastCommandEntities : &stack->imp()->newEntities;
}

int OpenableEntities(bool previous, QyArray<QyDbObjectId>& ids) {
  const std::vector<QyDbObjectId>* list = EntityList(previous);
  if (list == nullptr || list->empty()) return -5001;
  ids.setLogicalLength(0);
  // Gathered first and stored once: the list may hold a whole drawing.
  std::vector<QyDbObjectId> openable;
  openable.reserve(list->size());
  for (const QyDbObjectId& id : *list) {
    QyDbObjectPointer<QyDbObject> object(id, QyDb::kForRead);
    if (object.openStatus() == Qycore::eOk) openable.push_back(id);
  }
  ids.append(openable.data(), static_cast<int32_t>(openable.size()));
  return 5100;
}

}  // namespace

namespace Kv {

int qydbEntDel(const int32_t entity[2]) {
  if (IsNullName(entity)) return -5001;
  QyDbObjectId id;
  qydbGetObjectId(id, entity);
  QyDbObjectPointer<QyDbObject> object(id, QyDb::kForWrite);
  if (object.openStatus() != Qycore::eOk) return -5001;
  object->erase(true);
  return 5100;
}

int qydbEntityLast(int32_t entity[2]) {
  if (entity == nullptr) return -5001;
  entity[0] = entity[1] = 0;
  const std::vector<QyDbObjectId>* list = EntityList(true);
  if (list == nullptr || list->empty()) return -5001;
  qydbGetAdsName(entity, list->back());
  return 5100;
}

int qydbObjectLast(int32_t entity[2]) {
  KvActiveDocument* document = KvActiveDocument::Get();
  QyDbDatabase* database = document != nullptr ? document->workingDatabase() : nullptr;
  if (entity == nullptr || database == nullptr || database->imp() == nullptr) return -5001;
  qydbGetAdsName(entity, database->imp()->GetLastAddEntityId());
  return 5100;
}

int qydbEntitysNewAddCmd(QyArray<QyDbObjectId>& ids) { return OpenableEntities(false, ids); }

int qydbEntitysLastCmd(QyArray<QyDbObjectId>& ids) { return OpenableEntities(true, ids); }

int qyedSSGet(const TCHAR* mode, const void* first, const void* second, const resbuf* filter,
              int32_t set[2], KvSSGetSubEntity* subEntities, bool groups, bool selectHidden) {
  if (set == nullptr) return -5001;
  set[0] = set[1] = 0;
  QyGePoint3d point1, point2;
  return qyedSSGetImp(mode, first, second, filter, set, point1, point2, subEntities, groups ? 1 : 0,
                      selectHidden);
}

int qyedSSLength(const int32_t set[2], int32_t* count) {
  const QyDbObjectIdArray* members = KvSelectionSet::Members(set);
  if (members == nullptr || count == nullptr) return -5003;
  *count = members->length();
  return 5100;
}

int qyedSSName(const int32_t set[2], int32_t index, int32_t entity[2]) {
  const QyDbObjectIdArray* members = KvSelectionSet::Members(set);
  if (members == nullptr || entity == nullptr) return -5003;
  if (index < 0 || index >= members->length()) return -5003;
  qydbGetAdsName(entity, (*members)[index]);
  return 5100;
}

int qyedSSAdd(const int32_t entity[2], const int32_t set[2], int32_t out[2]) {
  return qyedSSAddProcRepeatImp(entity, set, out, false);
}

int qyedSSAddProcRepeat(const int32_t entity[2], const int32_t set[2], int32_t out[2]) {
  return qyedSSAddProcRepeatImp(entity, set, out, true);
}

int qyedSSDel(const int32_t entity[2], const int32_t set[2]) {
  QyDbObjectIdArray* members = KvSelectionSet::Members(set);
  if (members == nullptr || IsNullName(entity)) return -5003;
  QyDbObjectId id;
  qydbGetObjectId(id, entity);
  const int32_t at = members->find(id);
  if (at < 0) return -5002;
  members->removeAt(at);
  return 5100;
}

int qyedSSFree(const int32_t set[2]) {
  if (set == nullptr) return -5003;
  int32_t name[2] = {set[0], set[1]};
  return KvSelectionSet::Free(name) ? 5100 : -5003;
}

int qyedSSGetFirst(resbuf**, resbuf**) { return 5000; }

int qyedXformSS(const int32_t set[2], const double matrix[4][4]) {
  return qyedXformSSImp(set, matrix);
}

int SSGet(const TCHAR* mode, const QyGePoint3d* first, const QyGePoint3d* second,
          const resbuf* filter, QyArray<QyDbObjectId>& ids) {
  // The engine reads the points as three doubles each.
  double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
  if (first != nullptr) a[0] = first->x, a[1] = first->y, a[2] = first->z;
  if (second != nullptr) b[0] = second->x, b[1] = second->y, b[2] = second->z;
  int32_t set[2] = {0, 0};
  QyGePoint3d point1, point2;
  const int result =
      qyedSSGetImp(mode, first != nullptr ? a : nullptr, second != nullptr ? b : nullptr, filter,
                   set, point1, point2, nullptr, 1, false);
  if (result != 5100) {
    KvSelectionSet::Free(set);
    return 0;
  }
  if (const QyDbObjectIdArray* members = KvSelectionSet::Members(set)) ids.append(*members);
  KvSelectionSet::Free(set);
  return ids.length() != 0 ? 1 : 0;
}

int qyedDragGen(const int32_t set[2], const TCHAR* prompt, int cursor, KvDragGenSampler sampler,
                QyGePoint3d& point) {
  IKvArx* host = ArxData::Get().arxCallback;
  return host != nullptr ? host->DragGen(set, prompt, cursor, sampler, point) : -5002;
}

}  // namespace Kv
