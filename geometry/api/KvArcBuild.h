#pragma once
// How the server arcs build their curve-library arc and read it back: the constructions from
// three points, from a radius and a plane normal and from a bulge, the bulge of an arc and the
// angles of a bulge arc. Every new arc comes from a non-throwing allocation and may be null.
#include "geometry/curves/EllipArc.h"

namespace KvArcBuild {

// Centre, axes zero, parameters 0 to 2 pi.
__attribute__((visibility("hidden"))) CEllipArc* NewEmptyArc();
// The arc from p1 through p2 to p3 (planar, z ignored). *status 14 for coincident or collinear
// points, -1 when no valid circle results, 0 otherwise; the arc is handed out whatever the
// status.
__attribute__((visibility("hidden"))) CEllipArc* NewThreePointArc(const C3Point& p1,
                                                                  const C3Point& p2,
                                                                  const C3Point& p3,
                                                                  GeoStatus* status);
// The counter-clockwise arc about the normal from startAngle to endAngle (the end moved past the
// start by whole turns of the library's 2 pi); a radius of at most 1e-6 becomes 2e-6. The angles
// are measured in the arbitrary-axis frame of the normal, into which the centre is carried too.
__attribute__((visibility("hidden"))) CEllipArc* NewRadiusArc(double radius, const C3Point& centre,
                                                              const C3Point& normal,
                                                              double startAngle, double endAngle);
// The arc from start to end with the bulge (positive: counter-clockwise about z); a bulge of at
// most 1e-6 becomes 1e-6. Coincident ends are repaired by the caller.
__attribute__((visibility("hidden"))) CEllipArc* NewBulgeArc(const C3Point& start,
                                                             const C3Point& end, double bulge);
// The arc's end points and its bulge: tan(sweep / 4), negative for a clockwise arc; 1e-6 for an
// arc that is not circular or has no length.
__attribute__((visibility("hidden"))) void GetBulge(const CEllipArc& arc, C3Point& start,
                                                    C3Point& end, double& bulge);
// The counter-clockwise angles from the x axis, in [0, 2 pi), of the bulge arc from start to end
// (z ignored); 0 and 1e-6 for a degenerate one.
__attribute__((visibility("hidden"))) void GetAngles(const C3Point& start, const C3Point& end,
                                                     double bulge, double& startAngle,
                                                     double& endAngle);

}  // namespace KvArcBuild
