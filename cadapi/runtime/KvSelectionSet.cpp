#include "cadapi/runtime/KvSelectionSet.h"

#include <cstring>

namespace {

QyDbIdRecord* RecordOf(const int32_t name[2]) {
  QyDbIdRecord* record = nullptr;
  std::memcpy(&record, name, sizeof(record));
  return record != nullptr && record->has(KvIdFlag::kSelectionSet) ? record : nullptr;
}

}  // namespace

void KvSelectionSet::Create(int32_t name[2], QyDbObjectIdArray* members) {
  auto* record = new QyDbIdRecord();
  std::memset(static_cast<void*>(record), 0, sizeof(QyDbIdRecord));
  record->flags = KvIdFlag::kSelectionSet;
  // The object field carries the member array for a set.
  record->object =
      reinterpret_cast<QyDbObject*>(members != nullptr ? members : new QyDbObjectIdArray());
  std::memcpy(name, &record, sizeof(record));
}

QyDbObjectIdArray* KvSelectionSet::Members(const int32_t name[2]) {
  QyDbIdRecord* record = RecordOf(name);
  return record != nullptr ? reinterpret_cast<QyDbObjectIdArray*>(record->object) : nullptr;
}

bool KvSelectionSet::Free(int32_t name[2]) {
  QyDbIdRecord* record = RecordOf(name);
  if (record == nullptr) return false;
  delete reinterpret_cast<QyDbObjectIdArray*>(record->object);
  delete record;
  name[0] = name[1] = 0;
  return true;
}
