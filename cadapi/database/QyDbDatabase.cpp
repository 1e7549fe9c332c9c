/*
 * Implements the drawing database: the handle table that maps 64-bit handles to object ids, the
 * thin public class that forwards to its implementation object, and the link through which objects
 * reach their database. An added object goes through the implementation, which fills unset entity
 * properties, picks a handle table and passes it to an id list. The handle table keeps a counter
 * at the last handle given out; registering raises it, so allocation can continue past handles
 * read from elsewhere. Two scope guards swap the counter or the current layer and put the old
 * value back on destruction.
 */
#include "cadapi/database/QyDbDatabase.h"

#include "cadapi/database/CKvSysVar.h"
#include "cadapi/database/QyDbIdMapping.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvMainDatabase.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/database/QyDbEntityDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/QyDbRegAppTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/database/QyDbSysVarUndoObject.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/KvServices.h"
#include "platform/win/KvFamily.h"

#include <algorithm>
#include <bit>
#include <vector>

using Qycore::ErrorStatus;

QYRX_DEFINE_MEMBERS(QyDbDatabase, QyRxObject, nullptr)
QYRX_DEFINE_MEMBERS(QyDbDatabaseReactor, QyRxObject, nullptr)

namespace {
// Accepted by registration without an entry.
constexpr uint32_t kReservedHigh = 0x00FFFFF0u;
constexpr uint32_t kReservedLow = 0xFFFFFFFFu;
// A registered handle with a high half above this switches the search for free handles on.
[[maybe_unused]] constexpr uint32_t kSearchHigh = 14;

// The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
uint64_t Combined(uint32_t low, uint32_t high) { return (uint64_t{high} << 32) | low; }

// The handle after (low, high) by the family's counting rule.
void Advance(uint32_t& low, uint32_t& high) {
  // The server family counts in plain 64-bit steps, so a full low half carries into the high one:
  // (low 0xFFFFFFFF, high 0) is followed by (0, 1). The other family leaves the step to the handle
  // class, so the two need not agree on the successor.
  if constexpr (kv::kServerFamily) {
    const uint64_t next = Combined(low, high) + 1;
    low = static_cast<uint32_t>(next);
    high = static_cast<uint32_t>(next >> 32);
  } else {
    QyDbHandle h(low, high);
    h.increment();
    low = h.low();
    high = h.high();
  }
}
}  // namespace

// --- Handle table ---

size_t QyDbHandleTable::Entries::Probe(uint64_t key) const {
  // Linear probing: returns the slot holding the key, or the free slot where it would go. The slot
  // count must be a power of two for the mask to work and must not be zero, and at least one slot
  // has to be free or a search for an absent key would never end; emplace keeps half of them free.
  const size_t mask = m_slots.size() - 1;
  size_t at = Home(key);
  while (m_slots[at].key != 0 && m_slots[at].key != key) at = (at + 1) & mask;
  return at;
}

// Starts at 16 slots and doubles from there, which keeps the count a power of two. Every key is
// placed anew because its home depends on the slot count; m_size stays as it is, since no entry is
// added or lost.
void QyDbHandleTable::Entries::Grow() {
  std::vector<Slot> old(m_slots.empty() ? 16 : 2 * m_slots.size());
  old.swap(m_slots);
  // Must follow the swap, as it reads the new size, and precede the reinsertion, which needs the
  // new homes. With 16 slots the shift is 60, leaving four bits of a 64-bit value, just enough to
  // number them.
  m_shift = 64 - std::countr_zero(m_slots.size());
  for (const Slot& slot : old)
    if (slot.key != 0) m_slots[Probe(slot.key)] = slot;
}

// Never overwrites: a key already present keeps its id and the call returns false.
bool QyDbHandleTable::Entries::emplace(uint64_t key, const QyDbObjectId& id) {
  // Key 0 marks a free slot, so an entry with that key is held outside the slots, in its own flag
  // and id.
  if (key == 0) {
    if (m_hasZero) return false;
    m_hasZero = true;
    m_zero = id;
    ++m_size;
    return true;
  }
  // Keeps the slots at most half full. With 16 slots the eighth entry still fits (2 * 8 = 16),
  // while the ninth (18 > 16) doubles them to 32. An empty table grows here too, which gives Probe
  // its slots. It has to come before the slot reference is taken, because growing replaces the
  // storage.
  if (2 * (m_size + 1) > m_slots.size()) Grow();
  Slot& slot = m_slots[Probe(key)];
  if (slot.key == key) return false;
  slot.key = key;
  slot.id = id;
  ++m_size;
  return true;
}

// The pointer leads into the table's own storage, so it holds only until the next emplace or
// erase, which may move entries.
const QyDbObjectId* QyDbHandleTable::Entries::find(uint64_t key) const {
  if (key == 0) return m_hasZero ? &m_zero : nullptr;
  if (m_slots.empty()) return nullptr;
  const Slot& slot = m_slots[Probe(key)];
  return slot.key == key ? &slot.id : nullptr;
}

