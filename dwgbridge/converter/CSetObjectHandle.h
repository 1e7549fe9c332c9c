#pragma once
// Keeps a kit object's handle on the QyDb object made for it while reading: while the scope
// lives, the QyDb database's add-object procedure gives the expected object the expected
// handle. When the database had to give it another handle, the pair (wanted, actual) goes to
// the converter at the end of the scope. The expected object and handle are process-wide, so
// scopes do not nest.
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbHandle.h"
#include "dwgbridge/sdk/OdDbObjectId.h"

class KvOptDatabase;
class QyDbObject;

class CSetObjectHandle {
 public:
  CSetObjectHandle(QyDbObject* object, const OdDbHandle& handle, QyDbDatabase* database,
                   KvOptDatabase* converter);
  CSetObjectHandle(const CSetObjectHandle&) = delete;
  CSetObjectHandle& operator=(const CSetObjectHandle&) = delete;
  virtual ~CSetObjectHandle();
  // Puts the previous procedure back at once; the end of the scope then does nothing.
  void release();

 private:
  static void setObjectHandleCallback(QyDbObject* object, QyDbHandle* handle);
  KvAddObjectProc m_previous = nullptr;
  QyDbObject* m_object;
  QyDbDatabase* m_database;
  KvOptDatabase* m_converter;
};
