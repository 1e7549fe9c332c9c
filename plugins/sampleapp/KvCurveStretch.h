#pragma once
// The stretch of a drawing curve between two of its points, as a new curve outside any database:
// a short line where both points meet at one end, the whole curve where they are its two
// ends, else the stretch the curve's split leaves between them.
#include <memory>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"

class QyDbEntity;

namespace sampleapp {

// Points within this of an end (or of each other) count as that end.
constexpr double kStretchEndTolerance = 1.0;

// The stretch of the curve `id` between `a` and `b` (both on it); null when the curve does not
// open as a curve or its split gives no such stretch.
std::unique_ptr<QyDbEntity> CurveStretchBetween(const QyGePoint3d& a, const QyGePoint3d& b,
                                                const QyDbObjectId& id);

}  // namespace sampleapp
