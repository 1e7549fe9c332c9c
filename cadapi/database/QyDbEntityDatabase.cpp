// The database's answers to what entities ask of it: layer, linetype and text style records by
// id and by name, their names, and the erase-for-good of clear().
#include "cadapi/database/QyDbEntityDatabase.h"

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"

using Qycore::ErrorStatus;

namespace {
// Whether the id opens for read as a record of class T.
template <class T>
bool OpensAs(const QyDbObjectId& id) {
  QyDbObjectPointer<T> record(id, QyDb::kForRead);
  return record.openStatus() == Qycore::eOk;
}

// The id of the named record in the table the getter opens from the database; 3 when the
// table does not open or has no such record.
ErrorStatus RecordByName(QyDbDatabase* database, const TCHAR* name,
                         Qycore::ErrorStatus (QyDbDatabase::*getTable)(QyDbSymbolTable*&,
                                                                       QyDb::OpenMode),
                         QyDbObjectId& id) {
  QyDbSymbolTable* table = nullptr;
  if ((database->*getTable)(table, QyDb::kForRead) != Qycore::eOk || table == nullptr)
    return Qycore::eInvalidInput;
  const ErrorStatus found = table->getAt(name, id);
  table->close();
  return found != Qycore::eOk ? Qycore::eInvalidInput : Qycore::eOk;
}
}  // namespace

bool KvEntityDatabaseLink::isEntityRecord(EntityRecord kind, const QyDbObjectId& id) {
  return kind == EntityRecord::kLayer ? OpensAs<QyDbLayerTableRecord>(id)
                                      : OpensAs<QyDbLinetypeTableRecord>(id);
}

ErrorStatus KvEntityDatabaseLink::entityRecordId(QyDbDatabase* database, EntityRecord kind,
                                                 const TCHAR* name, QyDbObjectId& id) {
  if (database == nullptr) return Qycore::eInvalidInput;
  return RecordByName(
      database, name,
      kind == EntityRecord::kLayer ? &QyDbDatabase::getLayerTable : &QyDbDatabase::getLinetypeTable,
      id);
}

TCHAR* KvEntityDatabaseLink::recordName(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbSymbolTableRecord> record(id, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return nullptr;
  TCHAR* name = nullptr;
  if (record->getName(name) != Qycore::eOk) return nullptr;
  return name;
}

CString KvEntityDatabaseLink::recordNameInPlace(const QyDbObjectId& id) {
  if (!id.isValid()) return CString();
  QyDbDirectRead read(id);
  const auto* record = QyDbSymbolTableRecord::cast(read.GetObjectW());
  const TCHAR* name = nullptr;
  if (record == nullptr || record->getName(name) != Qycore::eOk || name == nullptr)
    return CString();
  return CString(name);
}

ErrorStatus KvEntityDatabaseLink::eraseForGood(QyDbObject* entity) {
  QyDbObjectImp* object = entity->imp();
  QyDbIdRecord* record = object->record();
  QyDbDatabase* database = object->database();
  if (record == nullptr || database == nullptr) return Qycore::eNoDatabase;
  const QyDbObjectId ownerId = object->ownerId();
  QyDbObject* owner = ownerId.isValid() ? ownerId.record()->object : nullptr;
  const auto* block = QyDbBlockTableRecord::cast(owner);
  if (block == nullptr || block->blockImp()->GetIteratorCount() > 0) return Qycore::eNotApplicable;
  record->flags |= KvIdFlag::kDeleteAtClose;
  const QyDbHandle handle = object->id().handle();
  database->imp()->EraseHandle(handle);
  return Qycore::eOk;
}
