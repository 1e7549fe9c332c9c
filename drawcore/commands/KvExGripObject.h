#pragma once
// The extended grip frame of one view: the selected entities and the four corners of the box
// around them, shown as up to 13 handles that scale, move, rotate and stretch the whole
// selection. At most one lives in a view's temporary display list, found by its class. The
// corners follow an extended grip edit, so a rotated selection keeps a rotated frame until the
// selection changes.
#include <array>
#include <cstdint>
#include <set>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"
#include "kernel/desktop/KvTempDisplayObject.h"

class QyRxClass;

class KvExGripObject : public KvTempDisplayObject {
  KV_DECLARE_DYNAMIC(KvExGripObject)

 public:
  // Empty, invalid and clean, with the classes that keep side handles.
  explicit KvExGripObject(void* displayHandle);

  // Only the object itself: a view holds one frame.
  bool IsEqual(const KvTempDisplayObject* other) const override { return other == this; }
  // The outline (when switched on and more than one handle shows) and the handles.
  void Draw(CDC* dc) override;

  // Recomputes the corners from the entities' extents, only when dirty. Entities that cannot be
  // opened or have no extents are left out; with no extents at all the frame stays dirty and
  // invalid.
  void UpdateExtents();

  std::set<QyDbObjectId>& Entities() { return m_entities; }
  const std::set<QyDbObjectId>& Entities() const { return m_entities; }
  // P0 bottom left, P1 top left, P2 top right, P3 bottom right, in the frame's own axes.
  const std::array<QyGePoint3d, 4>& Corners() const { return m_corners; }
  void SetCorners(const std::array<QyGePoint3d, 4>& corners) { m_corners = corners; }
  bool IsValid() const { return m_valid != 0; }
  void SetValid(bool valid) { m_valid = valid ? 1 : 0; }
  bool IsDirty() const { return m_dirty != 0; }
  void SetDirty(bool dirty) { m_dirty = dirty ? 1 : 0; }
  bool SideHandlesAllowed() const { return m_sideHandles != 0; }

 private:
  std::set<QyDbObjectId> m_entities;
  std::array<QyGePoint3d, 4> m_corners;
  uint8_t m_valid = 0;
  uint8_t m_dirty = 0;
  uint8_t m_sideHandles = 0;
  // Entities of other classes have no meaningful one-axis stretch.
  std::set<const QyRxClass*> m_sideHandleClasses;
};
