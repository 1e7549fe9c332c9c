#pragma once
// The process-wide collector of the entities that a tracked command changes or erases in the
// main drawing: the CAD API feeds it while the command runs, and when the command ends it hands
// what it collected to upDisplay, which the web back end overrides (through the factory it
// installs) to send the changes. Single-threaded: commands run on the host's thread.
#include <functional>
#include <set>

#include "cadapi/runtime/QyDbObjectId.h"

class RqDisplayManager {
 public:
  using Factory = std::function<RqDisplayManager*()>;

  RqDisplayManager() = default;
  RqDisplayManager(const RqDisplayManager&) = default;
  RqDisplayManager& operator=(const RqDisplayManager&) = default;
  virtual ~RqDisplayManager() = default;

  // Stores the factory (replacing any stored one); with `createNow` makes the instance as
  // getInstance does. An instance that exists is kept: a new factory is used only after
  // destroyInstance.
  static void init(bool createNow, Factory factory);
  // The instance, made on first use by the stored factory (a plain manager without one, or
  // when the factory makes none).
  static RqDisplayManager* getInstance();
  // Deletes the instance; nothing without one.
  static void destroyInstance();

  // A tracked command starts: both sets emptied, recording on.
  void commandWillStart();
  // Recording off, then upDisplay.
  void commandEnded();
  // Both sets emptied, recording off (for the rest of the command too).
  void clear();
  // While recording: the id joins the modified set.
  void addModify(const QyDbObjectId& id);
  // While recording: the id joins the deleted set and leaves the modified set.
  void addDelete(const QyDbObjectId& id);
  // Sends what was collected; the base does nothing.
  virtual void upDisplay() {}

  const std::set<QyDbObjectId>& deleted() const { return m_deleted; }
  const std::set<QyDbObjectId>& modified() const { return m_modified; }
  bool isRecording() const { return m_recording; }

 private:
  std::set<QyDbObjectId> m_deleted;
  std::set<QyDbObjectId> m_modified;
  bool m_recording = false;
};
