/*
 * Works out which layers are in use from the layer ids of a database's entities, and erases the
 * rest. Both layer functions rest on AnyEntityLayer, which hands one layer id at a time to a
 * callback: isUselessLayer stops it at the first match, while deleteUselessLayer lets it run to
 * the end to fill a set. The layer table is opened for write only after that scan, and erasing
 * waits until the table's iterator is gone.
 */
#include "cadapi/global/KvGlobalPurge.h"

#include <functional>
#include <set>
#include <vector>

#include "cadapi/database/KvBlockRecordIds.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/global/KvGlobalGeometry.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

QyDbDatabase* DatabaseOr(QyDbDatabase* database) {
  return database != nullptr ? database : Kv::qydbCurDwg();
}

// The layer of an entity read without the open protocol; the null id for an erased record, an
// object not in memory or no entity.
QyDbObjectId LayerOf(const QyDbObjectId& id) {
  if (id.isNull() || id.isErased() || id.record()->object == nullptr) return QyDbObjectId();
  KvIdListDirectReadObject read(id);
  const QyDbEntity* entity =
      read.GetObjectW() != nullptr ? QyDbEntity::cast(read.GetObjectW()) : nullptr;
  return entity != nullptr ? entity->layerId() : QyDbObjectId();
}

// Calls `visit` with the layer of every entity of the object store and of every block definition
// until it answers true; true then.
bool AnyEntityLayer(QyDbDatabase* database, const std::function<bool(const QyDbObjectId&)>& visit) {
  if (KvIdList* store = database->imp() != nullptr ? database->imp()->idStore() : nullptr) {
    KvIdList::Cursor cursor(*store, true);
    for (cursor.toFirst(); !cursor.done(); cursor.stepForward()) {
      QyDbObjectId id;
      id.setFromOldId(reinterpret_cast<int64_t>(cursor.current()));
      const QyDbObjectId layer = LayerOf(id);
      if (!layer.isNull() && visit(layer)) return true;
    }
  }
  // An entity reached by both passes is visited twice. That does no harm, because the callbacks
  // only compare an id or insert it into a set.
  for (const QyDbObjectId& block : Kv::BlockRecordIds(database)) {
    for (const QyDbObjectId& id : Kv::EntityIdsOf(block)) {
      const QyDbObjectId layer = LayerOf(id);
      if (!layer.isNull() && visit(layer)) return true;
    }
  }
  return false;
}

}  // namespace

namespace Kv {

bool isUselessLayer(CString name, QyDbDatabase* database) {
  database = DatabaseOr(database);
  if (database == nullptr) return false;
  QyDbObjectId layer;
  {
    QyDbSymbolTable* table = nullptr;
    if (database->getLayerTable(table, QyDb::kForRead) != Qycore::eOk || table == nullptr)
      return true;
    const Qycore::ErrorStatus found = table->getAt(name.GetString(), layer);
    // Closed before the status is tested, so neither the early return nor the long entity scan
    // leaves the table open.
    table->close();
    if (found != Qycore::eOk || layer.isNull()) return true;
  }
  if (layer == database->clayer()) return false;
  return !AnyEntityLayer(database, [&](const QyDbObjectId& used) { return used == layer; });
}

void deleteUselessLayer(QyDbDatabase* database) {
  database = DatabaseOr(database);
  if (database == nullptr) return;
  // Seeding the set with the current layer keeps it from being erased even when it is empty.
  std::set<QyDbObjectId> used{database->clayer()};
  AnyEntityLayer(database, [&](const QyDbObjectId& layer) {
    used.insert(layer);
    // False keeps the scan going; true would end it at the first entity and leave the set
    // incomplete.
    return false;
  });
  QyDbSymbolTable* table = nullptr;
  if (database->getLayerTable(table, QyDb::kForWrite) != Qycore::eOk || table == nullptr) return;
  std::vector<QyDbObjectId> unused;
  QyDbSymbolTableIterator* walk = nullptr;
  if (table->newIterator(walk) == Qycore::eOk && walk != nullptr) {
    for (; !walk->done(); walk->step()) {
      QyDbObjectId id;
      if (walk->getRecordId(id) == Qycore::eOk && used.count(id) == 0) unused.push_back(id);
    }
    delete walk;
  }
  // With layers 0, A, B and C, A current and a line on B, the used set is {A, B} and this list
  // holds 0 and C. The name test below spares 0, so only C is erased. A layer that cannot be
  // opened for write is skipped and the others still go.
  for (const QyDbObjectId& id : unused) {
    QyDbObjectPointer<QyDbLayerTableRecord> layer(id, QyDb::kForWrite);
    if (layer.openStatus() != Qycore::eOk) continue;
    const TCHAR* name = nullptr;
    // Layer "0" stays even when nothing lies on it.
    if (layer->getName(name) == Qycore::eOk && name != nullptr && CString(name) == _T("0"))
      continue;
    layer->erase(true);
  }
  table->close();
}

bool deleteUselessBlockRecord(QyDbDatabase*) { return false; }

}  // namespace Kv
