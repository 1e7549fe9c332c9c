/*
 * Runs the life of a database object: opening, checking before a change, notifying reactors,
 * filing for undo and copies, cloning and closing. The public object forwards much of this to its
 * implementation object, which finds the open state and flags in the record of its id; without a
 * record an object counts as readable and writable. qydbOpenQyDbObject sets the state and makes
 * the undo filers, changes pass through assertWriteEnabledImp, which can file the old fields
 * first, and close tells the reactors before the id list closes the object. Per-thread switches
 * turn parts of these checks off.
 */
#include "cadapi/runtime/QyDbObject.h"

#include <cstdlib>
#include <new>
#include <stdexcept>
#include <vector>

#include "base/core/MemPoolAlloc.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvDisplayDataControl.h"
#include "cadapi/runtime/KvObjectProtocol.h"
#include "cadapi/runtime/QyDbIdIndexTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/runtime/KvServices.h"
#include "kernel/desktop/KvAnimationStatus.h"
#include "platform/win/KvFamily.h"

using Qycore::eOk;
using Qycore::ErrorStatus;

namespace {
QyRxObject* NewDrawable() { return new QyGiDrawable(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyGiDrawable, QyRxObject, NewDrawable)
QYRX_DEFINE_MEMBERS(QyDbObjectReactor, QyRxObject, nullptr)
QYRX_DEFINE_MEMBERS(QyDbObject, QyGiDrawable, nullptr)

// --- The protocol's switches ---
namespace KvObjectProtocol {
// While an animation runs, the read assertion, the display's close step, the telling of reactors
// on close and the write-close reports to the database link are all suspended, whatever the thread
// switches say.
bool AnimationAllows() {
  // The server kernel runs no animation.
  if constexpr (kv::kServerFamily) {
    return true;
  } else {
    return !KvAnimationStatus::Instance()->IsAnimation();
  }
}
bool ReadAssertApplies() { return AnimationAllows() && ArxThreadSwitches::Get().enableAssertRead; }
bool CloseWorkApplies() { return AnimationAllows() && ArxThreadSwitches::Get().enableCloseOption; }
void EnsureUndoFilers(QyDbIdRecord* record) {
  if (record->beforeImage == nullptr) record->beforeImage = new QyDbUndoFiler();
  if (record->partialUndo == nullptr) record->partialUndo = new QyDbUndoFiler();
}
}  // namespace KvObjectProtocol

// --- Side records in the object's block ---
namespace {
// The room behind the object that operator new made last on this thread, until the object's
// constructors have taken it. Any other object (made on the stack, as a member, by another
// operator new, or while its own arguments were evaluated) finds no room and allocates its
// side records apart.
struct SideRoom {
  // Address an object must have to claim the room; null when no room is waiting.
  const void* block = nullptr;
  // The part not yet claimed runs from here to end.
  char* next = nullptr;
  char* end = nullptr;
};
thread_local SideRoom t_room;

// Rounds up to a multiple of 16, so 40 becomes 48 and 48 stays 48. Object and side records then
// start at multiples of 16 within the block.
constexpr size_t RoundUp(size_t n) { return (n + 15) & ~size_t{15}; }
}  // namespace

namespace KvObjectProtocol {
// Allocates the object and its side records as one block: an object of 40 bytes with 100 bytes of
// room takes 48 + 112 = 160. A second call on the thread replaces a room not yet claimed, and the
// earlier object then allocates its side records apart.
void* NewWithSideRoom(size_t size, size_t room) {
  const size_t head = RoundUp(size);
  auto* block = static_cast<char*>(MemPoolAlloc::allocate(head + RoundUp(room)));
  t_room = SideRoom{block, block + head, block + head + RoundUp(room)};
  return block;
}

void* TakeSideRoom(const void* object, size_t size) {
  SideRoom& room = t_room;
  // The address test ties the room to the one object it was made for. A null result is no failure:
  // it tells the caller to allocate separately.
  if (room.block == nullptr || room.block != object ||
      static_cast<size_t>(room.end - room.next) < RoundUp(size))
    return nullptr;
  void* at = room.next;
  room.next += RoundUp(size);
  // A room used up is dropped at once, so that a later object at the same address cannot claim
  // memory already in use.
  if (room.next == room.end) room = SideRoom{};
  return at;
}

// Called when a block is freed, also when a constructor throws before the room is claimed.
// Otherwise an object later made at the same address by other means would match a room that no
// longer exists.
void ForgetSideRoom(const void* block) {
  if (t_room.block == block) t_room = SideRoom{};
}
}  // namespace KvObjectProtocol

namespace {
QyDbObjectImp* NewObjectImp(QyDbObject* object) {
  if (void* room = KvObjectProtocol::TakeSideRoom(object, sizeof(QyDbObjectImp))) {
    auto* imp = ::new (room) QyDbObjectImp(object);
    // The destructor of QyDbObject reads this mark to choose between destroying in place and
    // deleting.
    imp->SetInObjectBlock();
    return imp;
  }
  return new QyDbObjectImp(object);
}
}  // namespace

// --- The database link when none is installed ---
void KvObjectDatabaseLink::undoPartialEdit(QyDbDatabase*, const QyDbObjectId&, resbuf* items) {
  // The callee owns the undo items, so even with nothing to undo the chain is released here; the
  // other two undo calls do the same.
  Kv::qyutRelRb(items);
}
void KvObjectDatabaseLink::undoEdit(QyDbDatabase*, const QyDbObjectId&, resbuf* items) {
  Kv::qyutRelRb(items);
}
void KvObjectDatabaseLink::undoErase(QyDbDatabase*, const QyDbObjectId&, KvIdList*, QyRxClass*,
                                     resbuf* items) {
  Kv::qyutRelRb(items);
}

// --- The implementation object ---
QyDbObjectImp::QyDbObjectImp(QyDbObject* owner) : m_object(owner) {}
QyDbObjectImp::~QyDbObjectImp() {
  delete m_display;
#ifdef KV_SERVER_FAMILY
  // The index must not come to name whatever object reuses the record.
  if (m_idIndex != 0) QyDbIdIndexTable::Forget(m_idIndex, m_id);
#endif
}

void* QyDbObjectImp::operator new(size_t size) { return MemPoolAlloc::allocate(size); }
void QyDbObjectImp::operator delete(void* p, size_t size) {
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

// Takes ownership of the control and deletes the one it replaces. Setting the current control
// again must do nothing, or the object would keep a pointer it has just deleted.
void QyDbObjectImp::SetDisplayDataControl(KvDisplayDataControl* control) {
  if (control == m_display) return;
  delete m_display;
  m_display = control;
}

bool QyDbObjectImp::isErased() const {
  QyDbIdRecord* r = record();
  // No record also counts as erased. A copy filer therefore carries the flag 1 from such an
  // object, and erase ignores it when the receiving object has no record either.
  return r == nullptr || r->has(KvIdFlag::kErased);
}

bool QyDbObjectImp::isReadEnabled() const {
  QyDbIdRecord* r = record();
  return r == nullptr || r->openState == KvOpenState::kWrite || r->openState == KvOpenState::kRead;
}

bool QyDbObjectImp::isWriteEnabled() const {
  QyDbIdRecord* r = record();
  return r == nullptr || r->openState == KvOpenState::kWrite;
}

bool QyDbObjectImp::isNoAssert() const {
  QyDbIdRecord* r = record();
  return r == nullptr || r->has(KvIdFlag::kNoAssert);
}

bool QyDbObjectImp::IsAdyEdited() const {
  QyDbIdRecord* r = record();
  return r != nullptr && r->has(KvIdFlag::kEditedBefore);
}

void QyDbObjectImp::SetAdyEdited(bool on) {
  QyDbIdRecord* r = record();
  if (r == nullptr) return;
  if (on)
    r->flags |= KvIdFlag::kEditedBefore;
  else
    r->flags &= ~KvIdFlag::kEditedBefore;
}

void QyDbObjectImp::AssertReadInOtherState(const QyDbIdRecord* r) {
  if (!KvObjectProtocol::ReadAssertApplies() || r->has(KvIdFlag::kNoAssert)) return;
  throw std::logic_error("assertReadEnabled");
}

void QyDbObjectImp::assertWriteEnabled(bool autoUndo, bool recordModified, bool markModified,
                                       bool partial, bool notify) {
  if (!ArxThreadSwitches::Get().enableAssertWrite || !hasValidRecord() ||
      record()->has(KvIdFlag::kNoAssert))
    return;
  // Bit 0x4 asks for the before image, 0x1 or 0x2 tells a full from a partial change, and 0x8
  // keeps the record from being marked modified. All arguments true gives 0x6, the value
  // modifyStep passes; with partial false it is 0x5.
  uint32_t flags = autoUndo ? 0x4 : 0;
  if (recordModified) flags |= partial ? 0x2 : 0x1;
  if (!markModified) flags |= 0x8;
  assertWriteEnabledImp(flags);
  if (notify) Notifymodified();
}

// Must run before the fields change, because the before image is filed from the object's current
// values. It throws when the object has a valid record, is not exempt from assertions and is not
// open for write.
void QyDbObjectImp::assertWriteEnabledImp(uint32_t flags) {
  QyDbIdRecord* r = record();
  if (r == nullptr || !r->isValid() || r->has(KvIdFlag::kNoAssert)) return;
  if (r->openState != KvOpenState::kWrite) throw std::logic_error("assertWriteEnabled");
  // The image is filed only while the filer is empty, so the first change records the old state
  // and later changes leave it alone. Without a database that records undo, nothing is filed.
  if ((flags & 0x4) != 0 && m_database != nullptr &&
      KvServices::DatabaseLink().undoRecording(m_database) && r->beforeImage != nullptr &&
      r->beforeImage->firstItem() == nullptr)
    m_object->dwgOutFields(r->beforeImage);
  if (m_display != nullptr) m_display->OnOpenForWrite(flags);
  if ((flags & 0x8) == 0) r->flags |= KvIdFlag::kModified;
}

QyDbUndoFiler* QyDbObjectImp::undoFiler() const {
  QyDbIdRecord* r = record();
  return r != nullptr ? r->partialUndo : nullptr;
}

bool QyDbObjectImp::getOpenStatus(QyDb::OpenMode& mode) const {
  QyDbIdRecord* r = record();
  if (r == nullptr) return false;
  // Each state other than write, closed included, is reported as read. Without a record the result
  // is false and mode keeps its value.
  mode = r->openState == KvOpenState::kWrite ? QyDb::kForWrite : QyDb::kForRead;
  return true;
}

ErrorStatus QyDbObjectImp::getAcDbHandle(QyDbHandle& handle) const {
  assertReadEnabled();
  handle = m_id.handle();
  return eOk;
}

void QyDbObjectImp::SetPersistentReactors(const QyDbObjectIdArray& ids) {
  m_persistentReactors = ids;
  // Each listed object that can be reached also gets this object as its owner; ids that give no
  // object stay in the list and are passed over.
  for (const QyDbObjectId& reactor : ids) {
    KvIdListDirectWriteObject direct(reactor);
    if (QyDbObject* object = direct.GetObjectW()) object->imp()->setOwnerId(m_id);
  }
}

// Tells the object itself, then its persistent reactors, which are database objects and get the
// same call, then the transient ones. The object must outlive the walk, since its own members are
// used until the end.
template <class ObjectCall, class ReactorCall>
bool QyDbObjectImp::Notify(NotifyBit bit, bool reactorsToo, ObjectCall onObject,
                           ReactorCall onReactor) {
  // One bit for each kind of event stops recursion: a modified() handler that changes the object
  // again gets false here instead of starting a second round. Events of different kinds may still
  // nest.
  if ((m_notifying & bit) != 0) return false;
  m_notifying |= bit;
  onObject(m_object);
  // Most objects have no reactors, and every close tells them: nothing is copied for none.
  if (reactorsToo && (!m_persistentReactors.isEmpty() || !m_reactors.empty())) {
    // Copies: a reactor may add or remove reactors (itself included) while it is told.
    const QyDbObjectIdArray persistent = m_persistentReactors;
    for (const QyDbObjectId& id : persistent) {
      // A reactor that cannot be opened for read is passed over without an error.
      QyDbObjectPointer<QyDbObject> reactor(id, QyDb::kForRead);
      if (reactor.openStatus() == eOk) onObject(reactor.object());
    }
    const std::vector<QyDbObjectReactor*> transient(m_reactors.begin(), m_reactors.end());
    for (QyDbObjectReactor* reactor : transient) {
      // One removed by an earlier reactor of this walk is not told any more.
      if (m_reactors.count(reactor) != 0) onReactor(reactor);
    }
  }
  m_notifying &= static_cast<uint16_t>(~bit);
  return true;
}

bool QyDbObjectImp::NotifyopenedForModify() {
  if (!ArxThreadSwitches::Get().enableOpenNotify) return false;
  const QyDbObject* self = m_object;
  return Notify(
      kOpenedForModify, true, [self](QyDbObject* o) { o->openedForModify(self); },
      [self](QyDbObjectReactor* r) { r->openedForModify(self); });
}

bool QyDbObjectImp::Notifyunappended() {
  const QyDbObject* self = m_object;
  return Notify(
      kUnappended, true, [self](QyDbObject* o) { o->unappended(self); },
      [self](QyDbObjectReactor* r) { r->unappended(self); });
}

bool QyDbObjectImp::NotifyobjectClose() {
  const QyDbObject* self = m_object;
  // The object itself is told of each close; its reactors are told only when the close work
  // applies.
  return Notify(
      kObjectClose, KvObjectProtocol::CloseWorkApplies(),
      [self](QyDbObject* o) { o->objectClose(self); },
      [self](QyDbObjectReactor* r) { r->objectClose(self); });
}

bool QyDbObjectImp::Notifyerased(bool erasing) {
  const QyDbObject* self = m_object;
  return Notify(
      kErased, true, [self, erasing](QyDbObject* o) { o->erased(self, erasing); },
      [self, erasing](QyDbObjectReactor* r) { r->erased(self, erasing); });
}

bool QyDbObjectImp::Notifygoodbye() {
  const QyDbObject* self = m_object;
  return Notify(
      kGoodbye, true, [self](QyDbObject* o) { o->goodbye(self); },
      [self](QyDbObjectReactor* r) { r->goodbye(self); });
}

bool QyDbObjectImp::Notifymodified() {
  const QyDbObject* self = m_object;
  return Notify(
      kModified, true, [self](QyDbObject* o) { o->modified(self); },
      [self](QyDbObjectReactor* r) { r->modified(self); });
}

ErrorStatus QyDbObjectImp::createExtensionDictionary(const QyDbHandle* handle) {
  // An existing dictionary counts as success, so repeated calls make one dictionary only. The id
  // is stored only when the link succeeds, which leaves a failed call free to be tried again.
  if (!m_extensionDictionary.isNull()) return eOk;
  if (m_database == nullptr) return Qycore::eNoDatabase;
  QyDbObjectId dictionary;
  const ErrorStatus status =
      KvServices::DatabaseLink().addExtensionDictionary(m_database, m_id, handle, dictionary);
  if (status == eOk) m_extensionDictionary = dictionary;
  return status;
}

ErrorStatus QyDbObjectImp::erase(bool erasing) {
  QyDbIdRecord* r = record();
  if (r == nullptr || !r->isValid()) return eOk;
  const bool was = r->has(KvIdFlag::kErased);
  if (erasing)
    r->flags |= KvIdFlag::kErased;
  else
    r->flags &= ~KvIdFlag::kErased;
  // The flag is changed first, so reactors that ask already see the new state. Erasing an erased
  // object, or restoring one that is not erased, notifies nobody.
  if (was != erasing) Notifyerased(erasing);
  return eOk;
}

// The order matters: the database is marked modified and reactors and display are told while the
// object still exists, then the id list closes it, and only a surviving object is reported as
// modified. Closing an object that is closed or has no record does nothing and succeeds.
ErrorStatus QyDbObjectImp::close() {
  QyDbIdRecord* r = record();
  if (r == nullptr || r->openState == KvOpenState::kClosed) return eOk;
  const bool closeWork = KvObjectProtocol::CloseWorkApplies();
  const bool writeClose = closeWork && r->openState == KvOpenState::kWrite && m_database != nullptr;
  // Copied because closing may delete the object together with this implementation, while the
  // report at the end still needs both values.
  QyDbDatabase* db = m_database;
  const QyDbObjectId id = m_id;
  KvObjectDatabaseLink& link = KvServices::DatabaseLink();
  if (writeClose) {
    const QyRxClass* cls = m_object->isA();
    // An object opened for write but never marked modified leaves the database's own modified
    // state alone.
    if (cls != nullptr && cls->IsSetModifyFlag() && r->has(KvIdFlag::kModified))
      link.setModified(db);
  }
  // As NotifyobjectClose, with the close switch asked once for the whole close.
  const QyDbObject* self = m_object;
  Notify(
      kObjectClose, closeWork, [self](QyDbObject* o) { o->objectClose(self); },
      [self](QyDbObjectReactor* r) { r->objectClose(self); });
  if (closeWork && m_display != nullptr) m_display->OnClose();
  QyDbObject* object = m_object;
  const ErrorStatus status = KvIdList::CloseObject(object);
  // `this` is gone when the object was deleted.
  if (object != nullptr && status == eOk && writeClose) link.objectModified(db, id);
  return status;
}

ErrorStatus QyDbObjectImp::downgradeOpen() {
  assertReadEnabled();
  QyDbIdRecord* r = record();
  if (r == nullptr) return eOk;
  if (r->openState == KvOpenState::kWrite) {
    // Leaving write state goes through a full close, with its notifications and modified report,
    // and the record is then set to read. The id is copied first, because the members may be gone
    // afterwards. If a handler has opened the object for write again meanwhile, that state is
    // kept.
    const QyDbObjectId id = m_id;
    close();
    // The object may have been deleted by the close; ask the record.
    QyDbIdRecord* after = id.record();
    if (after->isValid() && after->object != nullptr && after->openState != KvOpenState::kWrite)
      after->openState = KvOpenState::kRead;
  }
  return eOk;
}

// --- The public object ---
QyDbObject::QyDbObject() : m_imp(NewObjectImp(this)) {}
QyDbObject::~QyDbObject() {
  // A record living in the object's block is only destroyed, as its memory goes with the object;
  // one allocated apart is deleted.
  if (m_imp != nullptr && m_imp->inObjectBlock())
    m_imp->~QyDbObjectImp();
  else
    delete m_imp;
}

void* QyDbObject::operator new(size_t size) {
  return KvObjectProtocol::NewWithSideRoom(size, sizeof(QyDbObjectImp));
}
void QyDbObject::operator delete(void* p, size_t size) {
  KvObjectProtocol::ForgetSideRoom(p);
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

// The step that changing methods run before they touch the object: it checks for write, files the
// before image, marks the record modified and notifies. Reactors therefore hear modified() while
// the old values are still in place. With the switch off, no valid record or the exemption flag
// set, all of this is skipped, the notification too.
void QyDbObject::modifyStep() {
  if (!ArxThreadSwitches::Get().enableAssertWrite || !m_imp->hasValidRecord() ||
      m_imp->record()->has(KvIdFlag::kNoAssert))
    return;
  m_imp->assertWriteEnabledImp(0x6);
  m_imp->Notifymodified();
}

void QyDbObject::assertWriteEnabled(bool autoUndo, bool recordModified, bool markModified) {
  if (!ArxThreadSwitches::Get().enableAssertWrite || !m_imp->hasValidRecord() ||
      m_imp->record()->has(KvIdFlag::kNoAssert))
    return;
  uint32_t flags = autoUndo ? 0x4 : 0;
  // Unlike the implementation's version, this one counts a recorded change as partial and notifies
  // whenever the check applies. The arguments false, true, false give 0x2 + 0x8 = 0xA.
  if (recordModified) flags |= 0x2;
  if (!markModified) flags |= 0x8;
  m_imp->assertWriteEnabledImp(flags);
  m_imp->Notifymodified();
}

ErrorStatus QyDbObject::close() { return m_imp->close(); }

ErrorStatus QyDbObject::upgradeOpen() {
  assertReadEnabled();
  QyDbIdRecord* r = m_imp->record();
  if (r == nullptr) return Qycore::eInvalidInput;
  // The override switch lifts both refusals below. The erased test comes first, so an erased
  // object already open for write answers eWasErased.
  const bool override = ArxThreadSwitches::Get().disableOpenProtect;
  if (r->has(KvIdFlag::kErased) && !override) return Qycore::eWasErased;
  if (r->openState == KvOpenState::kWrite && !override) return Qycore::eWasOpenForWrite;
  r->openState = KvOpenState::kWrite;
  KvObjectProtocol::EnsureUndoFilers(r);
  m_imp->Notifyunappended();
  return eOk;
}

ErrorStatus QyDbObject::downgradeOpen() { return m_imp->downgradeOpen(); }

bool QyDbObject::isErased() const {
  if (m_imp->record() != nullptr) assertReadEnabled();
  return m_imp->isErased();
}

QyDbDatabase* QyDbObject::database() const {
  if (m_imp->record() != nullptr) assertReadEnabled();
  return m_imp->database();
}

ErrorStatus QyDbObject::getAcDbHandle(QyDbHandle& handle) const {
  return m_imp->getAcDbHandle(handle);
}

void QyDbObject::addReactor(QyDbObjectReactor* reactor) {
  if (ArxThreadSwitches::Get().enableAssertWrite && m_imp->hasValidRecord() &&
      !m_imp->record()->has(KvIdFlag::kNoAssert))
    m_imp->assertWriteEnabledImp(0x8);
  m_imp->addReactor(reactor);
}

void QyDbObject::removeReactor(QyDbObjectReactor* reactor) {
  if (ArxThreadSwitches::Get().enableAssertWrite && m_imp->hasValidRecord() &&
      !m_imp->record()->has(KvIdFlag::kNoAssert))
    m_imp->assertWriteEnabledImp(0x8);
  m_imp->removeReactor(reactor);
}

ErrorStatus QyDbObject::erase(bool erasing) {
  // Running this first lets the before image be filed ahead of the flag change, and makes reactors
  // hear modified() before erased().
  modifyStep();
  return m_imp->erase(erasing);
}

ErrorStatus QyDbObject::createExtensionDictionary() {
  modifyStep();
  return m_imp->createExtensionDictionary();
}

ErrorStatus QyDbObject::clear() {
  // The base class clears nothing, yet the call still needs write state and still notifies before
  // it answers eNotApplicable.
  modifyStep();
  return Qycore::eNotApplicable;
}

ErrorStatus QyDbObject::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const QyDb::FilerType type = filer->filerType();
  // dwgInFields repeats this condition and the same width for each family. The two must stay in
  // step, or the values a derived class reads after the flag would be shifted.
  if (type != QyDb::kCustomEntityFiler && type != QyDb::kFileFiler) {
    if constexpr (kv::kServerFamily) {
      // The server files the flag as one byte.
      filer->writeUInt8(m_imp->isErased() ? 1 : 0);
    } else {
      filer->writeInt(m_imp->isErased() ? 1 : 0);
    }
  }
  return eOk;
}

ErrorStatus QyDbObject::dwgInFields(QyDbDwgFiler* filer) {
  modifyStep();
  const QyDb::FilerType type = filer->filerType();
  if (type != QyDb::kCustomEntityFiler && type != QyDb::kFileFiler) {
    bool erased = false;
    if constexpr (kv::kServerFamily) {
      uint8_t value = 0;
      filer->readUInt8(&value);
      erased = value != 0;
    } else {
      int value = 0;
      filer->readInt(&value);
      erased = value != 0;
    }
    // Goes to the implementation directly, since the modify step has already run. Reading a flag
    // that differs from the current one also sends the erased notice.
    m_imp->erase(erased);
  }
  return eOk;
}

ErrorStatus QyDbObject::applyPartialUndo(QyDbDwgFiler*, QyRxClass*) {
  if (ArxThreadSwitches::Get().enableAssertWrite && m_imp->hasValidRecord() &&
      !m_imp->record()->has(KvIdFlag::kNoAssert))
    m_imp->assertWriteEnabledImp(0x0);
  m_imp->Notifymodified();
  return eOk;
}

// Copies state by writing this object into a memory filer and reading it back into the target. The
// target's own modify step applies, so one with a valid record must be open for write, while one
// without a record passes.
ErrorStatus QyDbObject::FileInto(QyDbObject* target, QyDb::FilerType type) const {
  QyDbDwgFiler* filer = type == QyDb::kCopyFiler
                            ? static_cast<QyDbDwgFiler*>(new QyDbDwgCopyFiler())
                            : static_cast<QyDbDwgFiler*>(new QyDbDeepCloneFiler());
  dwgOutFields(filer);
  // Reading must start at the first value written, not where writing stopped.
  filer->Rewind();
  const ErrorStatus status = target->dwgInFields(filer);
  delete filer;
  return status;
}

// The copy is a new object of the same run-time class, owned by the caller. Null means that the
// class is missing, makes no object or makes one of another kind.
QyRxObject* QyDbObject::clone() const {
  assertReadEnabled();
  QyRxClass* cls = isA();
  QyRxObject* made = cls != nullptr ? cls->create() : nullptr;
  QyDbObject* copy = QyDbObject::cast(made);
  if (copy == nullptr) {
    delete made;
    return nullptr;
  }
  FileInto(copy, QyDb::kCopyFiler);
  return copy;
}

ErrorStatus QyDbObject::copyFrom(const QyRxObject* source) {
  // Runs before the source is examined, so a source of the wrong kind has still caused a
  // modified() notice. For a good source dwgInFields runs the step again: modified() is sent
  // twice, but the before image already filed is not replaced.
  modifyStep();
  const QyDbObject* from = QyDbObject::cast(source);
  if (from == nullptr) return Qycore::eInvalidInput;
  return from->FileInto(this, QyDb::kCopyFiler);
}

ErrorStatus QyDbObject::deepClone(QyDbObject* owner, QyDbObject*& clone, QyDbIdMapping& mapping,
                                  bool isPrimary) const {
  assertReadEnabled();
  clone = nullptr;
  KvObjectDatabaseLink& link = KvServices::DatabaseLink();
  const QyDbObjectId id = objectId();
  // An object reached by several references, or through a cycle, is cloned once: after the first
  // time its mapping entry ends the call here, with clone left null.
  if (link.cloneMapped(mapping, id, isPrimary)) return Qycore::eAlreadyCloned;
  QyRxClass* cls = isA();
  QyRxObject* made = cls != nullptr ? cls->create() : nullptr;
  if (made == nullptr) return Qycore::eNoObjectMade;
  QyDbObject* copy = QyDbObject::cast(made);
  if (copy == nullptr) {
    delete made;
    return Qycore::eInvalidInput;
  }
  // Besides the fields, this filer yields the ids of the objects to be cloned along, so it must
  // stay alive for the loop below.
  QyDbDeepCloneFiler filer;
  dwgOutFields(&filer);
  filer.Rewind();
  copy->dwgInFields(&filer);
  // The copy must be added before it is mapped, because the mapping needs the id it has once it is
  // added. When adding fails, the copy is still owned here and is deleted.
  const ErrorStatus added = link.cloneAdd(owner, copy);
  if (added != eOk) {
    delete copy;
    return added;
  }
  // Mapped before the sub-objects are visited, so that a reference leading back to this object
  // finds the entry instead of cloning it again.
  link.cloneMap(mapping, id, copy->objectId(), isPrimary);
  clone = copy;
  QyDbObjectId next;
  while (filer.getNextDeepCloneObject(next)) {
    if (next.isNull()) continue;
    QyDbObject* sub = nullptr;
    // A sub-object that cannot be opened, for example an erased one, is left out and the clone
    // still succeeds.
    if (Kv::qydbOpenQyDbObject(sub, next, QyDb::kForRead) != eOk) continue;
    QyDbObject* subClone = nullptr;
    // The new copy becomes the owner passed on, so the clones form the same tree as the originals.
    // Each sub-clone is closed here, while the outermost clone goes back to the caller without a
    // close.
    sub->deepClone(copy, subClone, mapping, false);
    if (subClone != nullptr) subClone->close();
    if (sub->imp()->record() == nullptr)
      delete sub;
    else
      sub->close();
  }
  return eOk;
}

void QyDbObject::SetInnerAryBinData(KvInnerBinDataArray* items) {
  if (items == nullptr) return;
  for (KvInnerBinData& item : *items) {
    // The data must come from the malloc family. Clearing the pointer makes a second call on the
    // same array harmless, as freeing null does nothing; the array keeps its items.
    std::free(item.data);
    item.data = nullptr;
  }
}

namespace Kv {

// Each refusal comes before the assignment, so on an error the caller's pointer keeps its old
// value. Nothing is counted here: opening twice for read leaves the same state as opening once.
ErrorStatus qydbOpenQyDbObject(QyDbObject*& object, const QyDbObjectId& id, QyDb::OpenMode mode,
                               bool openErased) {
  QyDbIdRecord* r = id.record();
  if (r == nullptr || !r->isValid() || r->object == nullptr) return Qycore::eNullObjectId;
  // The protection's override is asked only of an object it would keep closed: most opens are
  // of objects neither erased nor open for write.
  if ((r->has(KvIdFlag::kErased) && !openErased) || r->openState == KvOpenState::kWrite) {
    const bool override = ArxThreadSwitches::Get().disableOpenProtect;
    if (r->has(KvIdFlag::kErased) && !openErased && !override) return Qycore::eWasErased;
    if (r->openState == KvOpenState::kWrite && !override) return Qycore::eWasOpenForWrite;
  }
  if (mode == QyDb::kForRead) {
    object = r->object;
    r->openState = KvOpenState::kRead;
  } else if (mode == QyDb::kForWrite) {
    object = r->object;
    r->openState = KvOpenState::kWrite;
    // A second write open under the override keeps the filers it finds, and with them the
    // state recorded before the first change.
    KvObjectProtocol::EnsureUndoFilers(r);
  } else {
    return Qycore::eInvalidInput;
  }
  // Set before the notification, so that handlers asking the object for its id or open state get
  // those of this open. The undo filers exist by then too, ready for a handler that changes the
  // object.
  object->imp()->SetId(id);
  if (mode == QyDb::kForWrite) object->imp()->NotifyopenedForModify();
  return eOk;
}

}  // namespace Kv
