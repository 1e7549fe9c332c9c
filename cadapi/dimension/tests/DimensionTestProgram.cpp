// The start-up of the programs of the dimension folder's tests: the folder's own.
#include "cadapi/dimension/tests/DimensionTestStart.h"

void KvTestStart::Program() { Dimension(); }
