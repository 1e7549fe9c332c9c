#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"

#include <atomic>
#include <cstring>

#include "base/core/KvAssert.h"
#include "base/core/MemPoolAlloc.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvObjectProtocol.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbIdIndexTable.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyDbRoadFilers.h"

const QyDbObjectId QyDbObjectId::kNull;
const QyDbFullSubentPath QyDbFullSubentPath::kNullSubent(0u, -1);

// --- Ids read straight from their record ---
bool QyDbObjectId::isValid() const { return m_record != nullptr && m_record->isValid(); }

QyDbHandle QyDbObjectId::handle() const {
#ifdef KV_SERVER_FAMILY
  if (isValid() && m_record->object != nullptr) return m_record->object->imp()->handle();
#else
  if (isValid()) return QyDbHandle(m_record->handleLow, m_record->handleHigh);
#endif
  return QyDbHandle();
}

QyDbDatabase* QyDbObjectId::database() const {
  if (!isValid()) return nullptr;
  QyDbDatabase* database =
      m_record->object != nullptr ? m_record->object->imp()->database() : nullptr;
  if (database == nullptr && m_record->list != nullptr) database = m_record->list->database();
  return database;
}

bool QyDbObjectId::isErased() const {
  if (!isValid() || m_record->object == nullptr) return true;
  return m_record->has(KvIdFlag::kErased);
}

// --- Records ---
namespace {

QyDbIdRecord* NewRecord() {
  QyDbIdRecord* record = KvIdListDeleteDataManager::Get().pop();
  if (record == nullptr)
    record = static_cast<QyDbIdRecord*>(MemPoolAlloc::allocate(sizeof(QyDbIdRecord)));
  std::memset(static_cast<void*>(record), 0, sizeof(QyDbIdRecord));
  return record;
}

void FreeRecord(QyDbIdRecord* record) { MemPoolAlloc::deallocate(record, sizeof(QyDbIdRecord)); }

void DeleteFilers(QyDbIdRecord* record) {
  delete record->beforeImage;
  delete record->partialUndo;
  record->beforeImage = nullptr;
  record->partialUndo = nullptr;
}

}  // namespace

KvIdListDeleteDataManager& KvIdListDeleteDataManager::Get() {
  static KvIdListDeleteDataManager manager;
  return manager;
}

KvIdListDeleteDataManager::~KvIdListDeleteDataManager() {
  while (QyDbIdRecord* record = pop()) FreeRecord(record);
}

void KvIdListDeleteDataManager::push(QyDbIdRecord* record) {
  record->next = m_head;
  m_head = record;
  ++m_count;
}

QyDbIdRecord* KvIdListDeleteDataManager::pop() {
  QyDbIdRecord* record = m_head;
  if (record == nullptr) return nullptr;
  m_head = record->next;
  record->next = nullptr;
  --m_count;
  return record;
}

// --- The list ---
uint64_t KvIdList::NextStamp() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

KvIdList::~KvIdList() {
  // Every object says goodbye before the first one is deleted: a goodbye reaches the
  // object's persistent reactors, which may be objects of this same list.
  for (QyDbIdRecord* record = m_head; record != nullptr; record = record->next) {
    // Reading asserts pass while the objects say goodbye.
    record->openState = KvOpenState::kRead;
    if (QyDbObject* object = record->object) object->imp()->Notifygoodbye();
  }
  QyDbIdRecord* record = m_head;
  while (record != nullptr) {
    QyDbIdRecord* next = record->next;
    delete record->object;
    DeleteFilers(record);
    FreeRecord(record);
    record = next;
  }
  m_head = nullptr;
}

