/*
 * Defines the scale that has factor 1 on each axis.
 */
#include "server/geometry/values/QyGeScale3d.h"

const QyGeScale3d QyGeScale3d::kIdentity(1.0, 1.0, 1.0);
