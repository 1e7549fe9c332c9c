/*
 * Collects ids by walking a block table or a block record with an iterator, and returns an empty
 * list when the opening or the iterator fails. Both functions release what they opened before they
 * return.
 */
#include "cadapi/database/KvBlockRecordIds.h"

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

std::vector<QyDbObjectId> Kv::BlockRecordIds(QyDbDatabase* database) {
  std::vector<QyDbObjectId> blocks;
  QyDbSymbolTable* table = nullptr;
  if (database == nullptr || database->getBlockTable(table, QyDb::kForRead) != Qycore::eOk ||
      table == nullptr)
    return blocks;
  QyDbSymbolTableIterator* walk = nullptr;
  if (table->newIterator(walk) == Qycore::eOk && walk != nullptr) {
    for (; !walk->done(); walk->step()) {
      QyDbObjectId id;
      // A record whose id cannot be read is skipped and the walk goes on.
      if (walk->getRecordId(id) == Qycore::eOk) blocks.push_back(id);
    }
    delete walk;
  }
  // Reached also when no iterator was made, since the table was opened through a plain pointer and
  // must be closed by hand.
  table->close();
  return blocks;
}

std::vector<QyDbObjectId> Kv::EntityIdsOf(const QyDbObjectId& blockRecord) {
  std::vector<QyDbObjectId> entities;
  QyDbObjectPointer<QyDbBlockTableRecord> record(blockRecord, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return entities;
  QyDbBlockTableRecordIterator* walk = nullptr;
  if (record->newIterator(walk) != Qycore::eOk || walk == nullptr) return entities;
  for (; !walk->done(); walk->step()) {
    QyDbObjectId id;
    if (walk->getEntityId(id) == Qycore::eOk) entities.push_back(id);
  }
  // The iterator goes first; the record itself is closed by its pointer object on return.
  delete walk;
  return entities;
}
