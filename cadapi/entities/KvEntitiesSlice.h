#pragma once
// The entities folder's part of the start-up (cadapi/runtime/KvStartSlice.h): the curve
// entities, the proxy, the solid and trace, the point and the multiline (with the desktop
// family's construction lines and shape, the server family's 3D polyline), rebuilt on every
// regeneration; polylines filed by older versions are brought up to date when opened for write.
// The curves describe their shapes and draw the polyline and the spline for the folders below.
#include "cadapi/runtime/KvStartSlice.h"

KvStartSlice KvEntitiesSlice();
