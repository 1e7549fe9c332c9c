#pragma once
// The start-up of the dimension folder's tests and of the folders above it that are tested
// without the CAD API's start-up (cadapi/runtime/tests/RuntimeTestStart.h).
#include "cadapi/text/tests/TextTestStart.h"

namespace KvTestStart {

// The text folder, then the dimension entities.
void Dimension();

}  // namespace KvTestStart
