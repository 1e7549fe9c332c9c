#include "kernel/units/KvGraphUnitBuild.h"

#include <cstdlib>
#include <vector>

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/space/KvVBOBuffers.h"
#include "kernel/units/KvPooledBuffers.h"
#include "kernel/view/KvViewData.h"
#include "platform/server/KvTriangulation.h"

namespace KvGraphUnitBuild {

namespace {

using LineBlock2d = KvVBO::SpaceDataVBOMemPool<KvVBO::_kvV2F_C4B>;
using TriangleBlock2d = KvVBO::SpaceDataVBOMemPool<KvVBO::_kvV2F_C4B_TRIANGLE>;

// Pairs of logic coordinates as single-precision points relative to the first pair, in a
// C-library array as the triangulation takes it over; null when there is none or no memory.
template <class T>
Kv2dPointGL* RelativePoints(const T* xs, const T* ys, uint32_t count, double& originX,
                            double& originY) {
  if (xs == nullptr || ys == nullptr || count == 0) return nullptr;
  auto* points = static_cast<Kv2dPointGL*>(std::malloc(sizeof(Kv2dPointGL) * count));
  if (points == nullptr) return nullptr;
  originX = static_cast<double>(xs[0]);
  originY = static_cast<double>(ys[0]);
  for (uint32_t i = 0; i < count; ++i) {
    points[i].x = static_cast<float>(static_cast<double>(xs[i]) - originX);
    points[i].y = static_cast<float>(static_cast<double>(ys[i]) - originY);
  }
  return points;
}

template <class T>
bool Triangulate(const T* xs, const T* ys, uint32_t count, double z, const Target& target,
                 KvVboList& out) {
  if (count > 0x7FFFFFFFu) return false;
  double originX = 0.0;
  double originY = 0.0;
  Kv2dPointGL* points = RelativePoints(xs, ys, count, originX, originY);
  if (points == nullptr) return false;
  Kv2dPointGL* vertices = nullptr;
  unsigned short* indices = nullptr;
  int vertexCount = 0;
  int indexCount = 0;
  // The triangulation takes the points over and frees them on every path.
  if (!KvT::DoTriangulation(points, static_cast<int>(count), vertices, indices, vertexCount,
                            indexCount)) {
    std::free(vertices);
    std::free(indices);
    return false;
  }
  const bool done = AppendTriangles(target, vertices, vertexCount, indices, indexCount, originX,
                                    originY, nullptr, z, out);
  std::free(vertices);
  std::free(indices);
  return done;
}

}  // namespace

bool TargetOf(const GraphUnitOpt* builder, uint64_t layer, Target& target) {
  if (builder == nullptr || builder->GetSpaceData() == nullptr ||
      builder->GetViewData() == nullptr || builder->GetDisplayParam() == nullptr)
    return false;
  target.space = builder->GetSpaceData();
  target.layer = layer;
  target.color = builder->GetDisplayParam()->color;
  target.is3d = builder->GetViewData()->Is3dMode();
  return true;
}

uint64_t MaxSegmentsPerBuffer() {
  // The 2D and the 3D line formats share their largest allocation.
  return LineBlock2d::c_uiMaxAllocate / 2;
}

uint32_t MaxTriangleVertices() { return TriangleBlock2d::c_uiMaxAllocate; }

KvVBOObject* NewLineBuffer(const Target& target, uint64_t vertexCount, void*& vertices) {
  KvVBOObject* buffer = target.is3d ? static_cast<KvVBOObject*>(new KvPooledBuffer<KvVBOV3F_C4B>())
                                    : static_cast<KvVBOObject*>(new KvPooledBuffer<KvVBOV2F_C4B>());
  vertices = buffer->Allocate(vertexCount, target.space, target.layer);
  if (vertices == nullptr) {
    delete buffer;
    return nullptr;
  }
  return buffer;
}

KvVBOObject* NewTriangleBuffer(const Target& target, uint64_t vertexCount, void*& vertices) {
  KvVBOObject* buffer =
      target.is3d ? static_cast<KvVBOObject*>(new KvPooledBuffer<KvVBOV3F_C4B_TRIANGLE>())
                  : static_cast<KvVBOObject*>(new KvPooledBuffer<KvVBOV2F_C4B_TRIANGLE>());
  vertices = buffer->Allocate(vertexCount, target.space, target.layer);
  if (vertices == nullptr) {
    delete buffer;
    return nullptr;
  }
  return buffer;
}

void DestroyAll(KvVboList& buffers) {
  for (KvVBOObject* buffer : buffers) delete buffer;
  buffers.clear();
}

bool AppendTriangles(const Target& target, const Kv2dPointGL* points, int vertexCount,
                     const unsigned short* indices, int indexCount, double originX, double originY,
                     const QyGeMatrix3d* toLogic, double z, KvVboList& out) {
  if (points == nullptr || indices == nullptr || vertexCount <= 0 || indexCount < 3) return false;
  const int used = indexCount - indexCount % 3;
  for (int i = 0; i < used; ++i)
    if (indices[i] >= vertexCount) return false;

  const uint32_t maxVertices = MaxTriangleVertices();
  KvVboList made;
  // The position of each triangulation vertex in the buffer being gathered, or -1.
  std::vector<int32_t> local(static_cast<size_t>(vertexCount), -1);
  std::vector<int32_t> chunkVertices;
  std::vector<uint16_t> chunkIndices;

  auto flush = [&]() -> bool {
    if (chunkIndices.empty()) return true;
    void* vertices = nullptr;
    KvVBOObject* buffer = NewTriangleBuffer(target, chunkVertices.size(), vertices);
    if (buffer == nullptr) return false;
    for (size_t i = 0; i < chunkVertices.size(); ++i) {
      const Kv2dPointGL& p = points[chunkVertices[i]];
      QyGePoint3d q(static_cast<double>(p.x) + originX, static_cast<double>(p.y) + originY, 0.0);
      if (toLogic != nullptr) q.transformBy(*toLogic);
      buffer->SetVertex(vertices, static_cast<int>(i), q.x, q.y, z, target.color);
    }
    auto* copy = static_cast<uint16_t*>(std::malloc(sizeof(uint16_t) * chunkIndices.size()));
    if (copy == nullptr) {
      buffer->EndFill();
      delete buffer;
      return false;
    }
    std::copy(chunkIndices.begin(), chunkIndices.end(), copy);
    buffer->SetIndex(copy, static_cast<int>(chunkIndices.size()));
    buffer->EndFill();
    made.push_back(buffer);
    for (int32_t g : chunkVertices) local[static_cast<size_t>(g)] = -1;
    chunkVertices.clear();
    chunkIndices.clear();
    return true;
  };

  for (int t = 0; t < used; t += 3) {
    size_t fresh = 0;
    for (int j = 0; j < 3; ++j) {
      const unsigned short g = indices[t + j];
      bool seen = local[g] >= 0;
      for (int k = 0; k < j && !seen; ++k) seen = indices[t + k] == g;
      if (!seen) ++fresh;
    }
    if (chunkVertices.size() + fresh > maxVertices && !flush()) {
      DestroyAll(made);
      return false;
    }
    for (int j = 0; j < 3; ++j) {
      const unsigned short g = indices[t + j];
      if (local[g] < 0) {
        local[g] = static_cast<int32_t>(chunkVertices.size());
        chunkVertices.push_back(g);
      }
      chunkIndices.push_back(static_cast<uint16_t>(local[g]));
    }
  }
  if (!flush()) {
    DestroyAll(made);
    return false;
  }
  out.splice(out.end(), made);
  return true;
}

bool TriangulateToVbo(const uint32_t* xs, const uint32_t* ys, uint32_t count, double z,
                      const Target& target, KvVboList& out) {
  return Triangulate(xs, ys, count, z, target, out);
}

bool TriangulateToVbo(const double* xs, const double* ys, uint32_t count, double z,
                      const Target& target, KvVboList& out) {
  return Triangulate(xs, ys, count, z, target, out);
}

}  // namespace KvGraphUnitBuild

#include "kernel/units/KvGraphUnitRuns.h"

double KvGraphUnitBuild::OriginZ(const GraphUnitOpt* builder) {
  return QyGePoint3d(0.0, 0.0, 0.0).transformBy(builder->GetViewData()->GetMatDToL()).z;
}
