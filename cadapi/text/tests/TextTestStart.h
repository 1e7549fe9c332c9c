#pragma once
// The start-up of the text folder's tests and of the folders above it that are tested without
// the CAD API's start-up (cadapi/runtime/tests/RuntimeTestStart.h).
#include "cadapi/entities/tests/EntitiesTestStart.h"

namespace KvTestStart {

// The entities folder, then the single-line and multi-line texts, the attributes and their
// definitions (and the comment in the desktop family), rebuilt on every regeneration; the
// attributes filed by older versions are brought up to date when opened for write.
void Text();

}  // namespace KvTestStart