// Returns the number of entries removed, 0 or 1. The slots are never shrunk.
size_t QyDbHandleTable::Entries::erase(uint64_t key) {
  if (key == 0) {
    if (!m_hasZero) return 0;
    m_hasZero = false;
    m_zero.setNull();
    --m_size;
    return 1;
  }
  if (m_slots.empty()) return 0;
  // Probe stops at the key or at a free slot, so the key has to be compared before anything is
  // removed.
  size_t gap = Probe(key);
  if (m_slots[gap].key != key) return 0;
  // Close the gap: move back each later slot of the run whose home is not between the gap and
  // it, so that no probe meets a free slot before its key.
  const size_t mask = m_slots.size() - 1;
  for (size_t next = (gap + 1) & mask; m_slots[next].key != 0; next = (next + 1) & mask) {
    // Two cases because the run may wrap past the last slot. With the gap at 3, an entry at 5 with
    // home 4 stays, but one with home 3 moves to 3 and leaves the gap at 5. With 16 slots and the
    // gap at 15, an entry at 0 with home 0 stays and one with home 15 moves back.
    const size_t home = Home(m_slots[next].key);
    const bool homeAfterGap =
        gap <= next ? (gap < home && home <= next) : (gap < home || home <= next);
    if (homeAfterGap) continue;
    m_slots[gap] = m_slots[next];
    gap = next;
  }
  // Clears the last gap, not the slot first found: each move above left a duplicate behind, and
  // this removes the final one.
  m_slots[gap] = Slot{};
  --m_size;
  return 1;
}

// A null or already used handle is refused before the counter is touched, so a failed add leaves
// the table unchanged.
bool QyDbHandleTable::add(const QyDbHandle& handle, const QyDbObjectId& id) {
  if (handle.isNull() || !m_entries.emplace(Key(handle), id)) return false;
  RaiseCounter(handle.low(), handle.high());
  return true;
}

// Differs from add in two ways: the reserved handle succeeds without being entered, so a later
// find will not know it, and a high half above the search limit leaves the counter alone.
bool QyDbHandleTable::Register(const QyDbHandle& handle, const QyDbObjectId& id) {
  if (handle.high() == kReservedHigh && handle.low() == kReservedLow) return true;
  if (handle.isNull()) return false;
  if (!m_entries.emplace(Key(handle), id)) return false;
  // Only the desktop family switches to searching for free handles.
  if constexpr (!kv::kServerFamily) {
    // A high half of 15 or more falls in the range that KvSetAllocTempObjectMaxHandle allocates
    // from. Raising the counter to it would drag ordinary handles up there, so the counter stays
    // put and allocate tests for occupied handles instead.
    if (handle.high() > kSearchHigh) {
      m_searchMode = true;
      return true;
    }
  }
  RaiseCounter(handle.low(), handle.high());
  return true;
}

// The counter holds the last handle given out, so it is advanced before use. The new handle is not
// entered in the table; that takes a separate add or Register. With allocation disabled a null
// handle comes back and the counter does not move, so callers must be ready for null.
QyDbHandle QyDbHandleTable::allocate() {
  if (ArxData::Get().disableHandleAlloc) return QyDbHandle();
  uint32_t low = m_low;
  uint32_t high = m_high;
  Advance(low, high);
  while (m_searchMode && m_entries.count(Key(QyDbHandle(low, high))) != 0) Advance(low, high);
  m_low = low;
  m_high = high;
  return QyDbHandle(low, high);
}

size_t QyDbHandleTable::erase(const QyDbHandle& handle) { return m_entries.erase(Key(handle)); }

// A miss also nulls the id, so a caller that ignores the status does not go on with an old value.
ErrorStatus QyDbHandleTable::find(const QyDbHandle& handle, QyDbObjectId& id) const {
  const QyDbObjectId* found = m_entries.find(Key(handle));
  if (found == nullptr) {
    id.setNull();
    return Qycore::eInvalidIdRecord;
  }
  id = *found;
  return Qycore::eOk;
}

// Moves the counter up, never down, comparing the high half first. From (low 5, high 1), the
// handle (9, 0) changes nothing, while (2, 2) is taken whole although its low half is smaller.
void QyDbHandleTable::RaiseCounter(uint32_t low, uint32_t high) {
  if (high > m_high) {
    m_high = high;
    m_low = low;
  } else if (high == m_high && low > m_low) {
    m_low = low;
  }
}

// --- Database ---

QyDbDatabase::QyDbDatabase(bool buildDefaultDrawing, bool)
    : m_imp(new QyDbDatabaseImp(this, buildDefaultDrawing)) {
  // The build adds objects through this object, so it runs once the implementation is set.
  m_imp->InitOpt();
}
QyDbDatabase::~QyDbDatabase() {
  // A later database at the same address is not the main drawing.
  Kv::SetMainDatabase(this, false);
  delete m_imp;
}

bool QyDbDatabase::isHaveTzEntity() const { return m_imp->isHaveTzEntity(); }

