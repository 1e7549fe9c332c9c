#include "cadapi/runtime/KvSelectionSet.h"

#include <cstring>
#include <unordered_set>

namespace {

// The records of the sets made and not yet freed.
std::unordered_set<const QyDbIdRecord*>& LiveSets() {
  static std::unordered_set<const QyDbIdRecord*> sets;
  return sets;
}

QyDbIdRecord* RecordOf(const int32_t name[2]) {
  if (name == nullptr) return nullptr;
  QyDbIdRecord* record = nullptr;
  std::memcpy(&record, name, sizeof(record));
  // Only a registered record is read: anything else may be freed or foreign memory.
  if (record == nullptr || LiveSets().count(record) == 0) return nullptr;
  return record->has(KvIdFlag::kSelectionSet) ? record : nullptr;
}

}  // namespace

void KvSelectionSet::Create(int32_t name[2], QyDbObjectIdArray* members) {
  auto* record = new QyDbIdRecord();
  std::memset(static_cast<void*>(record), 0, sizeof(QyDbIdRecord));
  record->flags = KvIdFlag::kSelectionSet;
  // The object field carries the member array for a set.
  record->object =
      reinterpret_cast<QyDbObject*>(members != nullptr ? members : new QyDbObjectIdArray());
  LiveSets().insert(record);
  std::memcpy(name, &record, sizeof(record));
}

bool KvSelectionSet::IsValid(const int32_t name[2]) { return RecordOf(name) != nullptr; }

QyDbObjectIdArray* KvSelectionSet::Members(const int32_t name[2]) {
  QyDbIdRecord* record = RecordOf(name);
  return record != nullptr ? reinterpret_cast<QyDbObjectIdArray*>(record->object) : nullptr;
}

bool KvSelectionSet::Free(int32_t name[2]) {
  QyDbIdRecord* record = RecordOf(name);
  if (record == nullptr) return false;
  LiveSets().erase(record);
  delete reinterpret_cast<QyDbObjectIdArray*>(record->object);
  delete record;
  name[0] = name[1] = 0;
  return true;
}
