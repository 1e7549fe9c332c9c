#pragma once
// The object smart pointer: opens an id through the open protocol and closes the object when
// it goes out of scope (or deletes it when it is in no database). Plug-ins are built against
// this header, so its behaviour is part of the API.
#include "cadapi/runtime/QyDbObject.h"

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
    if (object->imp()->record() == nullptr) {
      delete object;
      return Qycore::eOk;
    }
    return object->close();
  }

 protected:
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
    Qycore::ErrorStatus status = Kv::qydbOpenQyDbObject(object, id, mode, openErased);
    if (status == Qycore::eOk) {
      T* typed = T::cast(object);
      if (typed == nullptr) {
        object->close();
        status = Qycore::eWrongObjectType;
      } else {
        this->m_object = typed;
      }
    }
    this->m_status = status;
  }
  // Takes a new object that is in no database (deleted at the end unless it was added).
  explicit QyDbObjectPointer(T* object) {
    this->m_object = object;
    this->m_status = object != nullptr ? Qycore::eOk : Qycore::eNullObjectId;
  }
};
