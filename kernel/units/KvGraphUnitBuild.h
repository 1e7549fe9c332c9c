#pragma once
// The building steps that the graph unit kinds share: line lists and triangle lists in the
// vertex pools of a space data. A primitive larger than one buffer can hold is spread over as
// many buffers as it needs, so that no geometry is lost to the pool's largest allocation.
#include <cstdint>
#include <list>

#include "kernel/core/KvKernelGeometry.h"
#include "kernel/core/KvKernelPlatform.h"
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/KvVBOObject.h"
#include "kernel/space/KvVBOVertex.h"

class GraphUnitOpt;

namespace KvGraphUnitBuild {

// Where the buffers of one building step go and what every vertex receives.
struct Target {
  SpaceData* space = nullptr;
  uint64_t layer = 0;
  KvPixel color;
  bool is3d = false;
};

// The target of a builder: its space data, its view mode and the current colour. False when
// the builder lacks a space data, a view data or display parameters.
bool TargetOf(const GraphUnitOpt* builder, uint64_t layer, Target& target);

// The largest number of segments one line buffer holds.
uint64_t MaxSegmentsPerBuffer();
// The largest number of vertices one triangle buffer holds.
uint32_t MaxTriangleVertices();

// One segment of a line list, both ends in logic coordinates.
struct Segment {
  double x1, y1, z1;
  double x2, y2, z2;
};

// Appends line buffers of `count` segments, segment k given by `segmentAt(k)`, a new buffer
// whenever one is full. On success every new buffer is appended to `out`; when `count` is 0 or
// an allocation fails, the buffers made here are destroyed and `out` is left as it was.
template <class SegmentAt>
bool AppendLineSegments(const Target& target, uint64_t count, SegmentAt&& segmentAt,
                        KvVboList& out);

// A line buffer of the target's view mode holding `vertexCount` vertices, its vertices in
// `vertices`; null when the allocation fails (nothing is left behind).
KvVBOObject* NewLineBuffer(const Target& target, uint64_t vertexCount, void*& vertices);
// The same for a triangle buffer.
KvVBOObject* NewTriangleBuffer(const Target& target, uint64_t vertexCount, void*& vertices);
// Destroys every buffer of the list and empties it.
void DestroyAll(KvVboList& buffers);

// Triangles as a triangulation gives them: `vertexCount` points relative to (originX,
// originY), three indices per triangle. Each point is moved back by the origin, mapped by
// `toLogic` when given (z taken as 0 before the map) and stored with elevation `z`. Triangles
// are packed into as many triangle buffers as their vertices need. False, with `out`
// unchanged, when there is no whole triangle, an index lies outside the points, or an
// allocation fails.
bool AppendTriangles(const Target& target, const Kv2dPointGL* points, int vertexCount,
                     const unsigned short* indices, int indexCount, double originX, double originY,
                     const QyGeMatrix3d* toLogic, double z, KvVboList& out);

// Triangulates the polygon of `count` logic points and appends its triangle buffers at
// elevation `z`. The polygon is moved to its first point before it is reduced to single
// precision, so that large logic coordinates keep their detail. False when the triangulation
// or an allocation fails (`out` unchanged).
bool TriangulateToVbo(const uint32_t* xs, const uint32_t* ys, uint32_t count, double z,
                      const Target& target, KvVboList& out);
bool TriangulateToVbo(const double* xs, const double* ys, uint32_t count, double z,
                      const Target& target, KvVboList& out);

// --- template definition ---

namespace Detail {
// The two ends of one segment at vertices 2k and 2k + 1 of a run.
inline void PutSegment(KvVBO::_kvV2F_C4B* v, uint64_t k, const Segment& s, KvPixel color) {
  v[2 * k] = {static_cast<float>(s.x1), static_cast<float>(s.y1), {}};
  v[2 * k + 1] = {static_cast<float>(s.x2), static_cast<float>(s.y2), {}};
  v[2 * k].colors.value = v[2 * k + 1].colors.value = color.value;
}
inline void PutSegment(KvVBO::_kvV3F_C4B* v, uint64_t k, const Segment& s, KvPixel color) {
  v[2 * k] = {static_cast<float>(s.x1), static_cast<float>(s.y1), static_cast<float>(s.z1), {}};
  v[2 * k + 1] = {static_cast<float>(s.x2), static_cast<float>(s.y2), static_cast<float>(s.z2), {}};
  v[2 * k].colors.value = v[2 * k + 1].colors.value = color.value;
}
}  // namespace Detail

template <class SegmentAt>
bool AppendLineSegments(const Target& target, uint64_t count, SegmentAt&& segmentAt,
                        KvVboList& out) {
  if (count == 0) return false;
  const uint64_t perBuffer = MaxSegmentsPerBuffer();
  // One buffer, filled in place: the run is written where the pool put it, `vertices` being
  // its first vertex of the target's layout. Null when the allocation fails.
  auto fill = [&](uint64_t first, uint64_t n) -> KvVBOObject* {
    void* vertices = nullptr;
    KvVBOObject* buffer = NewLineBuffer(target, 2 * n, vertices);
    if (buffer == nullptr) return nullptr;
    if (target.is3d) {
      auto* v = static_cast<KvVBO::_kvV3F_C4B*>(vertices);
      for (uint64_t k = 0; k < n; ++k) Detail::PutSegment(v, k, segmentAt(first + k), target.color);
    } else {
      auto* v = static_cast<KvVBO::_kvV2F_C4B*>(vertices);
      for (uint64_t k = 0; k < n; ++k) Detail::PutSegment(v, k, segmentAt(first + k), target.color);
    }
    buffer->EndFill();
    return buffer;
  };
  if (count <= perBuffer) {  // the common case: no list of its own to gather into
    KvVBOObject* buffer = fill(0, count);
    if (buffer == nullptr) return false;
    out.push_back(buffer);
    return true;
  }
  KvVboList made;
  for (uint64_t first = 0; first < count; first += perBuffer) {
    KvVBOObject* buffer = fill(first, count - first < perBuffer ? count - first : perBuffer);
    if (buffer == nullptr) {
      DestroyAll(made);
      return false;
    }
    made.push_back(buffer);
  }
  out.splice(out.end(), made);
  return true;
}

}  // namespace KvGraphUnitBuild
