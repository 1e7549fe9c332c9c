#pragma once
// The geometry value types the space data and the vertex buffers compute with.
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KvKernelGeometry.h"
