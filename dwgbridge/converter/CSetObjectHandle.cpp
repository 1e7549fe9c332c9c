/*
 * Gives one object a chosen handle by swapping in the database's add-object procedure and putting
 * the former one back afterwards. The static callback has no context argument, so the constructor
 * passes it the object and the handle through the two file-level variables. The destructor
 * restores the procedure first and compares handles second.
 */
#include "dwgbridge/converter/CSetObjectHandle.h"

#include "cadapi/runtime/QyDbObject.h"
#include "dwgbridge/converter/KvOptDatabase.h"

namespace {
QyDbObject* g_expectedObject = nullptr;
QyDbHandle g_expectedHandle;
}  // namespace

CSetObjectHandle::CSetObjectHandle(QyDbObject* object, const OdDbHandle& handle,
                                   QyDbDatabase* database, KvOptDatabase* converter)
    : m_object(object), m_database(database), m_converter(converter) {
  if (m_database != nullptr) {
    m_previous = m_database->imp()->SetAddOBjectProc(&CSetObjectHandle::setObjectHandleCallback);
  }
  g_expectedObject = object;
  // The two halves of the 64-bit value, as the handle's hexadecimal text would parse.
  g_expectedHandle = QyDbHandle(static_cast<uint32_t>(handle.value()),
                                static_cast<uint32_t>(handle.value() >> 32));
}

CSetObjectHandle::~CSetObjectHandle() {
  // After release() the database pointer is null, so this return also skips recording a handle
  // pair.
  if (m_database == nullptr) return;
  m_database->imp()->SetAddOBjectProc(m_previous);
  m_database = nullptr;
  // A later scope took the expected object over: this one records nothing.
  if (g_expectedObject != m_object || m_object == nullptr || m_converter == nullptr) return;
  QyDbHandle actual;
  g_expectedObject->getAcDbHandle(actual);
  // A null handle means the object has none at this point, so there is no pair to record.
  if (actual != g_expectedHandle && !actual.isNull()) {
    m_converter->recordHandlePair(g_expectedHandle, actual);
  }
}

void CSetObjectHandle::release() {
  if (m_database == nullptr) return;
  m_database->imp()->SetAddOBjectProc(m_previous);
  m_database = nullptr;
}

void CSetObjectHandle::setObjectHandleCallback(QyDbObject* object, QyDbHandle* handle) {
  if (object != nullptr && object == g_expectedObject && handle != nullptr) {
    *handle = g_expectedHandle;
  }
}
