#include "server/drawcore/IKvDrawDisplayInterior.h"

#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "server/drawcore/IKvDrawDisplay.h"

namespace {

QyGePoint3d PointOf(const KvVBO::_kvV3F_C4B& v) { return QyGePoint3d(v.x, v.y, v.z); }
QyGePoint3d PointOf(const KvVBO::_kvV3F_C4B_TRIANGLE& v) { return QyGePoint3d(v.x, v.y, v.z); }
QyGePoint3d PointOf(const KvVBO::_kvV2F_C4B& v) { return QyGePoint3d(v.x, v.y, 0.0); }
QyGePoint3d PointOf(const KvVBO::_kvV2F_C4B_TRIANGLE& v) { return QyGePoint3d(v.x, v.y, 0.0); }

}  // namespace

template <class Vertex>
void IKvDrawDisplayInterior::Collect(const Vertex* vertices, const uint16_t* indices,
                                     uint16_t indexCount, const QyGeMatrix3d* matrix, int corners,
                                     std::vector<QyGePoint3d>& points,
                                     std::vector<KvGLColor4B>& colors) {
  if (vertices == nullptr || indices == nullptr) return;
  const size_t primitives = indexCount / static_cast<size_t>(corners);
  points.reserve(primitives * static_cast<size_t>(corners));
  colors.reserve(primitives);
  for (size_t k = 0; k < primitives; ++k) {
    const uint16_t* corner = indices + k * static_cast<size_t>(corners);
    for (int c = 0; c < corners; ++c) {
      points.push_back(PointOf(vertices[corner[c]]));
      if (matrix != nullptr) points.back().transformBy(*matrix);
    }
    colors.push_back(vertices[corner[0]].colors);
    if (!m_limited) continue;
    // The primitive that crosses the limit is still delivered; once the limit is reached, a
    // batch delivers its first primitive only.
    if (isMaxLimit()) break;
    AddMaxLimitCount(corners);
    if (isMaxLimit()) break;
  }
}

void IKvDrawDisplayInterior::DrawLines3d(const KvVBO::_kvV3F_C4B* vertices, const uint16_t* indices,
                                         uint16_t indexCount, uint64_t layerKey,
                                         const QyGeMatrix3d* matrix) {
  std::vector<QyGePoint3d> points;
  std::vector<KvGLColor4B> colors;
  Collect(vertices, indices, indexCount, matrix, 2, points, colors);
  m_owner->drawLines(points, colors, layerKey);
}

void IKvDrawDisplayInterior::DrawLines2d(const KvVBO::_kvV2F_C4B* vertices, const uint16_t* indices,
                                         uint16_t indexCount, uint64_t layerKey,
                                         const QyGeMatrix3d* matrix) {
  std::vector<QyGePoint3d> points;
  std::vector<KvGLColor4B> colors;
  Collect(vertices, indices, indexCount, matrix, 2, points, colors);
  m_owner->drawLines(points, colors, layerKey);
}

void IKvDrawDisplayInterior::DrawTriangles2d(const KvVBO::_kvV2F_C4B_TRIANGLE* vertices,
                                             const uint16_t* indices, uint16_t indexCount,
                                             uint64_t layerKey, const QyGeMatrix3d* matrix) {
  std::vector<QyGePoint3d> points;
  std::vector<KvGLColor4B> colors;
  Collect(vertices, indices, indexCount, matrix, 3, points, colors);
  m_owner->drawMesh(points, colors, layerKey);
}

void IKvDrawDisplayInterior::DrawTriangles3d(const KvVBO::_kvV3F_C4B_TRIANGLE* vertices,
                                             const uint16_t* indices, uint16_t indexCount,
                                             uint64_t layerKey, const QyGeMatrix3d* matrix) {
  std::vector<QyGePoint3d> points;
  std::vector<KvGLColor4B> colors;
  Collect(vertices, indices, indexCount, matrix, 3, points, colors);
  m_owner->drawMesh(points, colors, layerKey);
}

void IKvDrawDisplayInterior::DrawOwner3d(void* owner, uint64_t layer,
                                         const QyGeMatrix3d* /*matrix*/) {
  m_owner->drawEntity(static_cast<QyDbEntity*>(owner), layer);
}

void IKvDrawDisplayInterior::DrawBlockReferenceUnits(BlockReferenceMap** blockReferences) {
  if (blockReferences == nullptr) return;
  m_owner->DrawBlockReferenceGraphUnit(*blockReferences);
}

bool IKvDrawDisplayInterior::DrawDocument(KvDocBase* doc) {
  if (doc == nullptr) return false;
  return KvDisplay::GetDisplayWebData(doc, doc->DisplayHandle(), this, 0, nullptr);
}

bool IKvDrawDisplayInterior::DrawEntity(KvDocBase* doc, const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  if (entity.openStatus() != Qycore::eOk) return false;
  entity->GetDisplayWebData(this, doc, nullptr);
  return true;
}
