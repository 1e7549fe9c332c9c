// The members of the run-time object that only the desktop family declares.
#include "cadapi/runtime/QyRxObject.h"

#include "cadapi/runtime/QyRxClass.h"

LPCTSTR QyRxObject::appName() const {
  const QyRxClass* cls = isA();
  return cls != nullptr ? cls->App() : nullptr;
}