// The public overloads end in the same implementation call and differ in which id list receives
// the object, whether the id is returned and whether it is remembered as the last one added. They
// pass no wished handle.
ErrorStatus QyDbDatabase::addQyDbObject(QyDbObject* object) {
  QyDbObjectId id;
  return m_imp->addQyDbObject(id, object, m_imp->idStore(), nullptr, true);
}
ErrorStatus QyDbDatabase::addQyDbObject(QyDbObjectId& id, QyDbObject* object, bool remember) {
  return m_imp->addQyDbObject(id, object, m_imp->idStore(), nullptr, remember);
}
ErrorStatus QyDbDatabase::addQyDbObject(QyDbObject* object, KvIdList* store) {
  QyDbObjectId id;
  return m_imp->addQyDbObject(id, object, store, nullptr, true);
}
ErrorStatus QyDbDatabase::addQyDbObject(QyDbObjectId& id, QyDbObject* object, KvIdList* store) {
  return m_imp->addQyDbObject(id, object, store, nullptr, true);
}
ErrorStatus QyDbDatabase::getAcDbObjectId(QyDbObjectId& id, bool createIfNotFound,
                                          const QyDbHandle& handle, uint32_t reserved) {
  return m_imp->getAcDbObjectId(id, createIfNotFound, handle, reserved);
}

void QyDbDatabase::addReactor(QyDbDatabaseReactor* reactor) const { m_imp->addReactor(reactor); }
void QyDbDatabase::removeReactor(QyDbDatabaseReactor* reactor) const {
  m_imp->removeReactor(reactor);
}

namespace {
// What objects ask of their database: a close after a change marks the drawing modified, a
// successful close after write fires its object-modified event; handles are looked up
// without making stubs. What entities ask comes from KvEntityDatabaseLink.
class KvDatabaseObjectLink : public KvEntityDatabaseLink {
 public:
  void setModified(QyDbDatabase* database) override {
    if (database != nullptr) database->imp()->SetModifyed(true);
  }
  void objectModified(QyDbDatabase* database, const QyDbObjectId& id) override {
    if (database != nullptr) database->imp()->FireobjectModified(id);
  }
  // On success the table is left open in the asked mode and the caller has to close it. A class
  // that names no root table gives eNotApplicable.
  Qycore::ErrorStatus getSymbolTable(QyDbDatabase* database, QyRxClass* tableClass,
                                     QyDb::OpenMode mode, QyDbObject*& table) override {
    table = nullptr;
    const QyDbObjectId id = TableId(database, tableClass, false);
    if (id.isNull()) return Qycore::eNotApplicable;
    return Kv::qydbOpenQyDbObject(table, id, mode);
  }
  // Opens the table for read just long enough to find the record. The record stays open in the
  // asked mode for the caller to close.
  Qycore::ErrorStatus getSymbolTableRecord(QyDbDatabase* database, QyRxClass* recordClass,
                                           const TCHAR* name, QyDb::OpenMode mode, bool openErased,
                                           QyDbObject*& record) override {
    record = nullptr;
    const QyDbObjectId tableId = TableId(database, recordClass, true);
    if (tableId.isNull()) return Qycore::eNotApplicable;
    QyDbObject* object = nullptr;
    Qycore::ErrorStatus status = Kv::qydbOpenQyDbObject(object, tableId, QyDb::kForRead);
    if (status != Qycore::eOk) return status;
    QyDbSymbolTable* table = QyDbSymbolTable::cast(object);
    // The cast failed but the object is still open, so it is closed through the base pointer
    // before leaving.
    if (table == nullptr) {
      object->close();
      return Qycore::eNotApplicable;
    }
    QyDbSymbolTableRecord* found = nullptr;
    status = table->getAt(name, found, mode, openErased);
    table->close();
    record = found;
    return status;
  }
  // The close step hands its undo data to the controller of the object's database.
  bool undoRecording(QyDbDatabase* database) override {
    KvUndo* undo = database != nullptr ? database->imp()->UndoController() : nullptr;
    return undo != nullptr && undo->IsRecordUndo();
  }
  void undoAdded(QyDbDatabase* database, const QyDbObjectId& id) override {
    if (KvUndo* undo = database != nullptr ? database->imp()->UndoController() : nullptr)
      undo->InAdd(id);
  }
  // The caller gives up `items` in either case: the undo controller receives the list, or it is
  // released here when there is none. The edit and erase calls below follow the same rule.
  void undoPartialEdit(QyDbDatabase* database, const QyDbObjectId& id, resbuf* items) override {
    if (KvUndo* undo = database != nullptr ? database->imp()->UndoController() : nullptr)
      undo->InPartialEdit(id, items);
    else
      Kv::qyutRelRb(items);
  }
  void undoEdit(QyDbDatabase* database, const QyDbObjectId& id, resbuf* items) override {
    if (KvUndo* undo = database != nullptr ? database->imp()->UndoController() : nullptr)
      undo->InEdit(id, items);
    else
      Kv::qyutRelRb(items);
  }
  void undoErase(QyDbDatabase* database, const QyDbObjectId&, KvIdList* list, QyRxClass* cls,
                 resbuf* items) override {
    if (KvUndo* undo = database != nullptr ? database->imp()->UndoController() : nullptr)
      undo->InAllErase(list, items, cls);
    else
      Kv::qyutRelRb(items);
  }
  // A null database, a null handle and an unknown handle all give a null id, so callers have one
  // result to test.
  QyDbObjectId idOfHandle(QyDbDatabase* database, const QyDbHandle& handle) override {
    QyDbObjectId id;
    if (database == nullptr || handle.isNull() ||
        database->getAcDbObjectId(id, false, handle) != Qycore::eOk)
      return QyDbObjectId();
    return id;
  }
  bool cloneMapped(QyDbIdMapping& mapping, const QyDbObjectId& id, bool) override {
    return Kv::IdMappingHasValue(mapping, id);
  }
  Qycore::ErrorStatus cloneAdd(QyDbObject* owner, QyDbObject* clone) override {
    return Kv::AddCloneToOwner(owner, clone);
  }
  Qycore::ErrorStatus addExtensionDictionary(QyDbDatabase* database, const QyDbObjectId& owner,
                                             const QyDbHandle* handle,
                                             QyDbObjectId& dictionary) override {
    if (database == nullptr) return Qycore::eNoDatabase;
    auto* made = new QyDbDictionary();
    // A copy, because the add takes a writable handle that the add-object procedure may change;
    // the caller's handle stays as it was.
    QyDbHandle wished = handle != nullptr ? *handle : QyDbHandle();
    const Qycore::ErrorStatus status = database->imp()->addQyDbObject(
        dictionary, made, handle != nullptr ? &wished : nullptr, true);
    // A failed add has not taken the dictionary over, so it is deleted here. After success it
    // belongs to the database and must be closed, not deleted.
    if (status != Qycore::eOk) {
      delete made;
      return status;
    }
    made->setOwnerId(owner);
    made->close();
    return Qycore::eOk;
  }
  void cloneMap(QyDbIdMapping& mapping, const QyDbObjectId& id, const QyDbObjectId& clone,
                bool isPrimary) override {
    Kv::EnterClonePair(mapping, id, clone, isPrimary);
  }

