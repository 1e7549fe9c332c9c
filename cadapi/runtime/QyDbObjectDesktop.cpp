// The members of the database object that only the desktop family declares.
#include "cadapi/runtime/QyDbObject.h"

void QyDbObject::addPersistentReactor(const QyDbObjectId&) { modifyStep(); }
Qycore::ErrorStatus QyDbObject::removePersistentReactor(const QyDbObjectId&) {
  modifyStep();
  return Qycore::eReactorNotFound;
}
