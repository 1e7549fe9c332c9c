#pragma once
// The display-data control of an entity: it holds the chain of graph units that stand for the
// entity in the display of its document's current layout, and keeps them up to date as the
// entity is opened for write and closed. A graphics change drops the units at once; a
// property change (colour, layer, weight, visibility) marks the entity, and the close
// re-styles the units it has instead of rebuilding them. An entity of the current layout that
// has no units is drawn into that layout's display when it closes, while its database updates
// graphics automatically.
#include <cstdint>

#include "cadapi/runtime/KvDisplayDataControl.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "kernel/space/SpaceData.h"

class KvEntityDisplayService;
class QyDbDatabase;
class QyDbEntity;
struct QyDbIdRecord;

class KvEntityDisplayDataControl : public KvDisplayDataControl {
 public:
  explicit KvEntityDisplayDataControl(QyDbEntity* entity) : m_entity(entity) {}
  KvEntityDisplayDataControl(const KvEntityDisplayDataControl&) = delete;
  KvEntityDisplayDataControl& operator=(const KvEntityDisplayDataControl&) = delete;
  ~KvEntityDisplayDataControl() override = default;

  // The entity display service that gives every new entity a control of this kind; Kv::InitArx
  // installs it.
  static KvEntityDisplayService& Service();

  // Acts only for an entity of its document's current layout: with 0x2 its units leave the
  // document's display; otherwise with 0x1 it is marked for re-styling.
  void OnOpenForWrite(uint32_t flags) override;
  // See the class comment; the mark is cleared when the close acts.
  void OnClose() override;

  // For an entity outside a database: its units are taken out of the display they were
  // written into and released. Nothing for an entity with an id.
  void FreeGraphUnits();

  // The first unit of the entity's chain (null: none) and the display it was written into.
  SpaceData::stuGraphUnit* GetDisplayData() const { return m_displayData; }
  void* GetDisplayHandle() const { return m_display; }
  // Takes the chain just written into the display; an empty chain forgets the old one.
  void TakeDisplayData(SpaceData::stuGraphUnit* first, void* display);
  // Forgets the chain without touching it (its display data was reset).
  void ForgetDisplayData();
  bool IsDirty() const { return m_dirty; }
  // Whether the chain is still in its display and stands for this entity: a regeneration
  // that reset the display without this control may have released or reused its units (the
  // kernel keeps released units in their blocks, so the first one can be read).
  bool IsStillShown() const;

  // The control of the entity, when it is this kind; null otherwise.
  static KvEntityDisplayDataControl* Of(const QyDbEntity* entity);
  // The id graph units of an entity carry: its id record's address (0 for a null id).
  static int64_t UnitId(const QyDbObjectId& id);

  // Hides the entity on every display, or shows it again, without changing it: its visibility,
  // its file and the undo stay as they are (an animation shows a copy in its place). Its units
  // in the display are re-styled at once; a regeneration keeps it hidden.
  static void SetHiddenOnDisplay(QyDbEntity* entity, bool hidden);
  static bool IsHiddenOnDisplay(const QyDbObjectId& id);

 private:
  // Gives every unit of the chain, and every vertex of its buffers, the colour and
  // visibility the entity's traits resolve now for the display.
  void Restyle(void* display);
  // Draws the entity into the display as a regeneration would and keeps its units.
  void DrawInto(void* display);
  // Tells the display-change collector about the closing entity (server family).
  void RecordDisplayChange(QyDbDatabase* database, QyDbIdRecord* record);

  QyDbEntity* m_entity;
  SpaceData::stuGraphUnit* m_displayData = nullptr;
  void* m_display = nullptr;
  bool m_dirty = false;
};

namespace Kv {
// Frees the units an entity outside a database holds (see FreeGraphUnits); nothing for an
// entity in a database or without a control of this kind.
void FreeEntityDisplayData(QyDbEntity* entity);
}  // namespace Kv
