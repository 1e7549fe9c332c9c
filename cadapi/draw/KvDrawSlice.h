#pragma once
// The draw folder's part of the start-up (cadapi/runtime/KvStartSlice.h): the classes of the
// world-draw road (geometry sinks, draw contexts, sub-entity traits and text styles); every new
// entity gets its display-data control.
#include "cadapi/runtime/KvStartSlice.h"

KvStartSlice KvDrawSlice();
