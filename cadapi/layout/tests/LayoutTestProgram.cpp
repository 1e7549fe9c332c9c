// The start-up of the programs of the layout folder's tests: the folder's own.
#include "cadapi/layout/tests/LayoutTestStart.h"

void KvTestStart::Program() { Layout(); }