Qycore::ErrorStatus KvIdList::AddObject(KvIdList* list, QyDbObjectId& id, QyDbObject* object,
                                        KvIdHandleTable* handles, QyDbHandle& handle) {
  if (object == nullptr || list == nullptr) return Qycore::eInvalidInput;
#ifdef KV_SERVER_FAMILY
  // An index the object kept from an earlier record goes with that record.
  if (object->imp()->GetIdIndex() != 0)
    QyDbIdIndexTable::Forget(object->imp()->GetIdIndex(), object->imp()->id());
#endif
  QyDbIdRecord* record = NewRecord();
  id.setRecord(record);
  record->object = object;
  record->flags = KvIdFlag::kNew;
  record->list = list;
  object->imp()->SetId(id);
  if (object->imp()->database() == nullptr) object->imp()->SetDatabase(list->database());
  // Newest first.
  record->next = list->m_head;
  record->previousLink = &list->m_head;
  if (list->m_head != nullptr) list->m_head->previousLink = &record->next;
  list->m_head = record;
  list->m_stamp = NextStamp();

  if (handles != nullptr) {
    QyDbHandle taken;
    if (!handle.isNull() && handles->accept(handle, id)) {
      taken = handle;
    } else {
      taken = handles->next();
      if (!taken.isNull()) {
        handles->enter(taken, id);
        handle = taken;
      }
    }
#ifdef KV_SERVER_FAMILY
    object->imp()->SetHandle(taken);
#else
    record->handleLow = taken.low();
    record->handleHigh = taken.high();
#endif
  }
#ifdef KV_SERVER_FAMILY
  object->imp()->SetIdIndex(QyDbIdIndexTable::Get().Add(id));
#endif

  const bool override = ArxThreadSwitches::Get().disableOpenProtect;
  if (record->isValid() && (!record->has(KvIdFlag::kErased) || override) &&
      (record->openState != KvOpenState::kWrite || override)) {
    record->openState = KvOpenState::kWrite;
    KvObjectProtocol::EnsureUndoFilers(record);
    object->imp()->SetId(id);
    object->imp()->NotifyopenedForModify();
  }
  return Qycore::eOk;
}

Qycore::ErrorStatus KvIdList::CloseObject(QyDbObject*& object) {
  QyDbObjectImp* imp = object->imp();
  QyDbIdRecord* record = imp->record();
  // The read check asks the switches itself, and only for a state that is not readable.
  if (record != nullptr) imp->assertReadEnabled();
  if (record == nullptr || !record->isValid()) return Qycore::eInvalidIdRecord;
  if (record->openState == KvOpenState::kClosed) return Qycore::eOk;

  const bool erased = record->has(KvIdFlag::kErased);
  const bool toDelete = erased && record->has(KvIdFlag::kDeleteAtClose);
  if (record->openState == KvOpenState::kWrite) {
    const bool isNew = record->has(KvIdFlag::kNew);
    QyDbDatabase* db = imp->database();
    KvObjectDatabaseLink& link = KvServices::DatabaseLink();
    const bool recording = db != nullptr && link.undoRecording(db);
    const QyDbObjectId id = imp->id();
    auto handOverEdit = [&]() {
      if (record->partialUndo != nullptr)
        link.undoPartialEdit(db, id, record->partialUndo->TakeItems());
      if (record->beforeImage != nullptr) link.undoEdit(db, id, record->beforeImage->TakeItems());
    };
    if (recording) {
      if (!erased && isNew) {
        link.undoAdded(db, id);
      } else if (!isNew && (!erased || !toDelete)) {
        handOverEdit();
      } else if (!isNew && toDelete) {
        if (record->partialUndo != nullptr)
          link.undoPartialEdit(db, id, record->partialUndo->TakeItems());
        link.undoErase(db, id, record->list, object->isA(),
                       record->beforeImage != nullptr ? record->beforeImage->TakeItems() : nullptr);
      }
    }
    if (!isNew) record->flags |= KvIdFlag::kEditedBefore;
    record->flags &= ~KvIdFlag::kExtentsValid;
  }
  DeleteFilers(record);

  if (toDelete) {
    imp->Notifygoodbye();
    *record->previousLink = record->next;
    if (record->next != nullptr) record->next->previousLink = record->previousLink;
    record->previousLink = nullptr;
    if (record->list != nullptr) record->list->m_stamp = NextStamp();
    record->object = nullptr;
    record->flags |= KvIdFlag::kErased;
    KvIdListDeleteDataManager::Get().push(record);
    delete object;
    object = nullptr;
    return Qycore::eOk;
  }
  record->openState = KvOpenState::kClosed;
  record->flags &= ~(KvIdFlag::kNew | KvIdFlag::kModified);
  return Qycore::eOk;
}

