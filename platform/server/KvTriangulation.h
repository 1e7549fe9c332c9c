#pragma once
// Polygon triangulation for filled areas.
#include <vector>

#include "platform/server/KvTypes.h"

namespace KvT {

// Triangulates one simple polygon by monotone partition.
// Takes over `points` (count points, malloc'ed): the caller's pointer is set to null at
// once and the array is freed on every path. On success `vertices` (vertexCount points)
// and `indices` (indexCount values, three per triangle) are malloc'ed arrays the caller
// frees with free(). When fewer than 3 distinct points remain the call fails and leaves
// the four outputs as they were; any later failure (a ring that is not a simple polygon,
// more than 65535 vertices, coordinates that are not finite) gives null outputs and
// zero counts.
bool DoTriangulation(Kv2dPointGL*& points, int count, Kv2dPointGL*& vertices,
                     unsigned short*& indices, int& vertexCount, int& indexCount);

// Triangulates an outer ring with holes through the GLU tessellator (positive winding
// rule). The inputs are only read; holeCounts[i] is the number of points of holes[i].
// On success the output is a flat triangle list (indices 0, 1, 2, ...; vertexCount ==
// indexCount) of malloc'ed arrays the caller frees with free(). On failure `vertices`
// and `indices` are null and indexCount is 0; vertexCount is left as it was.
bool DoTriangulation2(Kv2dPoint* points, int count, const std::vector<Kv2dPoint*>& holes,
                      const std::vector<int>& holeCounts, Kv2dPointGL*& vertices, int& vertexCount,
                      unsigned short*& indices, int& indexCount);

}  // namespace KvT