 private:
  // The root table whose class is `cls` (or whose records are of class `cls`); null for a
  // class of no root table.
  static QyDbObjectId TableId(QyDbDatabase* database, QyRxClass* cls, bool ofRecords) {
    // The ids are read from the implementation on each call, so a table created or replaced since
    // the last one is found. Classes are compared for identity: a class derived from a listed one
    // does not match. The layer record class finds the layer table when `ofRecords` is true and
    // nothing when it is false.
    if (database == nullptr || cls == nullptr) return QyDbObjectId();
    QyDbDatabaseImp* imp = database->imp();
    const struct {
      QyRxClass* table;
      QyRxClass* record;
      QyDbObjectId id;
    } tables[] = {
        {QyDbBlockTable::desc(), QyDbBlockTableRecord::desc(), imp->blockTableId()},
        {QyDbLayerTable::desc(), QyDbLayerTableRecord::desc(), imp->layerTableId()},
        {QyDbLinetypeTable::desc(), QyDbLinetypeTableRecord::desc(), imp->linetypeTableId()},
        {QyDbTextStyleTable::desc(), QyDbTextStyleTableRecord::desc(), imp->textStyleTableId()},
        {QyDbDimStyleTable::desc(), QyDbDimStyleTableRecord::desc(), imp->dimStyleTableId()},
        {QyDbRegAppTable::desc(), QyDbRegAppTableRecord::desc(), imp->regAppTableId()},
        {QyDbViewportTable::desc(), QyDbViewportTableRecord::desc(), imp->viewportTableId()},
    };
    for (const auto& entry : tables)
      if ((ofRecords ? entry.record : entry.table) == cls) return entry.id;
    return QyDbObjectId();
  }
};
}  // namespace

QyDbDatabaseImp::QyDbDatabaseImp(QyDbDatabase* owner, bool buildDefaultDrawing)
    : m_owner(owner),
      m_recordUndoDefault(KvUndo::RecordUndoDefault()),
      m_buildDefaultDrawing(buildDefaultDrawing) {
  // A database made before the start (a file tool's, a test's) serves its objects itself.
  KvServices::InstallOverDefault(&ObjectLink());
}

KvObjectDatabaseLink& QyDbDatabaseImp::ObjectLink() {
  // Never destroyed: objects may still close while the process ends.
  static KvDatabaseObjectLink* const s_link = new KvDatabaseObjectLink();
  return *s_link;
}

QyDbDatabaseImp::~QyDbDatabaseImp() { ClearOpt(); }

