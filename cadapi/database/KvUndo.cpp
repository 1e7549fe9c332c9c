/*
 * Turns recorded changes of database objects back into earlier states, and undone steps back into
 * redone ones. The recorders for edits, additions and erasures first clear the redo store, then
 * push a unit on the undo store. Undo pops units newest first up to a boundary and replays them;
 * for edits and additions it stacks an inverse on the redo store, then the step's boundary on top,
 * so redo meets the step's name before its units. Replays take a unit's state chain over through a
 * filer and skip objects that cannot be opened. Two flags steer this: recording is off during an
 * undo, and the redo store ignores changes while a redo runs.
 */
#include "cadapi/database/KvUndo.h"

#include <memory>

#include "base/core/MemPoolAlloc.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvUndoData.h"
#include "cadapi/database/KvUndoDataTempFile.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/QyRxClass.h"

namespace {
bool s_recordUndoDefault = false;

// Through the services object: the command line of the active document, when one is there.
void Echo(const CString& text) { KvServices::UndoEcho().Echo(text.GetString()); }

// An undo filer that reads the chain (taken over from the unit).
std::unique_ptr<QyDbUndoFiler> FilerOver(resbuf*& chain) {
  auto filer = std::make_unique<QyDbUndoFiler>();
  // The head is a node of the filer's own, so the chain hangs behind it and its first item is read
  // first.
  filer->imp()->head.rbnext = chain;
  // Without this the unit's destructor would free the chain a second time.
  chain = nullptr;
  filer->Rewind();
  return filer;
}

// Opens for write, erased objects included; null when the object cannot be opened.
QyDbObject* OpenForReplay(const QyDbObjectId& id) {
  QyDbObject* object = nullptr;
  if (Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite, true) != Qycore::eOk) return nullptr;
  return object;
}

// The replays pass as `first` whether the object now counts as erased (a partial edit passes a
// fixed false), and as `second` true when state was read back, false when only the erased flag was
// switched. A null database drops the event.
void FireUndoObject(QyDbDatabaseImp* database, const QyDbObjectId& id, bool first, bool second) {
  if (database != nullptr) database->FireUndoObject(id, first, second);
}

// Limited undo gets the memory store, which frees its oldest units at the limit; otherwise they go
// to batch files and can come back.
KvUndoData* NewUndoStore() {
  if (ArxData::Get().limitedUndo) return new KvUndoDataTempMem();
  return new KvUndoDataTempFile();
}
}  // namespace

