#pragma once
// How the server NURBS curves build their curve-library curve and read it back. Points travel
// as 3d points (z = 0 for the 2d curve); a curve that cannot be built comes back null.
#include <cstdint>
#include <vector>

#include "geometry/api/QyArray.h"
#include "geometry/curves/NURBS.h"

namespace KvNurbBuild {

// From definition data: the stored knots (one per control point) and the span length of the
// parameter range; the control points are Cartesian and get weighted here when weights are
// given.
__attribute__((visibility("hidden"))) CNURBS* FromDefinition(int degree,
                                                             const QyArray<double>& knots,
                                                             const std::vector<C3Point>& points,
                                                             const QyArray<double>& weights,
                                                             double span);
// From a full knot vector: degree 1 to 9, at least two control points and enough knots (the
// degree's own count, or four more than the points).
__attribute__((visibility("hidden"))) CNURBS* FromKnotVector(int degree,
                                                             const QyArray<double>& knots,
                                                             const std::vector<C3Point>& points,
                                                             const QyArray<double>& weights);
// The cubic through the fit points; the end tangents are used only when useTangents is set,
// natural ends otherwise.
__attribute__((visibility("hidden"))) CNURBS* FitCubic(const std::vector<C3Point>& fitPoints,
                                                       double tol, const C3Point& startTangent,
                                                       const C3Point& endTangent, bool useTangents);
// Appends the stored knots, the Cartesian control points and (for a rational curve) the
// weights; answers the degree and the span length.
__attribute__((visibility("hidden"))) void ReadDefinition(const CNURBS& curve, int& degree,
                                                          QyArray<double>& knots,
                                                          std::vector<C3Point>& points,
                                                          QyArray<double>& weights, double& span);

}  // namespace KvNurbBuild
