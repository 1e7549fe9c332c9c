#include "cadapi/database/QyDbRegAppTable.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewRegAppTable() { return new QyDbRegAppTable(); }
QyRxObject* NewRegAppTableRecord() { return new QyDbRegAppTableRecord(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbRegAppTable, QyDbSymbolTable, &NewRegAppTable)
QYRX_DEFINE_MEMBERS(QyDbRegAppTableRecord, QyDbSymbolTableRecord, &NewRegAppTableRecord)

ErrorStatus QyDbRegAppTable::getAt(LPCTSTR name, QyDbRegAppTableRecord*& record,
                                   QyDb::OpenMode mode, bool openErased) {
  assertReadEnabled();
  record = nullptr;
  QyDbObjectId id;
  const ErrorStatus status = FindId(name, id, openErased);
  if (status != Qycore::eOk) return status;
  return Kv::OpenObjectAs(id, mode, openErased, record);
}

ErrorStatus QyDbRegAppTable::newIterator(QyDbRegAppTableIterator*& iterator, bool atBeginning,
                                         bool skipErased) const {
  assertReadEnabled();
  iterator = nullptr;
  if (!MayIterate()) return Qycore::eIteratorInUse;
  iterator = new QyDbRegAppTableIterator(symbolTableImp());
  iterator->start(atBeginning, skipErased);
  return Qycore::eOk;
}

ErrorStatus QyDbRegAppTableIterator::getRecord(QyDbRegAppTableRecord*& record, QyDb::OpenMode mode,
                                               bool openErased) const {
  return getTypedRecord(record, mode, openErased);
}
