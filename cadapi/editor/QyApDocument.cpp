#include "cadapi/editor/QyApDocument.h"

#include "cadapi/runtime/QyRxClass.h"

QYRX_DEFINE_MEMBERS(QyApDocument, QyRxObject, nullptr)
