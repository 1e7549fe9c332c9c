#pragma once
// The centre of a view or viewport: stored in the view's display coordinates (two coordinates
// in the plane across the view direction), wanted in world coordinates.
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

// The x and y of the world point the display centre denotes: the display axes turned by the
// twist, placed at the target, and, for a view that is not horizontal, moved along the view
// direction onto the plane z = elevation.
QyGePoint2d ConvertViewCenterDcs(const QyGePoint2d& center, const QyGeVector3d& direction,
                                 double twist, const QyGePoint3d& target, double elevation);
