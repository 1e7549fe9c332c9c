#pragma once
// The block record that new and copied entities of a database go into.
#include "cadapi/runtime/QyDbObjectId.h"

class QyDbDatabase;

namespace Kv {
// The block record of the database's current layout; model space when no layout tells, the
// null id without a database.
QyDbObjectId CurrentSpaceId(QyDbDatabase* database);
}  // namespace Kv
