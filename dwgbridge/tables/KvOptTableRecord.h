#pragma once
// What the table converters share: adding a new QyDb record under the kit record's handle, the
// kit record a QyDb record is written to, and the name it gets when the kit refuses the QyDb name.
#include "cadapi/database/QyDbSymbolTable.h"
#include "dwgbridge/converter/CSetObjectHandle.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbObjectId.h"
#include "dwgbridge/sdk/OdDbSymbolTables.h"
#include "dwgbridge/sdk/OdString.h"
#include "platform/win/Debug.h"

// Adds the new record to the QyDb table through the table's own add (which fills the
// defaults a record of its kind needs); while the converter keeps handles, under the kit
// record's handle. The table's status: on a failure the record is not in the database and the
// caller still owns it.
template <class Table, class Record>
Qycore::ErrorStatus KvOptAddNewRecord(Table* table, Record* record, const OdDbHandle& handle,
                                      KvOptDatabase* converter) {
  if (!converter->keepHandles()) return table->add(record);
  CSetObjectHandle keeper(record, handle, converter->qyDatabase(), converter);
  const Qycore::ErrorStatus added = table->add(record);
  if (added != Qycore::eOk) keeper.release();
  return added;
}

// A fresh GUID text, as a kit name.
OdString KvOptGuidName();

// The kit record of the QyDb record's name, erased ones included. When there is none, a new
// one is added under the QyDb record's handle; it is named with a GUID when the kit refuses the
// name (the refusal goes to the debugger output) or when `guidName` asks for one.
template <class OdRecord>
OdDbObjectId KvOptKitRecordFor(KvOptDatabase* converter, OdDbSymbolTable* odTable, QyDbObject* qy,
                               const OdString& name, LPCTSTR refusal, bool guidName = false) {
  OdDbObjectId odId = odTable->getAt(name, true);
  if (!odId.isNull()) return odId;
  OdSmartPtr<OdRecord> created = OdRecord::createObject();
  if (guidName) {
    created->setName(KvOptGuidName());
  } else {
    try {
      created->setName(name);
    } catch (const OdError&) {
      OutputDebugString(refusal);
      created->setName(KvOptGuidName());
    }
  }
  converter->addOdObjectKeepHandle(qy, created.get());
  return odTable->add(created.get());
}
