#pragma once
// The centre of a view or viewport: stored in the view's display coordinates, wanted in
// world coordinates. Until the projection is written the stored centre is given as it is.
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

QyGePoint2d ConvertViewCenterDcs(const QyGePoint2d& center, const QyGeVector3d& direction,
                                 double twist, const QyGePoint3d& target, double elevation);
