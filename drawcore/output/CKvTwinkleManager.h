#pragma once
// The flashing of one document's view: the entities that flash, drawn over the view in the
// colour sequence of the flash drawing on every tick of a timer of the view window, either a
// given number of times or until they are stopped. The manager watches each flashing entity, so
// that an erased or deleted one stops by itself. Flashing never changes the drawing.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "kernel/desktop/IIntelliCmd.h"
#include "kernel/space/SpaceData.h"

class CDC;
class CKvTwinkleUnits;
class KvDocBase;
class QyDbDatabase;

class CKvTwinkleManager : public IIntelliCmd, public QyDbObjectReactor {
 public:
  // The id of the flash timer on the view window.
  static constexpr UINT_PTR kTimerId = 3245;

  // Registers with the document's message manager; the view window and the database are the
  // document's.
  explicit CKvTwinkleManager(KvDocBase* document);
  // Leaves every flashing entity's reactors; the timer goes with the view window.
  ~CKvTwinkleManager() override;
  CKvTwinkleManager(const CKvTwinkleManager&) = delete;
  CKvTwinkleManager& operator=(const CKvTwinkleManager&) = delete;

  // Starts flashing the entity: `times` flashes when positive (a count already there stays),
  // else until stopped. False when it cannot be opened or is another document's.
  bool TwinkeEnt(const QyDbObjectId& id, int times);
  // Stops flashing the object; the timer stops with the last one when asked. Always true.
  bool RemoveEntity(const QyDbObject* object, bool removeReactor, bool stopTimer);
  bool StopAll();
  bool IsTwinkling(const QyDbObjectId& id) const { return m_entities.count(id) != 0; }
  const std::set<QyDbObjectId>& Entities() const { return m_entities; }
  bool IsTimerRunning() const { return m_timerRunning; }
  // The image marks of the current layout drawn into the DC (the view's when null), while the
  // always-flash option is on.
  void DrawTwinkle(CDC* dc);

  // One flash on the flash timer's tick; non-zero when handled.
  BOOL OnViewMsg(const MSG& msg) override;

  void goodbye(const QyDbObject* object) override;
  void erased(const QyDbObject* object, bool erasing) override;
  // A flashing entity about to change, or changed: its kept units are drawn again.
  void openedForModify(const QyDbObject* object) override;
  void modified(const QyDbObject* object) override;
  // The units kept for the flashing entities; null before the first flash.
  const CKvTwinkleUnits* KeptUnits() const { return m_units.get(); }

 private:
  void Flash();
  void StopTimer();
  HWND ViewWindow() const;

  KvDocBase* m_document;
  QyDbDatabase* m_database;
  std::set<QyDbObjectId> m_entities;
  std::map<QyDbObjectId, int> m_counts;
  bool m_timerRunning = false;
  // Made at the first flash.
  std::unique_ptr<CKvTwinkleUnits> m_units;
  // One tick's units, kept to spare the allocation.
  std::vector<SpaceData::stuGraphUnit*> m_tick;
};
