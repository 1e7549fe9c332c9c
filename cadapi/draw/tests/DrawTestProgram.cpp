// The start-up of the programs of the draw folder's tests: the folder's own.
#include "cadapi/draw/tests/DrawTestStart.h"

void KvTestStart::Program() { Draw(); }
