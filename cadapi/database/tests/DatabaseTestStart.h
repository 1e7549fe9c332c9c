#pragma once
// The start-up of the database folder's tests and of the folders above it that are tested
// without the CAD API's start-up (cadapi/runtime/tests/RuntimeTestStart.h).
#include "cadapi/runtime/tests/RuntimeTestStart.h"

namespace KvTestStart {

// The run-time folder, then the symbol tables and their records, dictionaries, extension
// records, image definitions, the database, plot settings and layouts, filters and the system
// variable undo record; layer and dimension style records filed by older versions are brought
// up to date when opened for write.
void Database();

}  // namespace KvTestStart
