#pragma once
// The base of the objects a block holds. So far it carries what the block records read: the
// draw order, the layer, the visibility and the extents. A change or an erase of an entity is
// passed on to the object that owns it, so that an owner keeping something computed from its
// entities (a block's extents) can drop it.
#include <cstdint>

#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObject.h"

class QyDbEntity : public QyDbObject {
  QYRX_DECLARE_MEMBERS(QyDbEntity)
 public:
  static constexpr int32_t kNoDrawOrder = -1;

  QyDbObjectId layerId() const {
    assertReadEnabled();
    return m_layer;
  }
  Qycore::ErrorStatus setLayer(const QyDbObjectId& layer) {
    modifyStep();
    m_layer = layer;
    return Qycore::eOk;
  }
  // 0 is visible.
  int32_t visibility() const {
    assertReadEnabled();
    return m_visibility;
  }
  Qycore::ErrorStatus setVisibility(int32_t visibility) {
    modifyStep();
    m_visibility = visibility;
    return Qycore::eOk;
  }
  // 3 when the entity has no extents.
  virtual Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const;

  void modified(const QyDbObject* object) override;
  void erased(const QyDbObject* object, bool erasing) override;

  int32_t drawOrder() const { return m_drawOrder; }
  void setDrawOrder(int32_t order) { m_drawOrder = order; }

 private:
  // Tells the owner, read in place: it may be open elsewhere.
  void TellOwner(bool erase, bool erasing) const;

  QyDbObjectId m_layer;
  int32_t m_visibility = 0;
  int32_t m_drawOrder = kNoDrawOrder;
};

namespace Kv {
int32_t GetEnityDrawOrder(const QyDbEntity* entity);
void SetEnityDrawOrder(QyDbEntity* entity, int32_t order);
}  // namespace Kv