QyDbObjectId QyDbDatabase::blockTableId() const { return m_imp->blockTableId(); }
QyDbObjectId QyDbDatabase::layerTableId() const { return m_imp->layerTableId(); }
QyDbObjectId QyDbDatabase::linetypeTableId() const { return m_imp->linetypeTableId(); }
QyDbObjectId QyDbDatabase::textStyleTableId() const { return m_imp->textStyleTableId(); }
QyDbObjectId QyDbDatabase::regAppTableId() const { return m_imp->regAppTableId(); }
QyDbObjectId QyDbDatabase::dimStyleTableId() const { return m_imp->dimStyleTableId(); }
QyDbObjectId QyDbDatabase::namedObjectsDictionaryId() const {
  return m_imp->namedObjectsDictionaryId();
}
QyDbObjectId QyDbDatabase::groupDictionaryId() const { return m_imp->groupDictionaryId(); }
QyDbObjectId QyDbDatabase::mLStyleDictionaryId() const { return m_imp->mLStyleDictionaryId(); }
QyDbObjectId QyDbDatabase::layoutDictionaryId() const { return m_imp->layoutDictionaryId(); }
QyDbObjectId QyDbDatabase::modelSpace() const { return m_imp->modelSpace(); }
QyDbObjectId QyDbDatabase::currentLayoutId() const { return m_imp->SysVar().GetCurLayoutId(); }
QyDbObjectId QyDbDatabase::zeroLayerId() const { return m_imp->SysVar().GetZeroLayerId(); }

double QyDbDatabase::ltscale() const { return m_imp->SysVar().GetLTSCALE(); }
// The header setters in this group report success without judging the value; setClayer is the
// exception and refuses a null id.
ErrorStatus QyDbDatabase::setLtscale(double scale) {
  m_imp->SysVar().SetLTSCALE(scale);
  return Qycore::eOk;
}
double QyDbDatabase::celtscale() const { return m_imp->SysVar().celtscale(); }
ErrorStatus QyDbDatabase::setCeltscale(double scale) {
  m_imp->SysVar().setCeltscale(scale);
  return Qycore::eOk;
}
QyDbObjectId QyDbDatabase::celtype() const { return m_imp->SysVar().GetCurLineTypeId(); }
ErrorStatus QyDbDatabase::setCeltype(const QyDbObjectId& id) {
  m_imp->SysVar().SetCurLineTypeId(id);
  return Qycore::eOk;
}
QyDbObjectId QyDbDatabase::textstyle() const { return m_imp->SysVar().GetCurTextStyleId(); }
ErrorStatus QyDbDatabase::setTextstyle(const QyDbObjectId& id) {
  m_imp->SysVar().SetCurTextStyleId(id);
  return Qycore::eOk;
}
QyCmColor QyDbDatabase::cecolor() const { return m_imp->SysVar().GetCurColor(); }
ErrorStatus QyDbDatabase::setCecolor(const QyCmColor& color) {
  m_imp->SysVar().SetCurColor(color);
  return Qycore::eOk;
}
QyDbObjectId QyDbDatabase::clayer() const { return m_imp->SysVar().GetCurLayerId(); }
ErrorStatus QyDbDatabase::setClayer(const QyDbObjectId& id) {
  if (id.isNull()) return Qycore::eInvalidInput;
  m_imp->SysVar().SetCurLayerId(id);
  return Qycore::eOk;
}
QyGePoint3d QyDbDatabase::insbase() const { return m_imp->SysVar().GetINSBASE(); }
ErrorStatus QyDbDatabase::setInsbase(const QyGePoint3d& base) {
  m_imp->SysVar().SetINSBASE(base);
  return Qycore::eOk;
}
// Read through the general variable access, which can fail; a failed read becomes a null id.
QyDbObjectId QyDbDatabase::dimstyle() const {
  QyDbObjectId id;
  if (!m_imp->SysVar().GetSysVar(KvDabebaseSystemVariable::kDIMSTYLE, id)) id.setNull();
  return id;
}
ErrorStatus QyDbDatabase::setDimstyle(const QyDbObjectId& id) {
  m_imp->SysVar().SetSysVar(KvDabebaseSystemVariable::kDIMSTYLE, id);
  return Qycore::eOk;
}
int32_t QyDbDatabase::getCodePage() const { return m_imp->SysVar().GetCodePage(); }

