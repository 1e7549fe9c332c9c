#pragma once
// The kernel's plane-geometry toolbox for display work: clipping a segment and a closed region
// against an axis-aligned rectangle, a tolerant point-on-segment test, an even-odd
// point-in-polygon test and the bounds of four points. No function keeps state.
//
// A clip rectangle is (minX, minY, maxX, maxY) in the space of the points, with minX < maxX and
// minY < maxY; it is never normalised. A region is closed implicitly and needs 3 points.
#include <vector>

#include "kernel/core/KvKernelGeometry.h"

namespace KvT {

// Cohen-Sutherland: true when part of the segment lies in the rectangle (border included); the
// outputs then hold that part. False leaves the outputs untouched.
bool Clip(double minX, double minY, double maxX, double maxY, double x1, double y1, double x2,
          double y2, double& outX1, double& outY1, double& outX2, double& outY2);

// Clips the region in place. True when 3 points or more are left (the vector then holds them);
// false otherwise, with the vector unchanged.
bool RegionClip(std::vector<QyGePoint2d>& points, double minX, double minY, double maxX,
                double maxY);

// Whether the point lies on the segment within the tolerance. A segment of zero length
// measures the distance to its one point.
bool PointOnLine(double x1, double y1, double x2, double y2, double px, double py, double tol);

// The even-odd test of the point against the closed polygon; false below 3 points.
bool PointInPolyline(const std::vector<QyGePoint2d>& points, double x, double y);

// The smallest and the largest x and y of the four points. The 3d form leaves the z of both
// outputs as they are.
void GetOrthoBound(const QyGePoint2d& p1, const QyGePoint2d& p2, const QyGePoint2d& p3,
                   const QyGePoint2d& p4, QyGePoint2d& minPoint, QyGePoint2d& maxPoint);
void GetOrthoBound(const QyGePoint3d& p1, const QyGePoint3d& p2, const QyGePoint3d& p3,
                   const QyGePoint3d& p4, QyGePoint3d& minPoint, QyGePoint3d& maxPoint);

// Sutherland-Hodgman against the bottom, right, top and left sides in this order; points on the
// border count as outside and come back as computed intersections. The result replaces the
// output; an input of fewer than 3 points leaves the output untouched. Callers treat fewer
// than 3 result points as nothing visible. Input and output may be one vector. The space data
// clips its regions with it as well.
void ClipPolygonToRect(double minX, double minY, double maxX, double maxY,
                       const std::vector<QyGePoint2d>& input, std::vector<QyGePoint2d>& output);

}  // namespace KvT
