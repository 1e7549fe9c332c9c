#pragma once
// Registered applications: one record per application name that may own extended data. The
// records carry only a symbol table record's own fields.
#include "cadapi/database/QyDbSymbolTable.h"

class QyDbRegAppTableRecord : public QyDbSymbolTableRecord {
  QYRX_DECLARE_MEMBERS(QyDbRegAppTableRecord)
 public:
  ~QyDbRegAppTableRecord() override = default;
};

class QyDbRegAppTableIterator : public QyDbSymbolTableIterator {
 public:
  Qycore::ErrorStatus getRecord(QyDbRegAppTableRecord*& record,
                                QyDb::OpenMode mode = QyDb::kForRead,
                                bool openErased = false) const;

 private:
  friend class QyDbRegAppTable;
  using QyDbSymbolTableIterator::QyDbSymbolTableIterator;
};

class QyDbRegAppTable : public QyDbSymbolTable {
  QYRX_DECLARE_MEMBERS(QyDbRegAppTable)
 public:
  ~QyDbRegAppTable() override = default;
  using QyDbSymbolTable::getAt;
  using QyDbSymbolTable::newIterator;
  // 22 unknown name, 80 erased, then the open status (46 another class, 83 open for write).
  Qycore::ErrorStatus getAt(LPCTSTR name, QyDbRegAppTableRecord*& record,
                            QyDb::OpenMode mode = QyDb::kForRead, bool openErased = false);
  Qycore::ErrorStatus newIterator(QyDbRegAppTableIterator*& iterator, bool atBeginning = true,
                                  bool skipErased = true) const;
};
