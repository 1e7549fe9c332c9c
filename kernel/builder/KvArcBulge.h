#pragma once
// The two bulge routines of the display toolbox for arc segments of polylines. A bulge is
// tan(sweep / 4), positive counter-clockwise.
#include "kernel/core/KvKernelGeometry.h"

namespace KvT {

// The bulge of the arc from `start` through `onArc` to `end`. False with a bulge of 0 when two
// of the points coincide (global tolerance) or the points give no arc (collinear points).
bool GetArcBulge(QyGePoint2d start, QyGePoint2d onArc, QyGePoint2d end, double& bulge);
// The point halfway along the arc segment from `start` to `end` with the bulge; the answer
// tells whether the point could be evaluated.
bool GetAtArcCenPt(QyGePoint2d start, QyGePoint2d end, double bulge, QyGePoint2d& middle);

}  // namespace KvT
