#pragma once
// The text folder's part of the start-up (cadapi/runtime/KvStartSlice.h): the single-line and
// multi-line texts, the attributes and their definitions and the block reference (with the
// desktop family's comment); the texts are rebuilt on every regeneration and attributes filed by
// older versions are brought up to date when opened for write.
#include "cadapi/runtime/KvStartSlice.h"

KvStartSlice KvTextSlice();
