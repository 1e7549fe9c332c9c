#pragma once
// The threaded load of a drawing: a reader thread reads the file through the DWG module and
// creates every object in the document's database, a regeneration thread builds the display
// data of each model-space entity as soon as the reader hands it over, and a 200 ms timed call
// on the document's view keeps the user interface informed and ends the load once both threads
// are done. Entities inside block references are handed over once per place where their block
// is inserted in model space, with the accumulated transform; their display data goes to the
// outermost reference. A subclass supplies the three thread bodies.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeScale3d.h"
#include "kernel/desktop/KvLoadDwg.h"
#include "platform/win/CString.h"

// Every value the threads of a load share. Each call holds its value's mutex for the access
// only.
class KvArxLoadDwgSynchronizeData {
 public:
  KvArxLoadDwgSynchronizeData() = default;
  KvArxLoadDwgSynchronizeData(const KvArxLoadDwgSynchronizeData&) = delete;
  KvArxLoadDwgSynchronizeData& operator=(const KvArxLoadDwgSynchronizeData&) = delete;
  virtual ~KvArxLoadDwgSynchronizeData() = default;

  void setReadReturn(int status);
  int getRetadReturn() const;
  // Adds to the texts not yet taken.
  void printString(const wchar_t* text);
  // The text, emptied in the same step: each text is delivered once.
  CString getPrintString();
  void setTip(const wchar_t* text);
  CString getTip();
  void SetProgressBarRange(int range);
  int GetProgressBarRange() const;
  void SetProgressBarPos(int position);
  int GetProgressBarPos() const;
  void setStop();
  bool isStop() const;
  void setReadComplete(bool complete);
  bool isReadComplete() const;
  void setRegenComplete(bool complete);
  bool isRegenComplete() const;
  void setReadViewDataComplete();
  bool IsReadViewDataComplete() const;

 private:
  mutable std::mutex m_statusMutex;
  bool m_readComplete = false;
  bool m_regenComplete = false;
  bool m_viewDataComplete = false;
  int m_readReturn = 3;
  CString m_tip;
  CString m_print;
  int m_progressRange = 0;
  int m_progressPos = 0;
  mutable std::mutex m_stopMutex;
  bool m_stop = false;
};

// One entry of the queue: an entity, the block references that contain it (outermost first),
// and where they place it.
class KvArxLoadDwgEntity {
 public:
  KvArxLoadDwgEntity() = default;
  explicit KvArxLoadDwgEntity(const QyDbObjectId& id) : m_id(id) {}
  KvArxLoadDwgEntity(const KvArxLoadDwgEntity&) = default;
  KvArxLoadDwgEntity(KvArxLoadDwgEntity&&) = default;
  KvArxLoadDwgEntity& operator=(const KvArxLoadDwgEntity&) = default;
  KvArxLoadDwgEntity& operator=(KvArxLoadDwgEntity&&) = default;
  virtual ~KvArxLoadDwgEntity() = default;

  void setId(const QyDbObjectId& id) { m_id = id; }
  const QyDbObjectId& getId() const { return m_id; }
  // The outermost owner; null without owners.
  QyDbObjectId getRootOwnerId() const;
  void setOwnerIds(const std::vector<QyDbObjectId>& ids) { m_ownerIds = ids; }
  void addOwnerId(const QyDbObjectId& id) { m_ownerIds.push_back(id); }
  const std::vector<QyDbObjectId>& getOwnerIds() const { return m_ownerIds; }
  void setTransform(const QyGeMatrix3d& transform) { m_transform = transform; }
  const QyGeMatrix3d& getTransform() const { return m_transform; }
  void setScale(const QyGeScale3d& scale) { m_scale = scale; }
  const QyGeScale3d& getScale() const { return m_scale; }

 private:
  QyDbObjectId m_id;
  std::vector<QyDbObjectId> m_ownerIds;
  QyGeMatrix3d m_transform = QyGeMatrix3d::kIdentity;
  QyGeScale3d m_scale = QyGeScale3d::kIdentity;
};

