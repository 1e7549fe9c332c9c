#pragma once
// The undo controller of a database. The close step of the id store hands it the before-image
// of every changed object, the partial-undo records, the objects that were added and those that
// were erased and deleted; the command runner and the drawing control add boundaries. Undoing a
// step replays its units newest first and stacks their inverse on a redo store; redoing replays
// that store. Units beyond a store's limit leave memory in batches (KvUndoData.h).
#include <cstdint>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/CString.h"
#include "platform/win/KvStringA.h"

class KvIdList;
class KvRedo;
class KvUndoData;
class QyDbDatabaseImp;
class QyDbObject;
class QyRxClass;

class KvUndo {
 public:
  // One undo unit, from the memory pool.
  struct stuUdUnit {
    enum Kind : int32_t {
      kFullState = 0,
      kPartialState = 1,
      kErasedDeleted = 2,
      kAdded = 3,
      kBoundary = 4,
    };
    // Boundary flags: undo together with the previous boundary of the same name; an undo mark.
    static constexpr uint32_t kJoinSameName = 0x1;
    static constexpr uint32_t kMark = 0x2;

    explicit stuUdUnit(int32_t unitKind) : kind(unitKind) {}
    stuUdUnit(const stuUdUnit&) = delete;
    stuUdUnit& operator=(const stuUdUnit&) = delete;
    // Frees the state chain.
    ~stuUdUnit();
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);

    int32_t kind;
    QyDbObjectId object;
    // The class of an erased and deleted object.
    QyRxClass* cls = nullptr;
    // Owned: the object's state (full state, erased), or the partial-undo records.
    resbuf* state = nullptr;
    // The command name of a boundary; empty for a mark.
    CString name;
    // The id list an erased and deleted object belonged to.
    KvIdList* list = nullptr;
    uint32_t flags = 0;
  };

  KvUndo(bool recording, QyDbDatabaseImp* database);
  KvUndo(const KvUndo&) = delete;
  KvUndo& operator=(const KvUndo&) = delete;
  // Clears the undo store (its batch files go) and deletes both stores.
  virtual ~KvUndo();

  // Recording; each except InCmdFlag and UndoMark first clears the redo store. The chains
  // become the controller's (a null one records nothing for the edits).
  void InEdit(const QyDbObjectId& id, resbuf* chain);
  void InPartialEdit(const QyDbObjectId& id, resbuf* chain);
  void InAllErase(KvIdList* list, resbuf* chain, QyRxClass* cls);
  void InAdd(const QyDbObjectId& id);
#ifdef KV_SERVER_FAMILY
  void InCmdFlag(const KvStringA& name, uint32_t flags);
  // Undoes one step.
  void UndoCmd();
#else
  void InCmdFlag(LPCTSTR name, uint32_t flags);
  // Opens a mark: its boundary has an empty name and flags 2.
  void UndoMark();
  // Undoes back to the newest open mark and closes it.
  void UndoBack();
  // Undoes one step; with toMark, up to the newest flagged boundary.
  void UndoCmd(bool toMark);
#endif
  // Redoes one step; nothing while a mark is open or while not recording.
  void RedoCmd();
  // Drops the newest unit (and clears the redo store) while recording.
  void PopData();
  // Empties both stores; no mark is open afterwards.
  void Clear();

  bool IsRecordUndo() const { return m_recording; }
  void SetRecordUndo(bool on) { m_recording = on; }
  bool UndoDataIsEmpty() const;
  bool RedoDataIsEmpty() const;
  int32_t MarkDepth() const { return m_markDepth; }
  KvUndoData* UndoData() const { return m_undo; }
  KvRedo* Redo() const { return m_redo; }
  QyDbDatabaseImp* database() const { return m_database; }

  // The process-wide record-undo switch that a new database copies into its controller: off,
  // except inside a CSetEnableRecordUndo scope.
  static bool RecordUndoDefault();
  static void SetRecordUndoDefault(bool on);

 protected:
  // Replaying one unit; the unit keeps ownership of nothing it hands over.
  void OutEdit(stuUdUnit& unit);
  void OutPartialEdit(stuUdUnit& unit);
  void OutAdd(stuUdUnit& unit);
  void OutAllErase(stuUdUnit& unit);

 private:
  void Push(stuUdUnit* unit);
  void UndoStep(bool toMark);
  // The newest boundary among the units in memory, or null.
  const stuUdUnit* NewestBoundary() const;

  KvUndoData* m_undo;
  bool m_recording;
  KvRedo* m_redo;
  int32_t m_markDepth = 0;
  QyDbDatabaseImp* m_database;
};

// The redo side of a controller: a file store that undo fills and RunRedo replays.
class KvRedo {
 public:
  explicit KvRedo(QyDbDatabaseImp* database);
  KvRedo(const KvRedo&) = delete;
  KvRedo& operator=(const KvRedo&) = delete;
  virtual ~KvRedo();

  // Each does nothing while redo is in progress.
  // Pushes the object's current state as a full-state unit.
  void RecordState(QyDbObject* object);
  void ClearData();
  // Takes the unit over.
  void PushUnit(KvUndo::stuUdUnit* unit);
  // Puts a full or partial state back into its object; the chain goes to the object.
  void RestoreState(KvUndo::stuUdUnit& unit);
  void RunRedo();

  KvUndoData* store() const { return m_store; }
  bool inProgress() const { return m_inProgress; }
  QyDbDatabaseImp* database() const { return m_database; }

 private:
  KvUndoData* m_store;
  bool m_inProgress = false;
  QyDbDatabaseImp* m_database;
};

// Announces "REDOSTATUS" at its end when the redo store turned empty or non-empty meanwhile.
class CNodifyRedoStatusModifyEvent {
 public:
  explicit CNodifyRedoStatusModifyEvent(KvRedo* redo);
  CNodifyRedoStatusModifyEvent(const CNodifyRedoStatusModifyEvent&) = delete;
  CNodifyRedoStatusModifyEvent& operator=(const CNodifyRedoStatusModifyEvent&) = delete;
  virtual ~CNodifyRedoStatusModifyEvent();

 private:
  KvRedo* m_redo;
  bool m_wasEmpty;
};

// Switches recording off for its lifetime (after emptying both stores when asked to).
class CNoRecordUndoManager {
 public:
  CNoRecordUndoManager(KvUndo* undo, bool clear);
  CNoRecordUndoManager(const CNoRecordUndoManager&) = delete;
  CNoRecordUndoManager& operator=(const CNoRecordUndoManager&) = delete;
  virtual ~CNoRecordUndoManager();

 private:
  KvUndo* m_undo;
  bool m_saved = false;
};

// New databases record undo while it lives, when undo is enabled for the process.
class CSetEnableRecordUndo {
 public:
  CSetEnableRecordUndo();
  CSetEnableRecordUndo(const CSetEnableRecordUndo&) = delete;
  CSetEnableRecordUndo& operator=(const CSetEnableRecordUndo&) = delete;
  virtual ~CSetEnableRecordUndo();
};