// --- Units ---
KvUndo::stuUdUnit::~stuUdUnit() { Kv::qyutRelRb(state); }
void* KvUndo::stuUdUnit::operator new(size_t size) { return MemPoolAlloc::allocate(size); }
// The pool needs the block's size back, which the sized form of delete supplies. The unit has no
// virtual destructor, so deleting a derived type through it would report the wrong size.
void KvUndo::stuUdUnit::operator delete(void* p, size_t size) {
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

// --- The controller ---
KvUndo::KvUndo(bool recording, QyDbDatabaseImp* database)
    : m_undo(NewUndoStore()),
      m_recording(recording),
      m_redo(new KvRedo(database)),
      m_database(database) {}

// Clearing first also drops the spilled batches, not just the units in memory; the redo side does
// the same in its own destructor.
KvUndo::~KvUndo() {
  m_undo->ClearUnits();
  delete m_undo;
  delete m_redo;
}

bool KvUndo::RecordUndoDefault() { return s_recordUndoDefault; }
void KvUndo::SetRecordUndoDefault(bool on) { s_recordUndoDefault = on; }

bool KvUndo::UndoDataIsEmpty() const { return m_undo->IsEmpty(); }
// An open mark makes redo unavailable, so the store counts as empty then, in line with RedoCmd,
// which refuses to run.
bool KvUndo::RedoDataIsEmpty() const { return m_markDepth > 0 || m_redo->store()->IsEmpty(); }

// A push can spill units, so callers fill a unit in completely before they hand it over.
void KvUndo::Push(stuUdUnit* unit) { m_undo->PushUnit(unit); }

void KvUndo::InEdit(const QyDbObjectId& id, resbuf* chain) {
  // Done before the null test: an edit that brings no chain still makes the redo steps stale.
  m_redo->ClearData();
  if (chain == nullptr) return;
  QyDbIdRecord* record = id.record();
  // The system-variable undo object records every change; other objects keep one
  // before-image for a run of changes that nothing else separates.
  if (record == nullptr || !record->has(KvIdFlag::kDefaultBuild)) {
    // With nothing in memory the newest unit may sit in a batch file, and the comparison needs the
    // true newest one.
    if (m_undo->units().empty()) m_undo->LoadSpilled();
    if (!m_undo->units().empty()) {
      const stuUdUnit* newest = m_undo->units().back();
      // Three edits of one object in a row leave one unit with the state before the first, which
      // is what undo must restore. Edits of A, B and A leave three units, and a boundary between
      // two edits also keeps both.
      if (newest->kind == stuUdUnit::kFullState && newest->object == id) {
        Kv::qyutRelRb(chain);
        return;
      }
    }
  }
  auto* unit = new stuUdUnit(stuUdUnit::kFullState);
  unit->object = id;
  unit->state = chain;
  Push(unit);
}

void KvUndo::InPartialEdit(const QyDbObjectId& id, resbuf* chain) {
  m_redo->ClearData();
  if (chain == nullptr) return;
  auto* unit = new stuUdUnit(stuUdUnit::kPartialState);
  unit->object = id;
  unit->state = chain;
  Push(unit);
}

// Unlike the edits this records a unit even for a null chain. The list and the class are borrowed
// and must outlive the unit. The unit's object id stays unset, because replay receives an id from
// the database when it adds the object.
void KvUndo::InAllErase(KvIdList* list, resbuf* chain, QyRxClass* cls) {
  m_redo->ClearData();
  auto* unit = new stuUdUnit(stuUdUnit::kErasedDeleted);
  unit->list = list;
  unit->state = chain;
  unit->cls = cls;
  Push(unit);
}

void KvUndo::InAdd(const QyDbObjectId& id) {
  m_redo->ClearData();
  auto* unit = new stuUdUnit(stuUdUnit::kAdded);
  unit->object = id;
  Push(unit);
}

void KvUndo::RedoCmd() {
  if (!m_recording || m_markDepth != 0) return;
  m_redo->RunRedo();
}

void KvUndo::PopData() {
  if (!m_recording) return;
  m_redo->ClearData();
  // PopUnit sees only the units in memory, so a spilled batch has to come back first.
  if (m_undo->units().empty()) m_undo->LoadSpilled();
  m_undo->PopUnit();
}

void KvUndo::Clear() {
  m_redo->ClearData();
  m_undo->ClearUnits();
  m_markDepth = 0;
}

// Null says nothing about spilled batches, so the caller has to look there itself. The pointer
// holds only until its unit leaves the store.
const KvUndo::stuUdUnit* KvUndo::NewestBoundary() const {
  const auto& units = m_undo->units();
  for (auto it = units.rbegin(); it != units.rend(); ++it)
    if ((*it)->kind == stuUdUnit::kBoundary) return *it;
  return nullptr;
}

void KvUndo::UndoStep(bool toMark) {
  // Because recording is known to be on past this point, the guard below can restore it with a
  // plain true. A nested call during a replay ends here as well.
  if (!m_recording) return;
  // Covers every return of the loop. InEdit and the other recorders do not test the flag
  // themselves: called during a replay they would clear the redo store being filled, so their
  // callers have to ask IsRecordUndo first.
  struct RecordingOff {
    explicit RecordingOff(KvUndo& undo) : m_undo(undo) { undo.m_recording = false; }
    ~RecordingOff() { m_undo.m_recording = true; }
    KvUndo& m_undo;
  } off(*this);
  // A boundary precedes the units of its step, so a step without changes shows up as a boundary
  // with nothing undone yet. For boundary A, an edit, boundary B, one undo passes B, replays the
  // edit and stops at A.
  bool undone = false;
  for (;;) {
    if (m_undo->units().empty()) m_undo->LoadSpilled();
    if (m_undo->units().empty()) return;
    std::unique_ptr<stuUdUnit> unit(m_undo->units().back());
    m_undo->units().pop_back();
    if (unit->kind != stuUdUnit::kBoundary) {
      switch (unit->kind) {
        case stuUdUnit::kFullState:
          OutEdit(*unit);
          break;
        case stuUdUnit::kPartialState:
          OutPartialEdit(*unit);
          break;
        case stuUdUnit::kErasedDeleted:
          OutAllErase(*unit);
          break;
        case stuUdUnit::kAdded:
          OutAdd(*unit);
          break;
        default:
          break;
      }
      undone = true;
      continue;
    }
    // Copied because the unit is freed before the name is echoed and given to the redo boundary.
    const CString name = unit->name;
    const uint32_t flags = unit->flags;
    unit.reset();
    bool stop = true;
    // Joined steps go back as one. For boundary A, edit 1, boundary A with the join flag, edit 2,
    // the replay of edit 2 does not stop at the flagged boundary, since the one before it is also
    // A; edit 1 follows and the unflagged A ends the step.
    if ((flags & stuUdUnit::kJoinSameName) != 0) {
      if (const stuUdUnit* previous = NewestBoundary()) {
        stop = previous->name != name;
      } else {
        bool found = false;
        // No boundary in memory: batches are read back until one holds a boundary. When there is
        // none, `found` stays false and the step ends here.
        m_undo->LoadSpilled(&name, &found);
        stop = !found;
      }
    }
    // Going back to a mark overrides the join result: the first boundary with a flag ends it, even
    // when nothing was undone on the way.
    if (toMark) {
      stop = flags != 0;
    } else {
      if (flags != 0 && m_markDepth > 0) --m_markDepth;
      stop = stop && undone;
    }
    if (!stop) continue;
    if (!name.IsEmpty()) {
      CString text;
      text.Format(_T("\n %s"), name.GetString());
      Echo(text);
    }
    if (!m_redo->inProgress()) {
      CNodifyRedoStatusModifyEvent notify(m_redo);
      // Pushed after the inverses of the step, so it lies on top of them and is the first thing
      // RunRedo pops.
      auto* boundary = new stuUdUnit(stuUdUnit::kBoundary);
      boundary->name = name;
      m_redo->PushUnit(boundary);
    }
    return;
  }
}

void KvUndo::OutEdit(stuUdUnit& unit) {
  QyDbObject* object = OpenForReplay(unit.object);
  if (object == nullptr) return;
  // Must come before the state is read in, which overwrites what redo has to bring back.
  m_redo->RecordState(object);
  std::unique_ptr<QyDbUndoFiler> filer = FilerOver(unit.state);
  object->dwgInFields(filer.get());
  // Asked before the close, after which the pointer must not be used.
  const bool erased = object->isErased();
  object->close();
  FireUndoObject(m_database, unit.object, erased, true);
}

void KvUndo::OutPartialEdit(stuUdUnit& unit) {
  QyDbObject* object = OpenForReplay(unit.object);
  if (object == nullptr) return;
  // Redo of a partial edit is a full state too, so redoing needs no partial replay.
  m_redo->RecordState(object);
  std::unique_ptr<QyDbUndoFiler> filer = FilerOver(unit.state);
  // Each record starts with an item that holds the class that wrote it; the object reads the
  // rest of its record.
  QyDbDwgFilerImp* imp = filer->imp();
  // The cursor is put on the class item, so the object's reads start at the item after it. Each
  // object read has to consume exactly its own record, or the next item would be taken for a class
  // pointer.
  while (imp->cursor != nullptr && imp->cursor->rbnext != nullptr) {
    resbuf* item = imp->cursor->rbnext;
    imp->cursor = item;
    object->applyPartialUndo(filer.get(), reinterpret_cast<QyRxClass*>(item->resval.mnLongPtr));
  }
  object->close();
  FireUndoObject(m_database, unit.object, false, true);
}

void KvUndo::OutAdd(stuUdUnit& unit) {
  QyDbObject* object = OpenForReplay(unit.object);
  if (object == nullptr) return;
  if (!m_redo->inProgress()) {
    CNodifyRedoStatusModifyEvent notify(m_redo);
    auto* added = new stuUdUnit(stuUdUnit::kAdded);
    added->object = unit.object;
    m_redo->PushUnit(added);
  }
  // Only erased, not deleted: the id stays valid, and redo can open the object again and clear the
  // flag.
  object->erase(true);
  object->close();
  FireUndoObject(m_database, unit.object, true, false);
}

void KvUndo::OutAllErase(stuUdUnit& unit) {
  // The object comes back into the database this controller belongs to, whichever document
  // happens to be active.
  if (unit.cls == nullptr || m_database == nullptr || unit.list == nullptr) return;
  QyRxObject* made = unit.cls->create();
  QyDbObject* object = QyDbObject::cast(made);
  if (object == nullptr) {
    // The created object is of another class than a database object, so it is still owned here.
    delete made;
    return;
  }
  std::unique_ptr<QyDbUndoFiler> filer = FilerOver(unit.state);
  object->dwgInFields(filer.get());
  QyDbObjectId id;
  // A failed add leaves the object with this method, which deletes it.
  if (m_database->database()->addQyDbObject(id, object, unit.list) != Qycore::eOk) {
    delete object;
    return;
  }
  if (QyDbIdRecord* record = id.record()) record->flags |= KvIdFlag::kDeleteAtClose;
  object->close();
}

// --- Redo ---
KvRedo::KvRedo(QyDbDatabaseImp* database)
    : m_store(new KvUndoDataTempFile()), m_database(database) {}

KvRedo::~KvRedo() {
  m_store->ClearUnits();
  delete m_store;
}

void KvRedo::RecordState(QyDbObject* object) {
  if (m_inProgress || object == nullptr) return;
  CNodifyRedoStatusModifyEvent notify(this);
  QyDbUndoFiler filer;
  object->dwgOutFields(&filer);
  auto* unit = new KvUndo::stuUdUnit(KvUndo::stuUdUnit::kFullState);
  unit->object = object->objectId();
  // The chain moves from the local filer to the unit, which frees it later.
  unit->state = filer.TakeItems();
  m_store->PushUnit(unit);
}

void KvRedo::ClearData() {
  // Objects changed by a redo can come back through InEdit, which clears the redo store first;
  // without this test the first of them would wipe out the steps still waiting.
  if (m_inProgress) return;
  CNodifyRedoStatusModifyEvent notify(this);
  m_store->ClearUnits();
}

void KvRedo::PushUnit(KvUndo::stuUdUnit* unit) {
  if (m_inProgress) {
    // Ownership passes to this method in either case, so a refused unit is freed here.
    delete unit;
    return;
  }
  m_store->PushUnit(unit);
}

// Counterpart of KvUndo::OutEdit that records no inverse on the redo store.
void KvRedo::RestoreState(KvUndo::stuUdUnit& unit) {
  QyDbObject* object = OpenForReplay(unit.object);
  if (object == nullptr) return;
  std::unique_ptr<QyDbUndoFiler> filer = FilerOver(unit.state);
  object->dwgInFields(filer.get());
  const bool erased = object->isErased();
  object->close();
  FireUndoObject(m_database, unit.object, erased, true);
}

// Pops the boundary on top, then the units below it up to the next boundary, which belongs to the
// step undone before. With edits of A, boundary A, edits of B, boundary B in the store, it replays
// B and leaves A's boundary on top for the next call.
void KvRedo::RunRedo() {
  using Unit = KvUndo::stuUdUnit;
  m_inProgress = true;
  {
    CNodifyRedoStatusModifyEvent notify(this);
    CString step;
    bool first = true;
    // Stays true when the store runs out before another boundary appears; the name is then echoed
    // after the loop.
    bool exhausted = true;
    auto echo = [](const CString& name) {
      CString text;
      // The redo echo of the language table's default.
      const CString format(CStringW(L"\n 重做 %s"));
      text.Format(format.GetString(), name.GetString());
      Echo(text);
    };
    for (;;) {
      if (m_store->units().empty()) m_store->LoadSpilled();
      if (m_store->units().empty()) break;
      Unit* newest = m_store->units().back();
      if (newest->kind == Unit::kBoundary && !first) {
        // It starts the previous step and stays.
        if (step.IsEmpty()) step = newest->name;
        if (!step.IsEmpty()) echo(step);
        exhausted = false;
        break;
      }
      std::unique_ptr<Unit> unit(newest);
      m_store->units().pop_back();
      if (unit->kind == Unit::kFullState || unit->kind == Unit::kPartialState) {
        RestoreState(*unit);
      } else if (unit->kind == Unit::kAdded) {
        // The object was erased by OutAdd, so this relies on OpenForReplay accepting erased
        // objects.
        if (QyDbObject* object = OpenForReplay(unit->object)) {
          object->erase(false);
          object->close();
          FireUndoObject(m_database, unit->object, false, false);
        }
      } else if (unit->kind == Unit::kBoundary) {
        step = unit->name;
      }
      first = false;
    }
    if (exhausted && !step.IsEmpty()) echo(step);
    // Lowered inside the block, so redo no longer counts as running when the notifier announces
    // the status at the closing brace.
    m_inProgress = false;
  }
}

// --- Scopes ---
CNodifyRedoStatusModifyEvent::CNodifyRedoStatusModifyEvent(KvRedo* redo)
    : m_redo(redo), m_wasEmpty(redo == nullptr || redo->store()->IsEmpty()) {}

// Compares only the start and the end of the scope: clearing an empty store announces nothing. The
// redo object must outlive the scope.
CNodifyRedoStatusModifyEvent::~CNodifyRedoStatusModifyEvent() {
  if (m_redo == nullptr || m_redo->database() == nullptr) return;
  if (m_redo->store()->IsEmpty() != m_wasEmpty)
    m_redo->database()->FireHeaderSysVarChanged(_T("REDOSTATUS"), true);
}

CNoRecordUndoManager::CNoRecordUndoManager(KvUndo* undo, bool clear) : m_undo(undo) {
  if (m_undo == nullptr) return;
  if (clear) m_undo->Clear();
  // Saves the current setting rather than assuming it was on, so these scopes can be nested. A
  // null controller makes the scope do nothing.
  m_saved = m_undo->IsRecordUndo();
  m_undo->SetRecordUndo(false);
}

CNoRecordUndoManager::~CNoRecordUndoManager() {
  if (m_undo != nullptr) m_undo->SetRecordUndo(m_saved);
}

CSetEnableRecordUndo::CSetEnableRecordUndo() { KvUndo::SetRecordUndoDefault(Kv::IsEnableUndo()); }
// Sets the switch off instead of back to an earlier value, so the end of an inner scope also ends
// the effect of an outer one.
CSetEnableRecordUndo::~CSetEnableRecordUndo() { KvUndo::SetRecordUndoDefault(false); }
