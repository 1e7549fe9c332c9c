// The start-up of the programs of the hatch folder's tests: the folder's own.
#include "cadapi/hatch/tests/HatchTestStart.h"

void KvTestStart::Program() { Hatch(); }
