/*
 * Turns two-integer names into object ids and back, so that callers can erase entities, ask what a
 * command appended and work on selection sets. The entity queries read lists kept by the command
 * stack, or the database's last added id. The set functions look up the member array through
 * KvSelectionSet::Members and read or change it in place. A set made by qyedSSGet stays with the
 * caller until qyedSSFree, whereas SSGet copies the ids out and frees its set itself.
 */
#include "cadapi/global/KvGlobalSelection.h"

#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/editor/KvSSGet.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvSelectionSet.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

// Both halves must be zero for a null name: {0, 7} still counts as a name.
bool IsNullName(const int32_t name[2]) { return name == nullptr || (name[0] == 0 && name[1] == 0); }

// The result points into the command stack's own list and is no copy, so it must not be kept
// beyond the call.
const std::vector<QyDbObjectId>* EntityList(bool previous) {
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  if (stack == nullptr || stack->imp() == nullptr) return nullptr;
  return previous ? &stack->imp()->lastCommandEntities : &stack->imp()->newEntities;
}

// A list that has entries of which none opens still gives kNormal, with `ids` empty. Of three
// listed entities with one erased, two ids come back.
int OpenableEntities(bool previous, QyArray<QyDbObjectId>& ids) {
  const std::vector<QyDbObjectId>* list = EntityList(previous);
  if (list == nullptr || list->empty()) return KvRb::kError;
  ids.setLogicalLength(0);
  // Gathered first and stored once: the list may hold a whole drawing.
  std::vector<QyDbObjectId> openable;
  openable.reserve(list->size());
  for (const QyDbObjectId& id : *list) {
    QyDbObjectPointer<QyDbObject> object(id, QyDb::kForRead);
    if (object.openStatus() == Qycore::eOk) openable.push_back(id);
  }
  ids.append(openable.data(), static_cast<int32_t>(openable.size()));
  return KvRb::kNormal;
}

}  // namespace

namespace Kv {

int qydbEntDel(const int32_t entity[2]) {
  if (IsNullName(entity)) return KvRb::kError;
  QyDbObjectId id;
  qydbGetObjectId(id, entity);
  QyDbObjectPointer<QyDbObject> object(id, QyDb::kForWrite);
  // The lookup's own result is not looked at; a name that leads to no writable object is caught
  // here.
  if (object.openStatus() != Qycore::eOk) return KvRb::kError;
  object->erase(true);
  return KvRb::kNormal;
}

int qydbEntityLast(int32_t entity[2]) {
  if (entity == nullptr) return KvRb::kError;
  // Cleared before the list is checked, so a failed call cannot leave an old name behind.
  entity[0] = entity[1] = 0;
  const std::vector<QyDbObjectId>* list = EntityList(true);
  if (list == nullptr || list->empty()) return KvRb::kError;
  // Taken as listed, without the open test that OpenableEntities makes.
  qydbGetAdsName(entity, list->back());
  return KvRb::kNormal;
}

int qydbObjectLast(int32_t entity[2]) {
  QyDbDatabase* database = KvServices::ActiveDocument().workingDatabase();
  if (entity == nullptr || database == nullptr || database->imp() == nullptr) return KvRb::kError;
  qydbGetAdsName(entity, database->imp()->GetLastAddEntityId());
  return KvRb::kNormal;
}

int qydbEntitysNewAddCmd(QyArray<QyDbObjectId>& ids) { return OpenableEntities(false, ids); }

int qydbEntitysLastCmd(QyArray<QyDbObjectId>& ids) { return OpenableEntities(true, ids); }

int qyedSSGet(const TCHAR* mode, const void* first, const void* second, const resbuf* filter,
              int32_t set[2], KvSSGetSubEntity* subEntities, bool groups, bool selectHidden) {
  if (set == nullptr) return KvRb::kError;
  set[0] = set[1] = 0;
  QyGePoint3d point1, point2;
  // The two points only fill the engine's parameter list; nothing reads them afterwards.
  return qyedSSGetImp(mode, first, second, filter, set, point1, point2, subEntities, groups ? 1 : 0,
                      selectHidden);
}

int qyedSSLength(const int32_t set[2], int32_t* count) {
  const QyDbObjectIdArray* members = KvSelectionSet::Members(set);
  if (members == nullptr || count == nullptr) return KvRb::kRejected;
  *count = members->length();
  return KvRb::kNormal;
}

int qyedSSName(const int32_t set[2], int32_t index, int32_t entity[2]) {
  const QyDbObjectIdArray* members = KvSelectionSet::Members(set);
  if (members == nullptr || entity == nullptr) return KvRb::kRejected;
  // Indexes start at zero: with three members 0 to 2 are accepted and 3 is rejected, with `entity`
  // left as it was.
  if (index < 0 || index >= members->length()) return KvRb::kRejected;
  qydbGetAdsName(entity, (*members)[index]);
  return KvRb::kNormal;
}

int qyedSSAdd(const int32_t entity[2], const int32_t set[2], int32_t out[2]) {
  return qyedSSAddProcRepeatImp(entity, set, out, false);
}

int qyedSSAddProcRepeat(const int32_t entity[2], const int32_t set[2], int32_t out[2]) {
  return qyedSSAddProcRepeatImp(entity, set, out, true);
}

int qyedSSDel(const int32_t entity[2], const int32_t set[2]) {
  QyDbObjectIdArray* members = KvSelectionSet::Members(set);
  if (members == nullptr || IsNullName(entity)) return KvRb::kRejected;
  QyDbObjectId id;
  qydbGetObjectId(id, entity);
  const int32_t at = members->find(id);
  if (at < 0) return KvRb::kCancel;
  // Later members move down by one. After A is removed from A, B, C, B has index 0, so a loop that
  // deletes while it counts upwards with qyedSSName would skip members.
  members->removeAt(at);
  return KvRb::kNormal;
}

int qyedSSFree(const int32_t set[2]) {
  if (set == nullptr) return KvRb::kRejected;
  // Free is given a copy, so the caller's pair keeps its numbers although the set is gone.
  int32_t name[2] = {set[0], set[1]};
  return KvSelectionSet::Free(name) ? KvRb::kNormal : KvRb::kRejected;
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
  // A missing point is passed on as null, not as the zeros in `a` or `b`, so the engine can tell
  // it from a point at the origin.
  const int result =
      qyedSSGetImp(mode, first != nullptr ? a : nullptr, second != nullptr ? b : nullptr, filter,
                   set, point1, point2, nullptr, 1, false);
  if (result != KvRb::kNormal) {
    KvSelectionSet::Free(set);
    return 0;
  }
  // The ids must be copied before Free, since `members` points into the set.
  if (const QyDbObjectIdArray* members = KvSelectionSet::Members(set)) ids.append(*members);
  KvSelectionSet::Free(set);
  // The whole array is tested, not just what was added: if `ids` came in with two entries and the
  // set is empty, the answer is 1. A failed selection has already returned 0 above, whatever `ids`
  // held.
  return ids.length() != 0 ? 1 : 0;
}

int qyedDragGen(const int32_t set[2], const TCHAR* prompt, int cursor, KvDragGenSampler sampler,
                QyGePoint3d& point) {
  IKvArx* host = ArxData::Get().arxCallback;
  return host != nullptr ? host->DragGen(set, prompt, cursor, sampler, point) : KvRb::kCancel;
}

}  // namespace Kv