// All the other add overloads end here. On success the object is in the store and `id` names it.
// On failure the caller still owns the object, though header defaults may already have been
// applied to it.
ErrorStatus QyDbDatabaseImp::addQyDbObject(QyDbObjectId& id, QyDbObject* object, KvIdList* store,
                                           QyDbHandle* handle, bool remember) {
  // An object with a valid record already lives in a database, and adding it again would give it a
  // second id.
  if (object == nullptr || object->imp()->hasValidRecord() || store == nullptr)
    return Qycore::eInvalidInput;
  if (ArxThreadSwitches::Get().enableSetDefValForAddObject) {
    if (QyDbEntity* entity = QyDbEntity::cast(object)) ApplyHeaderDefaults(entity);
  }
  QyDbHandle local;
  // Bound to the caller's handle when there is one, so whatever the add-object procedure writes
  // into it is visible to the caller as well.
  QyDbHandle& wished = handle != nullptr ? *handle : local;
  KvIdHandleTable* table = nullptr;
  if (Kv::IsSupportEntHandle()) {
    // Runs before the id list sees the handle, so the procedure can choose it. With entity handles
    // switched off it is not called, not even for objects that still get a handle.
    if (m_addObjectProc != nullptr) m_addObjectProc(object, &wished);
    table = m_handles;
  } else if (QyDbEntity::cast(object) == nullptr) {
    // The switch withholds handles from entities only: block records and layers are named by
    // their handles wherever display data is keyed (block instances, per-layer batches), and
    // without one a block's references could never be placed.
    table = m_handles;
  }
  // The store sets the database from its own owner; objects of this database's stores must
  // name this database whichever list receives them.
  object->imp()->SetDatabase(m_owner);
  const ErrorStatus status = KvIdList::AddObject(store, id, object, table, wished);
  if (status != Qycore::eOk) {
    // Takes back the assignment above, so that a refused object does not name a database it is not
    // in.
    object->imp()->SetDatabase(nullptr);
    return status;
  }
  if (remember) m_lastAdded = id;
  return Qycore::eOk;
}

ErrorStatus QyDbDatabaseImp::addQyDbObject(QyDbObjectId& id, QyDbObject* object, QyDbHandle* handle,
                                           bool remember) {
  return addQyDbObject(id, object, m_store, handle, remember);
}
ErrorStatus QyDbDatabaseImp::addQyDbObject(QyDbObject* object, QyDbHandle* handle) {
  QyDbObjectId id;
  return addQyDbObject(id, object, m_store, handle, true);
}
ErrorStatus QyDbDatabaseImp::addQyDbObject(QyDbObject* object, KvIdList* store,
                                           QyDbHandle* handle) {
  QyDbObjectId id;
  return addQyDbObject(id, object, store, handle, true);
}

// Fills in only what the entity leaves unset, from the current header values, so properties chosen
// by the caller survive. The layer comes first because the colour rule below depends on whether it
// was missing.
void QyDbDatabaseImp::ApplyHeaderDefaults(QyDbEntity* entity) {
  const KvDabebaseSystemVariable& vars = *m_sysVar;
  bool layerUnset = false;
  if (entity->layerId().isNull()) {
    entity->setLayer(vars.GetCurLayerId(), true);
    layerUnset = true;
  }
  if (entity->linetypeId().isNull()) {
    entity->setLinetype(vars.GetCurLineTypeId(), true);
    // A file being read brings its own scales.
    if (!ArxData::Get().callReadOpt) entity->setLinetypeScale(vars.celtscale(), true);
  }
  if (entity->textStyleId().isNull()) entity->setTextStyle(vars.GetCurTextStyleId(), true);
  // ByLayer counts as unset only if the layer was missing too. An entity with its own layer and a
  // ByLayer colour keeps that colour; one with neither layer nor colour of its own takes the
  // current colour.
  const uint8_t method = entity->color().colorMethod();
  if (method == 9 || (method == QyCmColor::kByLayer && layerUnset))
    entity->setColor(vars.GetCurColor(), true);
  if (entity->lineWeight() == -3) entity->setLineWeight(vars.GetLineWeight(), true);
  if (entity->isDimension() && entity->dimensionStyle().isNull())
    entity->setDimensionStyle(m_owner->dimstyle());
}

QyDbHandle QyDbDatabaseImp::AllocHandle() { return m_handles->allocate(); }

// Tolerates a missing table and a null handle, unlike AllocHandle, which needs the table to exist.
void QyDbDatabaseImp::EraseHandle(const QyDbHandle& handle) {
  if (m_handles != nullptr && !handle.isNull()) m_handles->erase(handle);
}

ErrorStatus QyDbDatabaseImp::getAcDbObjectId(QyDbObjectId& id, bool, const QyDbHandle& handle,
                                             uint32_t) const {
  return m_handles->find(handle, id);
}

void QyDbDatabaseImp::GetCurrentMaxHandle(uint32_t& low, uint32_t& high) const {
  m_handles->GetCounter(low, high);
}

// Can only raise the counter: a pair below the current one is ignored. The arguments are not
// written to despite being references.
void QyDbDatabaseImp::SetCurrentMaxHandle(uint32_t& low, uint32_t& high) {
  m_handles->RaiseCounter(low, high);
}

// Returns the procedure it replaces, so a caller can put it back afterwards.
KvAddObjectProc QyDbDatabaseImp::SetAddOBjectProc(KvAddObjectProc procedure) {
  KvAddObjectProc previous = m_addObjectProc;
  m_addObjectProc = procedure;
  return previous;
}

