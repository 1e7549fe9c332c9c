#pragma once
// The dimension folder's part of the start-up (cadapi/runtime/KvStartSlice.h): the dimension
// entities, and the builder that fills their blocks.
#include "cadapi/runtime/KvStartSlice.h"

KvStartSlice KvDimensionSlice();
