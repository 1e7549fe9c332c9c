// The members of the class descriptor that only the desktop family declares.
#include "cadapi/runtime/QyRxClass.h"

QyRxClass* QyRxClass::myParent() const { return m_parent; }
