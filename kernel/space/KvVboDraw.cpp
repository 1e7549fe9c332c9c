/*
 * Walks four of the space data's per-layer pool maps and hands the drawer each block's vertex
 * array with its gathered index list. One template does the walk for every format, and the lambda
 * given to it picks the drawer method. Draw gathers no indices itself, so what is sent is whatever
 * the lists hold when it is called.
 */
#include "kernel/space/KvVboDraw.h"

#include "kernel/space/KvVboDrawInterface.h"

namespace {

template <class V, class Send>
void SendPools(const SpaceData::LayerPools<V>& layers, Send send) {
  for (const auto& [layerKey, pools] : layers) {
    if (pools == nullptr) continue;
    for (const auto* block : pools->Blocks()) {
      const KvVBO::stuVBOIndexList* list = block->IndexList();
      if (list->count != 0) send(block->Vertices(), list->indices, list->count, layerKey);
    }
  }
}

}  // namespace

bool KvVboDraw::Draw(KvVboDrawInterface* drawer) {
  if (m_spaceData == nullptr) return false;
  // A missing drawer counts as success with nothing sent; only a missing space data gives false.
  if (drawer == nullptr) return true;
  SendPools(*m_spaceData->GetMemPoolsForLayer_kvV3F_C4B(),
            [drawer](const auto* v, const uint16_t* i, uint16_t n, uint64_t key) {
              drawer->DrawLines3d(v, i, n, key, nullptr);
            });
  SendPools(*m_spaceData->GetMemPoolsForLayer_kvV2F_C4B(),
            [drawer](const auto* v, const uint16_t* i, uint16_t n, uint64_t key) {
              drawer->DrawLines2d(v, i, n, key, nullptr);
            });
  SendPools(*m_spaceData->GetMemPoolsForLayer_kvV2F_C4B_TRIANGLE(),
            [drawer](const auto* v, const uint16_t* i, uint16_t n, uint64_t key) {
              drawer->DrawTriangles2d(v, i, n, key, nullptr);
            });
  SendPools(*m_spaceData->GetMemPoolsForLayer_kvV3F_C4B_TRIANGLE(),
            [drawer](const auto* v, const uint16_t* i, uint16_t n, uint64_t key) {
              drawer->DrawTriangles3d(v, i, n, key, nullptr);
            });
  return true;
}
