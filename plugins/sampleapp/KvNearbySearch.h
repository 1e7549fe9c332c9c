#pragma once
// The entities of a kind at or near a point, nearest first: a crossing square of half side
// `radius` about the point chooses the candidates, then block references count by their
// insertion point and texts by the middle of their extents, each within `radius`; any other
// entity the filter admits counts as lying on the point.
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

namespace sampleapp {

// `point` in world coordinates; `filter` a selection filter (read only, may be null). `ids` is
// emptied and receives the ids found, nearest first, equal distances in selection order. True
// when it received any.
bool FindEntitiesNearPoint(const QyGePoint3d& point, const resbuf* filter, double radius,
                           QyArray<QyDbObjectId>& ids);

}  // namespace sampleapp
