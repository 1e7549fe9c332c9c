#pragma once
// The entities of a drawing's model space that a test asks for, by their class.
#include <memory>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace kvtest {

// The ids, in model-space order, of the entities that are a T or derive from one.
template <class T>
std::vector<QyDbObjectId> ModelSpaceIdsOf(QyDbDatabase* db) {
  std::vector<QyDbObjectId> ids;
  QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForRead);
  QyDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  std::unique_ptr<QyDbBlockTableRecordIterator> walk(it);
  for (; !it->done(); it->step()) {
    QyDbObjectId id;
    it->getEntityId(id);
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (T::cast(entity.object()) != nullptr) ids.push_back(id);
  }
  return ids;
}

}  // namespace kvtest