// The queue from the reader to the regeneration thread. It holds the entries; whoever takes
// one deletes it. Entries still queued when it ends are deleted with it.
class KvArxLoadDwgEntitysControl {
 public:
  KvArxLoadDwgEntitysControl() = default;
  KvArxLoadDwgEntitysControl(const KvArxLoadDwgEntitysControl&) = delete;
  KvArxLoadDwgEntitysControl& operator=(const KvArxLoadDwgEntitysControl&) = delete;
  virtual ~KvArxLoadDwgEntitysControl();

  void addNewEntity(KvArxLoadDwgEntity* entity);
  // The front entry, taken out; null when the queue is empty.
  KvArxLoadDwgEntity* getNewEntity();
  bool isEmpty() const;

 private:
  mutable std::mutex m_mutex;
  std::list<KvArxLoadDwgEntity*> m_entities;
};

// One placement of a block: the references it lies in (outermost first), the accumulated
// transform and scale.
struct KvArxBlockReferenceLoadData {
  std::vector<QyDbObjectId> ownerIds;
  QyGeMatrix3d transform = QyGeMatrix3d::kIdentity;
  QyGeScale3d scale = QyGeScale3d::kIdentity;
};

// The placements of one block record.
using KvArxBlockReferenceLoadDatas = std::vector<KvArxBlockReferenceLoadData>;

// Block table record id -> its placements.
class KvArxBlockReferenceLoadVassistx {
 public:
  KvArxBlockReferenceLoadVassistx() = default;
  KvArxBlockReferenceLoadVassistx(const KvArxBlockReferenceLoadVassistx&) = delete;
  KvArxBlockReferenceLoadVassistx& operator=(const KvArxBlockReferenceLoadVassistx&) = delete;
  virtual ~KvArxBlockReferenceLoadVassistx() = default;

  // Model space gets its one placement: identity, unit scale, no owners.
  void init(const QyDbObjectId& modelSpaceId);
  // The placements of the record, made empty when absent.
  KvArxBlockReferenceLoadDatas& placements(const QyDbObjectId& recordId) {
    return m_placements[recordId];
  }
  const KvArxBlockReferenceLoadDatas* find(const QyDbObjectId& recordId) const;

 private:
  std::map<QyDbObjectId, KvArxBlockReferenceLoadDatas> m_placements;
};

class KvArxLoadDwg;

// The reader's bookkeeping of one load: which block records are read completely, where every
// block is placed in model space, and which record is being read. Reader thread only.
class KvArxBlockTableRecordLoadVassistx {
 public:
  explicit KvArxBlockTableRecordLoadVassistx(KvArxLoadDwg* load) : m_load(load) {}
  KvArxBlockTableRecordLoadVassistx(const KvArxBlockTableRecordLoadVassistx&) = delete;
  KvArxBlockTableRecordLoadVassistx& operator=(const KvArxBlockTableRecordLoadVassistx&) = delete;
  virtual ~KvArxBlockTableRecordLoadVassistx() = default;

  KvArxBlockReferenceLoadVassistx* getReferenceFastLoad() { return &m_references; }
  void setCurretBlockRecord(const QyDbObjectId& recordId) { m_current = recordId; }
  const QyDbObjectId& getCurretBlockRecord() const { return m_current; }
  // The entity of the current record exists: it is queued once per placement of the record
  // (a block reference instead places its block, see the source). The caller holds the load's
  // object lock.
  void addNewEntity(const QyDbObjectId& entityId);
  void addLoadComplete(const QyDbObjectId& recordId) { m_complete.insert(recordId); }
  bool isLoadComplete(const QyDbObjectId& recordId) const {
    return m_complete.count(recordId) != 0;
  }
  KvArxLoadDwg* load() const { return m_load; }

 private:
  void entityStep(const QyDbObjectId& entityId, const QyDbObjectId& owningRecord);
  void blockReferenceStep(const QyDbObjectId& referenceId, const QyDbObjectId& blockId,
                          const QyDbObjectId& owningRecord);
  void queue(const QyDbObjectId& entityId, const KvArxBlockReferenceLoadData& placement,
             const QyDbObjectId* extraOwner);

  std::set<QyDbObjectId> m_complete;
  KvArxBlockReferenceLoadVassistx m_references;
  QyDbObjectId m_current;
  KvArxLoadDwg* m_load;
  // The complete blocks being walked, so that a block that contains itself ends the walk.
  std::vector<QyDbObjectId> m_walkPath;
};

