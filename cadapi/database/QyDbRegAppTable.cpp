/*
 * Registers the table of application names and its record class, and narrows the general symbol
 * table's lookup and iteration to QyDbRegAppTableRecord, so that callers need no cast; the work
 * itself is done by the shared typed helpers of the base classes.
 */
#include "cadapi/database/QyDbRegAppTable.h"

using Qycore::ErrorStatus;

namespace {
// The class definitions below take these functions as makers, which is how an object can be
// created from its class alone.
QyRxObject* NewRegAppTable() { return new QyDbRegAppTable(); }
QyRxObject* NewRegAppTableRecord() { return new QyDbRegAppTableRecord(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbRegAppTable, QyDbSymbolTable, &NewRegAppTable)
QYRX_DEFINE_MEMBERS(QyDbRegAppTableRecord, QyDbSymbolTableRecord, &NewRegAppTableRecord)

ErrorStatus QyDbRegAppTable::getAt(LPCTSTR name, QyDbRegAppTableRecord*& record,
                                   QyDb::OpenMode mode, bool openErased) {
  return GetTypedAt(name, record, mode, openErased);
}

ErrorStatus QyDbRegAppTable::newIterator(QyDbRegAppTableIterator*& iterator, bool atBeginning,
                                         bool skipErased) const {
  return NewTypedIterator(iterator, atBeginning, skipErased);
}

ErrorStatus QyDbRegAppTableIterator::getRecord(QyDbRegAppTableRecord*& record, QyDb::OpenMode mode,
                                               bool openErased) const {
  return getTypedRecord(record, mode, openErased);
}
