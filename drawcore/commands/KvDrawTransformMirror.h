#pragma once
// The mirror command's arguments and its last step: the question whether the sources go, then
// the sources mirrored in place or mirrored copies of them added to the current space.
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

namespace KvDrawTransform {

// The mirror line given by code: the first two arguments, both points (1010), taken as world
// points unchanged. False for anything else, a single point included.
bool MirrorLineOf(const resbuf* arguments, QyGePoint3d& first, QyGePoint3d& second);
// Asks whether the sources are deleted ("Y") or kept ("N"); without an answer nothing changes.
// Kept sources get mirrored copies in the current space; any other answer mirrors the sources
// themselves.
void MirrorEntities(const QyArray<QyDbObjectId>& ids, const QyGePoint3d& first,
                    const QyGePoint3d& second);
// The mirrored copy of one entity, added to the current space. A copied dimension gets a block
// of its own, never its source's: the two would otherwise draw and lose one block between them.
void AddMirroredCopy(const QyDbObjectId& id, const QyGePoint3d& first, const QyGePoint3d& second);

}  // namespace KvDrawTransform
