#include "cadapi/text/KvReleaseTextLayouts.h"

#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"

namespace {

std::vector<QyDbObjectId> BlockRecords(QyDbDatabase* database) {
  std::vector<QyDbObjectId> blocks;
  QyDbSymbolTable* table = nullptr;
  if (database->getBlockTable(table, QyDb::kForRead) != Qycore::eOk || table == nullptr)
    return blocks;
  QyDbSymbolTableIterator* walk = nullptr;
  if (table->newIterator(walk) == Qycore::eOk && walk != nullptr) {
    for (; !walk->done(); walk->step()) {
      QyDbObjectId id;
      if (walk->getRecordId(id) == Qycore::eOk) blocks.push_back(id);
    }
    delete walk;
  }
  table->close();
  return blocks;
}

std::vector<QyDbObjectId> EntitiesOf(const QyDbObjectId& block) {
  std::vector<QyDbObjectId> entities;
  QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return entities;
  QyDbBlockTableRecordIterator* walk = nullptr;
  if (record->newIterator(walk) != Qycore::eOk || walk == nullptr) return entities;
  for (; !walk->done(); walk->step()) {
    QyDbObjectId id;
    if (walk->getEntityId(id) == Qycore::eOk) entities.push_back(id);
  }
  delete walk;
  return entities;
}

}  // namespace

int Kv::ReleaseMTextLayouts(QyDbDatabase* database) {
  if (database == nullptr) return 0;
  int released = 0;
  for (const QyDbObjectId& block : BlockRecords(database)) {
    for (const QyDbObjectId& id : EntitiesOf(block)) {
      // Read in place: giving a cache back is no change to announce.
      KvIdListDirectReadObject read(id);
      if (QyDbMText* text = QyDbMText::cast(read.GetObjectW())) {
        if (!text->mtextImp()->IsLayoutReleased()) ++released;
        text->releaseLayout();
      }
    }
  }
  return released;
}