bool QyDbDatabaseImp::FireHeaderSysVarWillChange(LPCTSTR name) {
  for (QyDbDatabaseReactor* reactor : m_reactors) reactor->headerSysVarWillChange(m_owner, name);
  return true;
}

bool QyDbDatabaseImp::FireHeaderSysVarChanged(LPCTSTR name, bool success) {
  for (QyDbDatabaseReactor* reactor : m_reactors)
    reactor->headerSysVarChanged(m_owner, name, success);
  return true;
}

void QyDbDatabaseImp::RecordOldValue(LPCTSTR name) {
  QyDbSysVarUndoObject::RecordOldValue(m_owner, name);
}

// The table is closed again before returning, whether or not the record was found. A missing table
// or record gives a null id.
QyDbObjectId QyDbDatabaseImp::StandardDimStyleId() {
  QyDbSymbolTable* table = nullptr;
  if (m_owner == nullptr || m_owner->getDimStyleTable(table, QyDb::kForRead) != Qycore::eOk ||
      table == nullptr)
    return QyDbObjectId();
  QyDbObjectId id;
  if (table->getAt(_T("Standard"), id) != Qycore::eOk) id.setNull();
  table->close();
  return id;
}

bool QyDbDatabaseImp::IsEnableUndo() const { return m_undo != nullptr && m_undo->IsRecordUndo(); }

// The firing flag stops recursion: a reactor that changes another object during the event causes
// no nested event, and that change goes unreported with a return of false. FireUndoObject shares
// the flag, so neither event can be raised from inside the other.
bool QyDbDatabaseImp::FireobjectModified(const QyDbObjectId& id) {
  if (ArxThreadSwitches::Get().disableNotifyObjectModify || m_firing) return false;
  m_firing = true;
  for (QyDbDatabaseReactor* reactor : m_reactors) reactor->objectModified(m_owner, id);
  m_firing = false;
  return true;
}

bool QyDbDatabaseImp::FireWordDrawBackGround(QyGiWorldDraw* draw, const QyDbObjectId& id) {
  for (QyDbDatabaseReactor* reactor : m_reactors) reactor->WordDrawBackGround(m_owner, draw, id);
  return true;
}

// Sent only while its switch is on, whereas object-modified events are sent unless theirs is off.
bool QyDbDatabaseImp::FireUndoObject(const QyDbObjectId& id, bool first, bool second) {
  if (!ArxData::Get().nodifyUndoObject || m_firing) return false;
  m_firing = true;
  for (QyDbDatabaseReactor* reactor : m_reactors) reactor->undoObject(m_owner, id, first, second);
  m_firing = false;
  return true;
}

