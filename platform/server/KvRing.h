#pragma once
// Preparation of polygon rings shared by both triangulations: duplicate removal and
// orientation.
#include <vector>

#include "platform/server/KvTypes.h"

namespace KvT {

// Keeps, in input order, every point that has no kept predecessor within 1e-10 in
// both coordinates (differences taken in single precision). Runs in O(n log n).
std::vector<Kv2dPointGL> RemoveDuplicatePoints(const Kv2dPointGL* points, int count);

// Signed area of the closed ring (positive when counter-clockwise), in double.
double RingSignedArea(const Kv2dPointGL* points, int count);

// 1 when the ring runs clockwise, -1 when it runs counter-clockwise, 0 when its area
// is zero or it has fewer than 3 points. Decided by the signed area, so rings with
// more reflex than convex corners are judged right.
int RingOrientation(const Kv2dPointGL* points, int count);

}  // namespace KvT
