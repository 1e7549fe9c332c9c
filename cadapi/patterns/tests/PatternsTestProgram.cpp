// The start-up of the programs of the pattern readers' tests: the hatch folder's, below them;
// the readers register no classes of their own.
#include "cadapi/hatch/tests/HatchTestStart.h"

void KvTestStart::Program() { Hatch(); }
