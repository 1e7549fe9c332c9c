#pragma once
// Clean-up of the chord points of a sampled spline: a lone end chord far longer than its
// neighbour that also turns far more sharply is an artefact of the sampling and is dropped.
#include "geometry/api/QyArray.h"
#include "kernel/core/KvKernelGeometry.h"

namespace KvT {

// Looks at points n to n + 3. At the end (n not 0) the last point and parameter are removed
// when the turn at point n + 2 is more than three times the turn at n + 1 and the last chord is
// more than 20 times the one before; at the start (n = 0) the same test mirrored removes the
// first point and parameter. True when a point was removed.
bool ProcNurbCurveDispersePoint(int n, QyArray<QyGePoint2d>& points, QyArray<double>& params);

}  // namespace KvT
