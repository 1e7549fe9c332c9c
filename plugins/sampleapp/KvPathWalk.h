#pragma once
// A path walked by the user over connected curves: from a start point to an end point, each
// step following the curve that leaves the last point, and at a fork the curve the user picks
// among the ones that red arrows point at. Curves inside block references are followed where
// they lie, without exploding the references.
#include <vector>

#include "geometry/api/QyGePoint3d.h"
#include "plugins/sampleapp/KvPathCurves.h"

class KvResbuf;

namespace sampleapp {

// How close a curve end must lie to the point the walk stands at.
constexpr double kPathWalkTolerance = 0.5;

// Asks for the start and end points and walks. Appends the ids of the curves walked, from the
// curve reaching the end point back to the curve at the start point. False on a cancelled
// prompt or fork, and when the walk finds no curve to go on. The object snap mode loses its
// nearest-point snap while it runs and is restored on every way out.
bool PigGetPathFunction(const KvResbuf* input, KvResbuf* output);

// The walk itself in world coordinates: true with the curves walked, the last one first.
bool FollowPath(const QyGePoint3d& target, const QyGePoint3d& start,
                std::vector<KvPathCurve>& result);

}  // namespace sampleapp
