#pragma once
// Opening a CAD API object as the class the converter expects.
#include "cadapi/runtime/QyDbObject.h"

// The object of an id, open in the mode as a T; null when it does not open or is of another
// class (it is closed again then).
template <class T>
T* KvOpenQy(const QyDbObjectId& id, QyDb::OpenMode mode) {
  QyDbObject* object = nullptr;
  if (id.isNull() || Kv::qydbOpenQyDbObject(object, id, mode) != Qycore::eOk || object == nullptr) {
    return nullptr;
  }
  T* typed = T::cast(object);
  if (typed == nullptr) object->close();
  return typed;
}
