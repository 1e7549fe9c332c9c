#pragma once
// The two closest-point searches that the server curves run on their curve-library objects.
#include "geometry/curves/Curve.h"

namespace KvCurveProjection {

// The projection of the point onto the curve: tolerance 1e-9, no parameter excluded; a search
// that ends without a better candidate (status 14) still answers the best one it found.
__attribute__((visibility("hidden"))) bool Project(const CCurve& curve, const C3Point& point,
                                                   C3Point& foot, double& param, double& distance);
// The projection, then the start and end points when they are nearer.
__attribute__((visibility("hidden"))) bool Nearest(const CCurve& curve, const C3Point& point,
                                                   C3Point& foot, double& param, double& distance);

}  // namespace KvCurveProjection
