#pragma once
// The start-up folder's part of the start-up (cadapi/runtime/KvStartSlice.h): no classes of its
// own; the services only the folders at this height can give: the clips' curve ends and
// unclipped extents, the joining of hatch loops, a new drawing's drafting settings (over the
// layout's write block of viewports), and each family's services of its own.
#include "cadapi/runtime/KvStartSlice.h"

KvStartSlice KvGlobalSlice();
