// The start-up of the programs of the database folder's tests: the folder's own.
#include "cadapi/database/tests/DatabaseTestStart.h"

void KvTestStart::Program() { Database(); }
