#include "cadapi/runtime/QyRxEvent.h"

QYRX_DEFINE_MEMBERS(QyRxEvent, QyRxObject, nullptr)
QYRX_DEFINE_MEMBERS(QyRxEventReactor, QyRxObject, nullptr)