// --- The cursor ---
KvIdList::Cursor::Cursor(KvIdList& list, bool skipErased)
    : m_headField(&list.m_head), m_skipErased(skipErased) {}

void KvIdList::Cursor::toFirst() {
  m_current = *m_headField;
  SkipForward();
}

void KvIdList::Cursor::toLast() {
  m_current = *m_headField;
  while (m_current != nullptr && m_current->next != nullptr) m_current = m_current->next;
  SkipBackward();
}

void KvIdList::Cursor::stepForward() {
  if (m_current == nullptr) return;
  m_current = m_current->next;
  SkipForward();
}

void KvIdList::Cursor::stepBackward() {
  if (m_current == nullptr) return;
  // The previous link is the head field or the previous record's next field.
  QyDbIdRecord** link = m_current->previousLink;
  if (link == m_headField || link == nullptr) {
    m_current = nullptr;
    return;
  }
  m_current =
      reinterpret_cast<QyDbIdRecord*>(reinterpret_cast<char*>(link) - offsetof(QyDbIdRecord, next));
  SkipBackward();
}

void KvIdList::Cursor::SkipForward() {
  while (m_skipErased && m_current != nullptr && m_current->has(KvIdFlag::kErased))
    m_current = m_current->next;
}

void KvIdList::Cursor::SkipBackward() {
  if (m_skipErased && m_current != nullptr && m_current->has(KvIdFlag::kErased)) stepBackward();
}

// --- Direct access ---
KvIdListDirectWriteObject::KvIdListDirectWriteObject(const QyDbObjectId& id) : m_id(id) {
  if (!id.isValid()) return;
  id.record()->flags |= KvIdFlag::kNoAssert;
  m_object = id.record()->object;
}

KvIdListDirectWriteObject::~KvIdListDirectWriteObject() { Close(); }

void KvIdListDirectWriteObject::Close() {
  if (m_object == nullptr) return;
  // The object was taken from the id's record: the record is there as long as it is open.
  KV_ASSERT(m_id.record() != nullptr);
  if (m_id.record() != nullptr) m_id.record()->flags &= ~KvIdFlag::kNoAssert;
  m_object = nullptr;
}

KvIdListDirectReadObject::KvIdListDirectReadObject(const QyDbObjectId& id) : m_id(id) {
  if (!id.isValid()) return;
  m_savedState = id.record()->openState;
  id.record()->openState = KvOpenState::kRead;
  m_object = id.record()->object;
}

KvIdListDirectReadObject::~KvIdListDirectReadObject() { Close(); }

void KvIdListDirectReadObject::Close() {
  if (m_object == nullptr) return;
  KV_ASSERT(m_id.record() != nullptr);
  m_id.record()->openState = m_savedState;
  m_object = nullptr;
}

QyDbDatabase* KvActiveDocument::workingDatabase() { return nullptr; }
QyDbHostApplicationServices* KvActiveDocument::appServices() { return nullptr; }

namespace Kv {

int qydbHandEnt(LPCTSTR handle, int32_t name[2]) {
  if (name == nullptr) return KvRb::kRtNone;
  name[0] = name[1] = 0;
  QyDbDatabase* database = KvServices::ActiveDocument().workingDatabase();
  if (database == nullptr || handle == nullptr) return KvRb::kRtNone;
  const QyDbObjectId id = KvServices::DatabaseLink().idOfHandle(database, QyDbHandle(handle));
  if (id.isNull()) return KvRb::kRtNone;
  qydbGetAdsName(name, id);
  return KvRb::kNormal;
}

QyDbHostApplicationServices* qydbHostApplicationServices() {
  return KvServices::ActiveDocument().appServices();
}

Qycore::ErrorStatus qydbGetAdsName(int32_t name[2], const QyDbObjectId& id) {
  const int64_t value = id.asOldId();
  std::memcpy(name, &value, sizeof(value));
  return Qycore::eOk;
}

Qycore::ErrorStatus qydbGetObjectId(QyDbObjectId& id, const int32_t name[2]) {
  int64_t value = 0;
  std::memcpy(&value, name, sizeof(value));
  id.setFromOldId(value);
  return Qycore::eOk;
}

}  // namespace Kv
