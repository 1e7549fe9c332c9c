#pragma once
// The marks the comparison panel draws over a compared control's view for the difference chosen
// in its list: drawn straight onto the view in view pixels, and only while the comparison panel
// is shown for that control. The mark shows an entity of the control's drawing, or stored
// geometry for the drawing that does not hold the entity.
#include <array>
#include <cstdint>

#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/commands/CKvDrawDynamicDrawObject.h"
#include "geometry/api/QyGePoint3d.h"

class KvTabDraw : public CKvDrawDynamicDrawObject {
 public:
  // Upper left, lower left, upper right, lower right.
  using Corners = std::array<QyGePoint3d, 4>;

  explicit KvTabDraw(COcxDlg* control);
  ~KvTabDraw() override;

  // The corners of the entity's extents; all four at the origin when the entity does not open
  // or has no extents.
  Corners entityCorners() const;
  // Whether the marks of the control may draw: its comparison panel is shown. The preview
  // control inside the panel has no dock bar of its own and answers for the control it is
  // linked to.
  static bool PanelShownFor(COcxDlg* control);

  uint8_t m_active = 1;
  uint8_t m_shown = 0;
  COcxDlg* m_control = nullptr;
  QyDbObjectId m_entity;
  QyDbObjectId m_otherEntity;
  bool m_useStored = false;
};
