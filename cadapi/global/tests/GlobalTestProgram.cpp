// The start-up of the programs of the start-up folder's tests: the CAD API's own.
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/tests/RuntimeTestStart.h"

void KvTestStart::Program() { Kv::InitArx(0, nullptr); }
