// The start-up of the programs of the text folder's tests: the folder's own.
#include "cadapi/text/tests/TextTestStart.h"

void KvTestStart::Program() { Text(); }
