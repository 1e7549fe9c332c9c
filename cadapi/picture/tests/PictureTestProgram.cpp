// The start-up of the programs of the picture folder's tests: the folder's own.
#include "cadapi/picture/tests/PictureTestStart.h"

void KvTestStart::Program() { Picture(); }
