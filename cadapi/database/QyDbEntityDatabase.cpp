// The entity members that need the database: layer, linetype and text style records by id
// and by name, their names, and the erase-for-good of clear().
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
// Keeps the id when it opens for read as a record of class T; 3 otherwise.
template <class T>
ErrorStatus SetRecordId(QyDbHardPointerId& field, const QyDbObjectId& id) {
  QyDbObjectPointer<T> record(id, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return Qycore::eInvalidInput;
  field = QyDbHardPointerId(id);
  return Qycore::eOk;
}

// Keeps the id of the named record in the table the getter opens from the entity's
// database; 3 otherwise. Nothing is created.
ErrorStatus SetRecordByName(QyDbHardPointerId& field, const QyDbEntity* entity, const TCHAR* name,
                            Qycore::ErrorStatus (QyDbDatabase::*getTable)(QyDbSymbolTable*&,
                                                                          QyDb::OpenMode)) {
  QyDbDatabase* database = entity->imp()->database();
  if (name == nullptr || name[0] == 0 || database == nullptr) return Qycore::eInvalidInput;
  QyDbSymbolTable* table = nullptr;
  if ((database->*getTable)(table, QyDb::kForRead) != Qycore::eOk || table == nullptr)
    return Qycore::eInvalidInput;
  QyDbObjectId id;
  const ErrorStatus found = table->getAt(name, id);
  table->close();
  if (found != Qycore::eOk || id.isNull()) return Qycore::eInvalidInput;
  field = QyDbHardPointerId(id);
  return Qycore::eOk;
}

// A new copy of the record's name, or null when the record does not open.
TCHAR* NameOf(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbSymbolTableRecord> record(id, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return nullptr;
  TCHAR* name = nullptr;
  if (record->getName(name) != Qycore::eOk) return nullptr;
  return name;
}

// The record's name read in place; empty when the id reaches no record.
CString NameInPlace(const QyDbObjectId& id) {
  if (!id.isValid()) return CString();
  QyDbDirectRead read(id);
  const auto* record = QyDbSymbolTableRecord::cast(read.GetObjectW());
  const TCHAR* name = nullptr;
  if (record == nullptr || record->getName(name) != Qycore::eOk || name == nullptr)
    return CString();
  return CString(name);
}
}  // namespace

ErrorStatus QyDbEntityImp::setLayer(const QyDbObjectId& layer) {
  return SetRecordId<QyDbLayerTableRecord>(m_layer, layer);
}

ErrorStatus QyDbEntityImp::setLayer(const TCHAR* name) {
  return SetRecordByName(m_layer, m_owner, name, &QyDbDatabase::getLayerTable);
}

ErrorStatus QyDbEntityImp::setLinetype(const QyDbObjectId& linetype) {
  return SetRecordId<QyDbLinetypeTableRecord>(m_linetype, linetype);
}

ErrorStatus QyDbEntityImp::setLinetype(const TCHAR* name) {
  return SetRecordByName(m_linetype, m_owner, name, &QyDbDatabase::getLinetypeTable);
}

ErrorStatus QyDbEntityImp::eraseImp() {
  m_owner->erase(true);
  QyDbObjectImp* object = m_owner->imp();
  QyDbIdRecord* record = object->record();
  QyDbDatabase* database = object->database();
  if (record == nullptr || !record->isValid() || database == nullptr) return Qycore::eNoDatabase;
  // While undo records, the erase stays undoable.
  if (KvObjectDatabaseLink::Get().undoRecording(database)) return Qycore::eInvalidInput;
  const QyDbObjectId ownerId = object->ownerId();
  QyDbObject* owner = ownerId.isValid() ? ownerId.record()->object : nullptr;
  const auto* block = QyDbBlockTableRecord::cast(owner);
  if (block == nullptr || block->blockImp()->GetIteratorCount() > 0) return Qycore::eNotApplicable;
  record->flags |= KvIdFlag::kDeleteAtClose;
  const QyDbHandle handle = object->id().handle();
  database->imp()->EraseHandle(handle);
  return Qycore::eOk;
}

TCHAR* QyDbEntity::layer() const { return NameOf(layerId()); }
CString QyDbEntity::layerEx() const { return NameInPlace(layerId()); }
TCHAR* QyDbEntity::linetype() const { return NameOf(linetypeId()); }
CString QyDbEntity::linetypeEx() const { return NameInPlace(linetypeId()); }
CString QyDbEntity::textStyleEx() const { return NameInPlace(textStyle()); }
