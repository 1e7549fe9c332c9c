#pragma once
// The explode of a block reference that its explode, its explode into the owner block and its
// intersection share.
#include <map>

#include "cadapi/text/QyDbBlockReference.h"

namespace KvBlockReferenceExplode {
using SourceMap = std::map<QyDbEntity*, QyDbObjectId>;

// The block's entities as new transformed copies, then the visible attributes as texts; the
// caller owns them. The desktop family places nested inserts, moves dimensions with their
// blocks, gives copies by block and on layer 0 the reference's colour, and leaves out what the
// clip of the last draw left out; it notes the source of each nested insert in `nested` and of
// each copy in `sources` (either may be null). Always 0.
Qycore::ErrorStatus Explode(const QyDbBlockReference* reference, QyArray<void*>& out,
                            SourceMap* nested, SourceMap* sources);
}  // namespace KvBlockReferenceExplode
