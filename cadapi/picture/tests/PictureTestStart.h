#pragma once
// The start-up of the picture folder's tests and of the folders above it that are tested without
// the CAD API's start-up (cadapi/runtime/tests/RuntimeTestStart.h).
#include "cadapi/layout/tests/LayoutTestStart.h"

namespace KvTestStart {

// The layout folder, then the raster image with its own regeneration kind and the image mark;
// in the desktop family also the image base, the QR code, the OLE frame and the wipeout.
void Picture();

}  // namespace KvTestStart
