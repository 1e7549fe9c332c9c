#pragma once
// Joining lines, arcs and lightweight polylines, given in any order and direction, into one new
// polyline: the curves are ordered into a chain whose joints lie within a tolerance (measured
// in the XY plane), then their vertices, bulges and widths are written into a polyline that
// belongs to no database.
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"

class QyDbPolyline;

namespace Kv {
// The joined polyline (the caller adds it to a database or deletes it), or null when the ids
// hold no usable curve, when the usable curves do not form one chain within the tolerance, or
// when a curve cannot be opened while the polyline is built. Ids of other curves (circles,
// splines, classes derived from the three) are left out.
QyDbPolyline* CurvesComposite(const QyArray<QyDbObjectId>& ids, double tolerance);
}  // namespace Kv
