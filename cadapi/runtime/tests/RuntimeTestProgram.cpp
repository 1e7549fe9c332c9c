// The start-up of the programs of the runtime folder's tests: the folder's own.
#include "cadapi/runtime/tests/RuntimeTestStart.h"

void KvTestStart::Program() { Runtime(); }
