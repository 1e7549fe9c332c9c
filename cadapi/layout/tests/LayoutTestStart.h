#pragma once
// The start-up of the layout folder's tests and of the folders above it that are tested without
// the CAD API's start-up (cadapi/runtime/tests/RuntimeTestStart.h).
#include "cadapi/text/tests/TextTestStart.h"

namespace KvTestStart {

// The text folder, then the paper-space viewport, brought up to date when opened for write,
// and the layout's sheet and custom background, drawn behind a layout's entities; in the desktop
// family a write block takes viewports along.
void Layout();

}  // namespace KvTestStart
