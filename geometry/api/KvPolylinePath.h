#pragma once
// The polyline offset on plain vertex and bulge lists, shared by the 2d polylines of both
// families: a bulged polyline becomes a path of lines and circular arcs of the curve library,
// the library offsets the path, and every resulting chain is read back into vertices and
// bulges, from which each family builds its own polyline objects.
//
// Bulge i belongs to the segment from vertex i to vertex i + 1 (tan(sweep / 4), positive
// counter-clockwise); a missing bulge counts as 0.
#include <vector>

#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/curves/GeoDefs.h"

class CPath;

namespace KvPolylinePath {

// The vertices and bulges of one polyline.
struct Polyline {
  QyArray<QyGePoint2d> vertices;
  QyArray<double> bulges;
};

// Appends the polyline's segments to the path: a segment whose vertices lie closer than 1e-6 is
// left out, a bulge of 0 (within 1e-10) gives a line, any other the arc of the bulge, or a line
// when that arc cannot be built. -1 with fewer than two vertices; then the path's domain.
GeoStatus FromBulges(const QyArray<QyGePoint2d>& vertices, const QyArray<double>& bulges,
                     CPath& path);

// The vertices and bulges of a path of line segments, bounded rays or lines and circular arcs,
// appended to the two lists: each curve's start point and bulge (two of each for an arc of
// nearly a full turn), then the first vertex again for a closed path of at least two vertices,
// or the end point of the last curve for an open one, both with bulge 0. -1 for an empty path
// or any other curve; the lists may then hold part of the result.
GeoStatus ToBulges(const CPath& path, QyArray<QyGePoint2d>& vertices, QyArray<double>& bulges);

// The parallel polylines of the polyline at distance d on the side of the point (flip: the other
// side), appended to out. False, with nothing appended, when the polyline has fewer than two
// vertices, the offset fails or a resulting chain is not made of lines and circular arcs.
bool Offset(const QyArray<QyGePoint2d>& vertices, const QyArray<double>& bulges, double d,
            const QyGePoint3d& side, bool flip, std::vector<Polyline>& out);

}  // namespace KvPolylinePath
