#pragma once
// The run-time folder's part of the start-up (KvStartSlice.h): the classes of the object
// model, the filers, the module loader and the events.
#include "cadapi/runtime/KvStartSlice.h"

KvStartSlice KvRuntimeSlice();
