#pragma once
// The base of the objects a block holds. So far it carries what the block records read: the
// draw order, the properties a database gives a new entity from its header (layer, linetype
// and its scale, text style, colour, line weight, dimension style), the visibility and the
// extents. A change or an erase of an entity is
// passed on to the object that owns it, so that an owner keeping something computed from its
// entities (a block's extents) can drop it.
#include <cstdint>

#include "cadapi/runtime/QyCmColor.h"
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
  virtual Qycore::ErrorStatus setLayer(const QyDbObjectId& layer, bool /*doSubents*/ = true) {
    modifyStep();
    m_layer = layer;
    return Qycore::eOk;
  }
  QyDbObjectId linetypeId() const {
    assertReadEnabled();
    return m_linetype;
  }
  virtual Qycore::ErrorStatus setLinetype(const QyDbObjectId& linetype, bool = true) {
    modifyStep();
    m_linetype = linetype;
    return Qycore::eOk;
  }
  double linetypeScale() const {
    assertReadEnabled();
    return m_linetypeScale;
  }
  virtual Qycore::ErrorStatus setLinetypeScale(double scale, bool = true) {
    modifyStep();
    m_linetypeScale = scale;
    return Qycore::eOk;
  }
  QyDbObjectId textStyleId() const {
    assertReadEnabled();
    return m_textStyle;
  }
  virtual Qycore::ErrorStatus setTextStyle(const QyDbObjectId& style, bool = true) {
    modifyStep();
    m_textStyle = style;
    return Qycore::eOk;
  }
  QyCmColor color() const {
    assertReadEnabled();
    return m_color;
  }
  virtual Qycore::ErrorStatus setColor(const QyCmColor& color, bool = true) {
    modifyStep();
    m_color = color;
    return Qycore::eOk;
  }
  // -3 on a new entity.
  int32_t lineWeight() const {
    assertReadEnabled();
    return m_lineWeight;
  }
  virtual Qycore::ErrorStatus setLineWeight(int32_t weight, bool = true) {
    modifyStep();
    m_lineWeight = weight;
    return Qycore::eOk;
  }
  virtual bool isDimension() const { return false; }
  virtual QyDbObjectId dimensionStyle() const { return QyDbObjectId(); }
  virtual Qycore::ErrorStatus setDimensionStyle(const QyDbObjectId&) { return Qycore::eOk; }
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
  static QyCmColor ByLayer() {
    QyCmColor color;
    color.setColorMethod(QyCmColor::kByLayer);
    return color;
  }
  // Tells the owner, read in place: it may be open elsewhere.
  void TellOwner(bool erase, bool erasing) const;

  QyDbObjectId m_layer;
  QyDbObjectId m_linetype;
  double m_linetypeScale = 1.0;
  QyDbObjectId m_textStyle;
  QyCmColor m_color = ByLayer();
  int32_t m_lineWeight = -3;
  int32_t m_visibility = 0;
  int32_t m_drawOrder = kNoDrawOrder;
};

namespace Kv {
int32_t GetEnityDrawOrder(const QyDbEntity* entity);
void SetEnityDrawOrder(QyDbEntity* entity, int32_t order);
}  // namespace Kv