class KvArxLoadDwg : public KvLoadDwg {
 public:
  // The period of the user-interface timer.
  static constexpr unsigned kTimerPeriodMs = 200;
  // What a read converts unless told otherwise.
  static constexpr uint32_t kDefaultReadContent = 0x20558;

  explicit KvArxLoadDwg(KvDocBase* document);
  // Stops and joins threads still running (the subclass should have done so in its own
  // destructor, while its bodies still exist) and frees what is still queued.
  ~KvArxLoadDwg() override;

  bool isArxLoad() const override { return true; }
  bool waitStopReead() override;
  virtual bool isStop() const;
  void stop() override;
  void loadDwg() override = 0;
  virtual bool isReadViewDataComplete() const;
  virtual void setReadViewDataComplete();
  virtual bool isReadFileComplete() const;
  void onLoadComplete() override { KvLoadDwg::onLoadComplete(); }
  void fireLoadComplete() override { KvLoadDwg::fireLoadComplete(); }
  void onStart() override;
  virtual void onReadThread() = 0;
  virtual void onRegenThread() = 0;
  virtual void onUiTimer() = 0;

  void setFileName(const CString& name) { m_fileName = name; }
  const CString& getFileName() const { return m_fileName; }
  bool isKvFile() const { return m_isKvFile; }
  void setIsKvFile(bool own) { m_isKvFile = own; }
  void setRC(uint32_t flags) { m_readContent = flags; }
  uint32_t getRC() const { return m_readContent; }
  KvArxLoadDwgSynchronizeData* synchronizeData() const { return m_sync.get(); }
  KvArxLoadDwgEntitysControl* getEntitysControl() const { return m_entities.get(); }
  int32_t timerId() const { return m_timerId; }

  void addNewEntity(KvArxLoadDwgEntity* entity);
  // The objects of the database are not made for two threads: the open and close protocol
  // writes the records of the layers, linetypes and styles every entity uses. The reader holds
  // this lock while it makes entities and hands them over (a few at a time: each hand-over of
  // the lock between the threads costs a thread switch), regenEntity while it draws one.
  std::mutex& objectMutex() { return m_objectMutex; }
  // Reader thread, holding the object lock: between these the wake-ups of added entries are
  // kept and posted together at the end, so that the regeneration thread is not woken for each
  // entry only to wait for the lock.
  void beginEntityBatch() { m_batching = true; }
  void endEntityBatch();
  // Regeneration thread: the front entry of the queue (null when empty), in hand until
  // entityDone; the reader's waitEntitiesDrained waits for the entries in hand too.
  KvArxLoadDwgEntity* takeNewEntity();
  void entityDone();
  // Reader thread: returns once every entry handed over has been taken and done (after a stop,
  // once no entry is in hand; without a running regeneration thread, at once), so that the
  // reader may change objects, or the switches, that the regeneration thread reads.
  void waitEntitiesDrained();
  void waitNewEntity();
  void notifyNewEntity();
  // Regeneration thread: the display data of one entry.
  void regenEntity(KvArxLoadDwgEntity* entity);
  // The timer's step: see the source. Public so that a host without a view can drive it.
  void timerStep();

 private:
  void stopTimer();
  void joinThreads();

  // The writer and draw options of the regeneration thread, made at its first entity.
  struct RegenTools;
  std::unique_ptr<RegenTools> m_tools;
  std::unique_ptr<std::thread> m_readThread;
  std::unique_ptr<std::thread> m_regenThread;
  std::unique_ptr<KvArxLoadDwgSynchronizeData> m_sync;
  CString m_fileName;
  std::unique_ptr<KvArxLoadDwgEntitysControl> m_entities;
  bool m_isKvFile = false;
  uint32_t m_readContent = kDefaultReadContent;
  int32_t m_timerId = 0;
  int32_t m_waitCount = 0;
  int32_t m_wakeups = 0;
  std::mutex m_waitMutex;
  std::condition_variable m_waitCondition;
  std::mutex m_objectMutex;
  int32_t m_inHand = 0;
  bool m_drainWaiting = false;
  // Reader thread only.
  bool m_batching = false;
  int32_t m_heldWakeups = 0;
  std::atomic<bool> m_regenRunning{false};
  std::mutex m_drainMutex;
  std::condition_variable m_drainCondition;
};
