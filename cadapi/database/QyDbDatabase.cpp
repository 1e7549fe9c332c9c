#include "cadapi/database/QyDbDatabase.h"

QYRX_DEFINE_MEMBERS(QyDbDatabase, QyRxObject, nullptr)
