#pragma once
// The start-up of the entities folder's tests and of the folders above it that are tested
// without the CAD API's start-up (cadapi/runtime/tests/RuntimeTestStart.h).
#include "cadapi/draw/tests/DrawTestStart.h"

namespace KvTestStart {

// The draw folder, then the curve entities, the proxy, the solid and trace, the point, the
// multiline and the block reference, the curves' regeneration kind, the polyline's upgrade on
// opening and the curves' shape, intersection and drawing hooks.
void Entities();

}  // namespace KvTestStart
