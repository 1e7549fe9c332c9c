/*
 * Walks the records of one application-name table and adds their names to the other, in either
 * direction. Going to QyDb, the table's own add rejects a name that is already present; going to
 * the kit, the name is looked up first. Kit objects are held by smart pointers, while QyDb records
 * are raw pointers that must be closed or, when the add failed, deleted.
 */
#include "dwgbridge/tables/KvOptRegAppTable.h"

#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbRegAppTable.h"
#include "dwgbridge/converter/CSetObjectHandle.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/values/KvOdText.h"
#include "geometry/kit/OdResultOf.h"
#include "platform/win/Debug.h"

bool KvOptRegAppTable::Od2Qy() {
  OdDbDatabase* odDb = m_converter->odDatabase();
  QyDbDatabase* qyDb = m_converter->qyDatabase();
  OdDbRegAppTablePtr odTable = odDb->getRegAppTableId().safeOpenObject();
  OdDbSymbolTableIteratorPtr it = odTable->newIterator();
  QyDbSymbolTable* qyTable = nullptr;
  if (qyDb->getRegAppTable(qyTable, QyDb::kForWrite) != Qycore::eOk || qyTable == nullptr) {
    return false;
  }
  for (; !it->done(); it->step()) {
    OdDbSymbolTableRecordPtr odRecord;
    // A record that will not open throws inside the lambda; OdResultOf turns that into a status,
    // so the loop loses this one name and goes on.
    if (OdResultOf([&] { odRecord = it->getRecordId().safeOpenObject(); }) != eOk) {
      OutputDebugString(
          _T("Error KvOptRegAppTable::Od2Qy pTableIter->getRecordId().safeOpenObject();"));
      continue;
    }
    auto* record = new QyDbRegAppTableRecord();
    CString name = KvOdText::ToCString(odRecord->getName());
    record->setName(name);
    std::unique_ptr<CSetObjectHandle> keeper;
    if (m_converter->keepHandles()) {
      keeper = std::make_unique<CSetObjectHandle>(record, odRecord->handle(), qyDb, m_converter);
    }
    if (qyTable->add(record) != Qycore::eOk) {
      // A name the QyDb table holds already (one of its own records): the QyDb record stays.
      if (keeper) keeper->release();
      // The keeper was built on the record's pointer, so it has to go before the record is
      // deleted.
      keeper.reset();
      delete record;
      continue;
    }
    keeper.reset();
    record->close();
  }
  qyTable->close();
  return true;
}

bool KvOptRegAppTable::Qy2Od() {
  OdDbDatabase* odDb = m_converter->odDatabase();
  QyDbDatabase* qyDb = m_converter->qyDatabase();
  OdDbRegAppTablePtr odTable = odDb->getRegAppTableId().safeOpenObject(true);
  QyDbSymbolTable* qyTable = nullptr;
  if (qyDb->getRegAppTable(qyTable, QyDb::kForRead) != Qycore::eOk || qyTable == nullptr) {
    return false;
  }
  QyDbRegAppTableIterator* it = nullptr;
  static_cast<QyDbRegAppTable*>(qyTable)->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) {
    QyDbRegAppTableRecord* record = nullptr;
    if (it->getRecord(record, QyDb::kForRead) != Qycore::eOk || record == nullptr) continue;
    const TCHAR* name = nullptr;
    record->getName(name);
    OdString odName = KvOdText::FromCString(name);
    // iCompare ignores case, so "acad" is left out too.
    if (odName.iCompare(OdString("ACAD")) != 0) {
      // The lookup includes erased records: an erased one is found here and revived below instead
      // of getting a second record of the same name.
      OdDbObjectId existing = odTable->getAt(odName, true);
      if (!existing.isNull()) {
        // The kit table has a record of the name: that record serves.
        OdDbObjectPtr kept = existing.safeOpenObject(true, true);
        if (kept->isErased()) kept->erase(false);
      } else {
        OdDbRegAppTableRecordPtr odRecord = OdDbRegAppTableRecord::createObject();
        odRecord->setName(odName);
        m_converter->addOdObjectKeepHandle(record, odRecord.get());
        odTable->add(odRecord.get());
      }
    }
    record->close();
  }
  // The iterator can still be null here; deleting null does nothing.
  delete it;
  qyTable->close();
  return true;
}