// Gives entities with a handle up to and including 0x1A0 a fresh one from the counter and returns
// how many were moved. Object ids stay the same; only the handle leading to them changes. Other
// objects in that range keep theirs.
int QyDbHandleTable::MoveSmallEntityHandles() {
  // Collected first because the loop below adds and erases entries, which may rearrange the slots
  // under a running forEach.
  std::vector<std::pair<QyDbHandle, QyDbObjectId>> small;
  m_entries.forEach([&small](uint64_t key, const QyDbObjectId& id) {
    const QyDbHandle handle(static_cast<uint32_t>(key), static_cast<uint32_t>(key >> 32));
    if (handle.high() == 0 && handle.low() <= 0x1A0) small.emplace_back(handle, id);
  });
  // Visiting order would follow the table layout. Sorting hands out the fresh handles in the order
  // of the old ones.
  std::sort(small.begin(), small.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  int moved = 0;
  for (const auto& [old, id] : small) {
    QyDbIdRecord* record = id.record();
    if (record == nullptr || !record->isValid() || QyDbEntity::cast(record->object) == nullptr)
      continue;
    const QyDbHandle fresh = allocate();
    // Allocation may be disabled; the entity then keeps its old handle and is not counted.
    if (fresh.isNull()) continue;
    m_entries.emplace(Key(fresh), id);
#ifdef KV_SERVER_FAMILY
    // The handle is kept in two places, the table and the object's side, and both have to change
    // together. This family stores it in the object, the other in the id record.
    record->object->imp()->SetHandle(fresh);
#else
    record->handleLow = fresh.low();
    record->handleHigh = fresh.high();
#endif
    m_entries.erase(Key(old));
    ++moved;
  }
  return moved;
}

// While this object lives, handles come from a separate range with high half 15, so temporary
// objects do not use up ordinary ones. A null database makes the guard do nothing.
KvSetAllocTempObjectMaxHandle::KvSetAllocTempObjectMaxHandle(QyDbDatabase* database)
    : m_table(database != nullptr ? database->imp()->GetQyDbHandleTable() : nullptr) {
  if (m_table == nullptr) return;
  m_table->GetCounter(m_savedLow, m_savedHigh);
  // Continues where the previous guard stopped. In the server family, with a temporary low half of
  // 7 the first handle is (8, 15); after that one allocation the destructor keeps 8 and restores
  // the ordinary counter.
  m_table->SetCounter(m_table->temporaryLow(), 15);
}

KvSetAllocTempObjectMaxHandle::~KvSetAllocTempObjectMaxHandle() {
  if (m_table == nullptr) return;
  uint32_t low = 0;
  uint32_t high = 0;
  // The position reached must be read before the saved counter overwrites it, or the next guard
  // would hand out the same handles again.
  m_table->GetCounter(low, high);
  m_table->setTemporaryLow(low);
  m_table->SetCounter(m_savedLow, m_savedHigh);
}

namespace {
CString UserName(const TCHAR* prefix, int n) {
  CString name;
  name.Format(_T("%s%d"), prefix, n);
  return name;
}
}  // namespace

// A failed read gives 0, which cannot be told from a stored 0.
int16_t QyDbDatabase::UserI(int n) const {
  resbuf value{};
  value.restype = KvRb::kShort;
  if (CKvSysVar::qyedGetVar(UserName(_T("USERI"), n).GetString(), &value,
                            const_cast<QyDbDatabase*>(this)) != KvRb::kNormal)
    return 0;
  // The variable may come back as a short or a long, and the returned type decides which member of
  // the value is valid.
  return value.restype == KvRb::kLong ? static_cast<int16_t>(value.resval.rlong)
                                      : value.resval.rint;
}

ErrorStatus QyDbDatabase::SetUserI(int n, int16_t value) {
  resbuf node{};
  node.restype = KvRb::kLong;
  node.resval.rlong = value;
  return CKvSysVar::qyedSetVar(UserName(_T("USERI"), n).GetString(), &node, this) == KvRb::kNormal
             ? Qycore::eOk
             : Qycore::eInvalidInput;
}

// Gives 0.0 if the read fails or the variable is not a real, so the real member is never read from
// a value of another type.
double QyDbDatabase::UserR(int n) const {
  resbuf value{};
  value.restype = KvRb::kShort;
  if (CKvSysVar::qyedGetVar(UserName(_T("USERR"), n).GetString(), &value,
                            const_cast<QyDbDatabase*>(this)) != KvRb::kNormal ||
      value.restype != KvRb::kReal)
    return 0.0;
  return value.resval.rreal;
}

ErrorStatus QyDbDatabase::SetUserR(int n, double value) {
  resbuf node{};
  node.restype = KvRb::kReal;
  node.resval.rreal = value;
  return CKvSysVar::qyedSetVar(UserName(_T("USERR"), n).GetString(), &node, this) == KvRb::kNormal
             ? Qycore::eOk
             : Qycore::eInvalidInput;
}

CString QyDbDatabase::UserS(int n) const {
  resbuf value{};
  value.restype = KvRb::kShort;
  CString text;
  if (CKvSysVar::qyedGetVar(UserName(_T("USERS"), n).GetString(), &value,
                            const_cast<QyDbDatabase*>(this)) == KvRb::kNormal &&
      value.restype == KvRb::kString) {
    text = value.resval.rstring != nullptr ? value.resval.rstring : _T("");
    // The string received belongs to this method, so it is freed once the CString has copied it.
    // Freeing null is harmless.
    std::free(value.resval.rstring);
  }
  return text;
}

ErrorStatus QyDbDatabase::SetUserS(int n, LPCTSTR value) {
  resbuf node{};
  node.restype = KvRb::kString;
  // The variable call gets its own writable copy of the text, freed below whether or not it
  // succeeds.
  node.resval.rstring = Kv::NewString(value);
  const int status = CKvSysVar::qyedSetVar(UserName(_T("USERS"), n).GetString(), &node, this);
  std::free(node.resval.rstring);
  return status == KvRb::kNormal ? Qycore::eOk : Qycore::eInvalidInput;
}

// An equal matrix is dropped, so setting the same UCS again does not mark the drawing modified.
// The comparison is exact: the smallest rounding difference counts as a change.
void QyDbDatabaseImp::setUcsMatrix(const QyGeMatrix3d& matrix) {
  if (m_sysVar == nullptr) return;
  const QyGeMatrix3d& current = *m_sysVar->getUcsMatrix();
  bool same = true;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      same = same && current(row, column) == matrix(row, column);
  if (same) return;
  SetModifyed(true);
  m_sysVar->setUcsMatrix(matrix);
}

// Makes `layer` current for the life of this object. Without a database it uses the active
// document's working database, and with none there either it does nothing. A null layer is refused
// by setClayer, so the current one stays.
KvTmpSetCurrentLayer::KvTmpSetCurrentLayer(const QyDbObjectId& layer, QyDbDatabase* database)
    : m_database(database) {
  if (m_database == nullptr) m_database = KvServices::ActiveDocument().workingDatabase();
  if (m_database == nullptr) return;
  // Must be read before the switch, since the destructor restores this value.
  m_saved = m_database->clayer();
  m_database->setClayer(layer);
}

KvTmpSetCurrentLayer::~KvTmpSetCurrentLayer() {
  if (m_database != nullptr) m_database->setClayer(m_saved);
}
