#pragma once
// The kernel's drawer behind a display object: it turns the vertex pools the kernel hands over
// into point and colour lists, one colour per primitive (its first vertex's), counts the
// primitives against the limit and passes every batch to its owner.
#include <cstdint>
#include <vector>

#include "geometry/api/QyGePoint3d.h"
#include "kernel/space/KvVboDrawInterface.h"
#include "platform/server/KvTypes.h"

class IKvDrawDisplay;
class KvDocBase;
class QyDbObjectId;

class IKvDrawDisplayInterior : public KvVboDrawInterface {
 public:
  IKvDrawDisplayInterior(int32_t limit, IKvDrawDisplay* owner)
      : KvVboDrawInterface(limit), m_owner(owner), m_limited(limit != -1) {}
  IKvDrawDisplayInterior(const IKvDrawDisplayInterior&) = delete;
  IKvDrawDisplayInterior& operator=(const IKvDrawDisplayInterior&) = delete;
  ~IKvDrawDisplayInterior() override = default;

  void DrawLines3d(const KvVBO::_kvV3F_C4B* vertices, const uint16_t* indices, uint16_t indexCount,
                   uint64_t layerKey, const QyGeMatrix3d* matrix) override;
  void DrawLines2d(const KvVBO::_kvV2F_C4B* vertices, const uint16_t* indices, uint16_t indexCount,
                   uint64_t layerKey, const QyGeMatrix3d* matrix) override;
  void DrawTriangles2d(const KvVBO::_kvV2F_C4B_TRIANGLE* vertices, const uint16_t* indices,
                       uint16_t indexCount, uint64_t layerKey, const QyGeMatrix3d* matrix) override;
  void DrawTriangles3d(const KvVBO::_kvV3F_C4B_TRIANGLE* vertices, const uint16_t* indices,
                       uint16_t indexCount, uint64_t layerKey, const QyGeMatrix3d* matrix) override;
  // The owner is the entity that draws itself; the matrix is not passed on.
  void DrawOwner3d(void* owner, uint64_t layer, const QyGeMatrix3d* matrix) override;
  void DrawBlockReferenceUnits(BlockReferenceMap** blockReferences) override;

  // The display of the document's current layout and of its block definitions, then the map
  // of the block references collected; false without a document or display data.
  bool DrawDocument(KvDocBase* doc);
  // The units the entity shows in its display, the blocks it refers to found through the
  // document (null: references draw nothing); false, with nothing drawn, when the id opens no
  // entity.
  bool DrawEntity(KvDocBase* doc, const QyDbObjectId& id);

 private:
  // Takes primitives of `corners` vertices each while indices last, the primitive that
  // crosses the limit included, and hands the lists to the owner.
  template <class Vertex>
  void Collect(const Vertex* vertices, const uint16_t* indices, uint16_t indexCount,
               const QyGeMatrix3d* matrix, int corners, std::vector<QyGePoint3d>& points,
               std::vector<KvGLColor4B>& colors);

  IKvDrawDisplay* m_owner;
  // Without a limit nothing is counted, so the count is not asked per primitive.
  bool m_limited;
};
