#pragma once
// What the layer, linetype and dimension style converters share: adding a new QyDb record under
// the kit record's handle, and the name a kit record gets when the kit refuses the QyDb name.
#include "cadapi/database/QyDbSymbolTable.h"
#include "dwgbridge/CSetObjectHandle.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbObjectId.h"
#include "dwgbridge/sdk/OdString.h"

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
