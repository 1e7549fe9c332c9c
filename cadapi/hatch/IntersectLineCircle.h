#pragma once
// Where a straight segment meets a full circle, in the XY plane.
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"

// Appends the segment's points at its intersections with the circle (z 0), within 1e-8; the
// number appended, 0 to 2. Nothing is appended when a curve cannot be made or the
// intersection fails.
int IntersectLineCircle(const QyGePoint2d& start, const QyGePoint2d& end, const QyGePoint2d& centre,
                        double radius, QyArray<QyGePoint3d>& points);

class KvPolylineIntersectService;
// The polyline's intersection, below this folder, meets flat arcs through this function: the
// service Kv::InitArx installs for it.
KvPolylineIntersectService& IntersectLineCircleService();
