/*
 * Draws vertex buffers and tests them against a rectangle, for the formats that need more than the
 * shared run classes give. A buffer's record holds the start and count of its run inside a pool
 * block. Drawing hands the block's vertex array to the drawer with indices shifted by that start,
 * while hit testing walks the run itself through RunVertices. Textured triangles get their run
 * only through AllocateCopy, since their Allocate answers null.
 */
#include "kernel/space/KvVBOBuffers.h"

#include <cstdlib>
#include <memory>

#include "kernel/space/KvVboDrawInterface.h"

namespace {

// On false the array stays unset, so callers must test the result before they read r.
bool ReadRect(const double* minX, const double* minY, const double* maxX, const double* maxY,
              double (&r)[4]) {
  if (minX == nullptr || minY == nullptr || maxX == nullptr || maxY == nullptr) return false;
  r[0] = *minX;
  r[1] = *minY;
  r[2] = *maxX;
  r[3] = *maxY;
  return true;
}

}  // namespace

// --- KvVBOV2F_C4B ---

void KvVBOV2F_C4B::Draw(KvVboDrawInterface* drawer, uint64_t layerKey, const QyGeMatrix3d* matrix) {
  Block* block = GetBlock();
  if (drawer == nullptr || block == nullptr || m_record->count < 2) return;
  const uint32_t count = static_cast<uint32_t>(m_record->count);
  // Every index is written below: the array is not cleared first.
  const auto indices = std::make_unique_for_overwrite<uint16_t[]>(count);
  // Indices count from the block's first vertex, not the run's: start 100 with four vertices gives
  // 100, 101, 102, 103.
  for (uint32_t i = 0; i < count; ++i) indices[i] = static_cast<uint16_t>(m_record->start + i);
  drawer->DrawLines2d(block->Vertices(), indices.get(), static_cast<uint16_t>(count), layerKey,
                      matrix);
}

bool KvVBOV2F_C4B::IsCrossRect(const double* minX, const double* minY, const double* maxX,
                               const double* maxY) {
  double r[4];
  const KvVBO::_kvV2F_C4B* v = RunVertices();
  // A non-null v implies a record, so the count may be read after that test.
  if (!ReadRect(minX, minY, maxX, maxY, r) || v == nullptr || m_record->count < 2) return false;
  const uint64_t count = m_record->count;
  // Vertices pair up as separate segments, and an odd last one is left out: with count 5 the pairs
  // are 0-1 and 2-3.
  for (uint64_t k = 0; 2 * k + 1 < count && m_record->start + 2 * k + 1 < Block::c_uiCapacity;
       ++k) {
    const KvVBO::_kvV2F_C4B& a = v[2 * k];
    const KvVBO::_kvV2F_C4B& b = v[2 * k + 1];
    if (KvVBOSegmentCrosses(r[0], r[1], r[2], r[3], a.x, a.y, b.x, b.y)) return true;
  }
  return false;
}

// --- KvVBOV2F_C4B_TRIANGLE ---

void KvVBOV2F_C4B_TRIANGLE::Draw(KvVboDrawInterface* drawer, uint64_t layerKey,
                                 const QyGeMatrix3d* matrix) {
  Block* block = GetBlock();
  // The drawer takes a 16-bit index count, hence the upper limit. IndicesFit comes last because it
  // reads the index array.
  if (drawer == nullptr || block == nullptr || m_record->count == 0 || m_indices == nullptr ||
      m_indexCount <= 0 || m_indexCount > 0xFFFF || !IndicesFit())
    return;
  const auto indices =
      std::make_unique_for_overwrite<uint16_t[]>(static_cast<size_t>(m_indexCount));
  for (int32_t i = 0; i < m_indexCount; ++i)
    indices[i] = static_cast<uint16_t>(m_record->start + m_indices[i]);
  drawer->DrawTriangles2d(block->Vertices(), indices.get(), static_cast<uint16_t>(m_indexCount),
                          layerKey, matrix);
}

bool KvVBOV2F_C4B_TRIANGLE::IsCrossRect(const double* minX, const double* minY, const double* maxX,
                                        const double* maxY) {
  double r[4];
  return ReadRect(minX, minY, maxX, maxY, r) && TrianglesCross(r[0], r[1], r[2], r[3]);
}

// --- KvVBOV2F_C4B_POINT ---

bool KvVBOV2F_C4B_POINT::IsCrossRect(const double* minX, const double* minY, const double* maxX,
                                     const double* maxY) {
  double r[4];
  const KvVBO::_kvV2F_C4B_POINT* v = RunVertices();
  if (!ReadRect(minX, minY, maxX, maxY, r) || v == nullptr) return false;
  // Points on the border count as hits.
  for (uint64_t i = 0; i < m_record->count; ++i) {
    if (m_record->start + i >= 10240) break;
    const double x = v[i].x, y = v[i].y;
    if (r[0] <= x && x <= r[2] && r[1] <= y && y <= r[3]) return true;
  }
  return false;
}

// --- KvVBOV2F_C4B_T2F ---

void* KvVBOV2F_C4B_T2F::Allocate(uint64_t, SpaceData*, uint64_t) { return nullptr; }

bool KvVBOV2F_C4B_T2F::IsCrossRect(const double* minX, const double* minY, const double* maxX,
                                   const double* maxY) {
  double r[4];
  return m_textureState[1] != 0 && ReadRect(minX, minY, maxX, maxY, r) &&
         TrianglesCross(r[0], r[1], r[2], r[3]);
}

// Without a run VertexCount is 0, so every index is ignored.
void KvVBOV2F_C4B_T2F::SetTexCoord(void* vertices, int index, double u, double v) {
  if (vertices == nullptr || index < 0 || static_cast<uint64_t>(index) >= VertexCount()) return;
  KvVBO::_kvV2F_C4B_T2F& vertex = static_cast<KvVBO::_kvV2F_C4B_T2F*>(vertices)[index];
  vertex.u = static_cast<float>(u);
  vertex.v = static_cast<float>(v);
}

// The vertices and the texture name stay. Afterwards IsCrossRect answers false, and SetIndex can
// take a new array because m_indices is null again.
void KvVBOV2F_C4B_T2F::ClearTexture() {
  std::free(m_indices);
  m_indices = nullptr;
  m_indexCount = 0;
  m_textureState[0] = m_textureState[1] = m_textureState[2] = 0;
  m_textureReal = 0.0;
  m_texturePoint = QyGePoint2d();
}
