#pragma once
// The graph units of a document's flashing entities, kept from one flash to the next so that a
// tick draws them again instead of world-drawing every entity anew. An entity's units are
// dropped when it is opened for write or modified, and all of them when anything of the
// drawing is modified (a flashing reference draws its block, a line its linetype), when the
// display they were drawn for changes its space data or its mapping, or before its space data
// is emptied or destroyed, while its vertex pools still hold them.
#include <map>
#include <memory>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceData.h"

class CKvTwinkleGraphData;
class QyDbEntity;
class EntityWorldDrawOption;

class CKvTwinkleUnits : public QyDbDatabaseReactor, public KvDisplay::SpaceDataWatcher {
 public:
  // What an entity draws as it stood when its units were made.
  struct Entry {
    std::vector<SpaceData::stuGraphUnit*> units;
    QyDbObjectId owner;
    // An image mark, shown over a fresh picture of the view.
    bool mark = false;
  };

  // Watches the database (may be null) and every display's space data.
  explicit CKvTwinkleUnits(QyDbDatabase* database);
  // Frees every kept unit and stops watching.
  ~CKvTwinkleUnits() override;
  CKvTwinkleUnits(const CKvTwinkleUnits&) = delete;
  CKvTwinkleUnits& operator=(const CKvTwinkleUnits&) = delete;

  // Keeps the units only while they fit the display as it stands: the same display, space
  // data, mapping, view scale and curve density, and the same drawing switches.
  void Fit(void* display);
  // The entity's entry, world-drawn now (with the regeneration type) when none is kept; null
  // when it does not open for read. Fit first. Asked in id order after a Fit, as a tick asks,
  // each entry is found without a search.
  const Entry* Of(const QyDbObjectId& id, QyGiRegenType type);
  void Drop(const QyDbObjectId& id);
  void DropAll();
  size_t Size() const { return m_entries.size(); }
  // The space data the units were drawn into; null before the first Fit.
  SpaceData* Space() const;

  void objectModified(const QyDbDatabase* database, QyDbObjectId id) override;
  void SpaceDataGoing(void* handle) override;

 private:
  // What the units depend on besides the entities.
  struct Key {
    void* display = nullptr;
    SpaceData* space = nullptr;
    QyGeMatrix3d documentToLogic;
    double pointSize = 0.0;
    double arcDensity = 0.0;
    bool permanentGrips = false;
    bool animation = false;
    bool Same(const Key& other) const;
  };
  static Key KeyOf(void* display);
  // World-draws the entity into the entry's units.
  void Draw(QyDbEntity& entity, QyGiRegenType type, Entry& entry);
  void Free(Entry& entry);
  // Drops every entry and the builder with its display.
  void Forget();

  QyDbDatabase* m_database;
  Key m_key;
  std::unique_ptr<CKvTwinkleGraphData> m_builder;
  QyGiRegenType m_type = kQyGiStandardDisplay;
  std::unique_ptr<EntityWorldDrawOption> m_option;
  std::map<QyDbObjectId, Entry> m_entries;
  // Where the next entry asked for in id order is.
  std::map<QyDbObjectId, Entry>::iterator m_next = m_entries.end();
};
