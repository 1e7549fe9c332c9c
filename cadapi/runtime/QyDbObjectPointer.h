#pragma once
// The object smart pointers: they open an object through the open protocol (by id, or a
// database's symbol table, or a named record) and close it when they go out of scope (or
// delete it when it is in no database). Plug-ins are built against this header, so its
// behaviour belongs to the API contract.
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/KvServices.h"

template <class T>
class QyDbObjectPointerBase {
 public:
  QyDbObjectPointerBase() = default;
  QyDbObjectPointerBase(const QyDbObjectPointerBase&) = delete;
  QyDbObjectPointerBase& operator=(const QyDbObjectPointerBase&) = delete;
  virtual ~QyDbObjectPointerBase() { close(); }

  T* object() const { return m_object; }
  T* operator->() const { return m_object; }
  Qycore::ErrorStatus openStatus() const { return m_status; }
  // Closes the held object (or deletes it when it has no record); the pointer becomes null.
  Qycore::ErrorStatus close() {
    if (m_object == nullptr) return Qycore::eOk;
    T* object = m_object;
    m_object = nullptr;
    // Through the object base: a class may declare an `imp()` of its own that hides it.
    if (static_cast<QyDbObject*>(object)->imp()->record() == nullptr) {
      delete object;
      return Qycore::eOk;
    }
    return object->close();
  }

 protected:
  // Keeps an opened object when it is a kind of T; otherwise closes it again: 46.
  void Keep(Qycore::ErrorStatus status, QyDbObject* object) {
    m_status = status;
    if (status != Qycore::eOk) return;
    if (object == nullptr) {
      m_status = Qycore::eNullObjectId;
      return;
    }
    if (T* typed = T::cast(object)) {
      m_object = typed;
      return;
    }
    object->close();
    m_status = Qycore::eWrongObjectType;
  }

  T* m_object = nullptr;
  Qycore::ErrorStatus m_status = Qycore::eNullObjectId;
};

template <class T>
class QyDbObjectPointer : public QyDbObjectPointerBase<T> {
 public:
  QyDbObjectPointer() = default;
  // 46 when the object is not a kind of T (it is closed again).
  explicit QyDbObjectPointer(const QyDbObjectId& id, QyDb::OpenMode mode = QyDb::kForRead,
                             bool openErased = false) {
    QyDbObject* object = nullptr;
    const Qycore::ErrorStatus status = Kv::qydbOpenQyDbObject(object, id, mode, openErased);
    this->Keep(status, object);
  }
  // Takes a new object that is in no database (deleted at the end unless it was added).
  explicit QyDbObjectPointer(T* object) {
    this->m_object = object;
    this->m_status = object != nullptr ? Qycore::eOk : Qycore::eNullObjectId;
  }
};

// A database's symbol table of class T: 15 for a null database.
template <class T>
class QyDbSymbolTablePointer : public QyDbObjectPointerBase<T> {
 public:
  explicit QyDbSymbolTablePointer(QyDbDatabase* database, QyDb::OpenMode mode = QyDb::kForRead) {
    if (database == nullptr) {
      this->m_status = Qycore::eNullPointer;
      return;
    }
    QyDbObject* table = nullptr;
    // The call first: the table is filled by it.
    const Qycore::ErrorStatus status =
        KvServices::DatabaseLink().getSymbolTable(database, T::desc(), mode, table);
    this->Keep(status, table);
  }
};

// The named record of class T: 15 for a null name or database.
template <class T>
class QyDbSymbolTableRecordPointer : public QyDbObjectPointerBase<T> {
 public:
  QyDbSymbolTableRecordPointer(const TCHAR* name, QyDbDatabase* database,
                               QyDb::OpenMode mode = QyDb::kForRead, bool openErased = false) {
    if (name == nullptr || database == nullptr) {
      this->m_status = Qycore::eNullPointer;
      return;
    }
    QyDbObject* record = nullptr;
    const Qycore::ErrorStatus status = KvServices::DatabaseLink().getSymbolTableRecord(
        database, T::desc(), name, mode, openErased, record);
    this->Keep(status, record);
  }
};
