#pragma once
// The hatch folder's part of the start-up (cadapi/runtime/KvStartSlice.h): the hatch, rebuilt
// on every regeneration and brought up to date when opened for write; the polyline meets full
// circles through the hatch's curve bridge, and in the desktop family a hatch exploded out of
// a block reference scales its pattern.
#include "cadapi/runtime/KvStartSlice.h"

KvStartSlice KvHatchSlice();
