#pragma once
// The chord line of a sampled curve: the sample points joined in order. Ellipses and splines
// split, and find points by length, on it.
#include <vector>

#include "cadapi/runtime/QyDbEntityTypes.h"
#include "cadapi/runtime/QyDbTypes.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"

namespace KvChordLine {

// Where a point falls on the chord line: the chord index plus the fraction along it, the
// nearest point of the line, and the point that asked.
struct Cut {
  double position;
  QyGePoint2d point;
  QyGePoint3d asked;
};

// The nearest point of the chord line (the first of equally near ones). The line has at least
// one point.
Cut Project(const QyArray<QyGePoint2d>& points, const QyGePoint2d& p);

// The point at the given length from the start; false beyond the line's length.
bool PointAt(const QyArray<QyGePoint2d>& points, double dist, QyGePoint2d& out);

// The pieces of the chord line between the cuts, which are sorted along the line first. Each
// cut ends one piece and starts the next at its nearest point exactly; a sample that coincides
// with a cut gives way to it. Pieces of fewer than two points (a cut at an end) are left out.
std::vector<QyArray<QyGePoint3d>> Split(const QyArray<QyGePoint2d>& samples,
                                        std::vector<Cut>& cuts);

}  // namespace KvChordLine

class QyDbCurve;
class QyDbEntity;

namespace KvChordLine {
// The intersection of a sampled curve: its samples (deviation 0.05) joined into a temporary
// lightweight polyline, which the entity table intersects with the other entity; the points
// are appended. 291 with fewer than two samples, else the table's status.
Qycore::ErrorStatus Intersect(const QyDbCurve* curve, const QyDbEntity* other, QyDb::Intersect mode,
                              QyArray<QyGePoint3d>& points, int thisMarker, int otherMarker,
                              int flags);
}  // namespace KvChordLine
