#pragma once
// The id store: one id record per database object, chained into the list of its owner (the
// database for its objects, a block record for its entities). A record carries the object,
// its open state and flags and, while the object is open for write, its two undo filers.
// Records of deleted objects go to a free list and are reused, so an old id can come to name
// a new object.
#include <cstdint>

#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyDbTypes.h"

class QyDbObject;
class QyDbUndoFiler;
class KvIdList;

// Flag bits of a record.
namespace KvIdFlag {
constexpr uint32_t kErased = 0x1;
constexpr uint32_t kDeleteAtClose = 0x2;
constexpr uint32_t kNew = 0x4;
constexpr uint32_t kEditedBefore = 0x10;
constexpr uint32_t kSelectionSet = 0x20;
constexpr uint32_t kExtentsValid = 0x40;
constexpr uint32_t kHighlight1 = 0x80;
constexpr uint32_t kHighlight2 = 0x100;
constexpr uint32_t kNoAssert = 0x200;
constexpr uint32_t kDefaultBuild = 0x400;
constexpr uint32_t kModified = 0x800;
}  // namespace KvIdFlag

// Open states of a record.
namespace KvOpenState {
constexpr int32_t kClosed = 0;
constexpr int32_t kWrite = 1;
constexpr int32_t kRead = 2;
}  // namespace KvOpenState

struct QyDbIdRecord {
  QyDbIdRecord* next;
  // The field that points to this record: the previous record's next or the list head. Null
  // while the record is in no list (on the free list).
  QyDbIdRecord** previousLink;
  QyDbObject* object;
  int32_t openState;
  uint32_t flags;
  KvIdList* list;
  // Before-image filer: the object's fields before its first change in this open.
  QyDbUndoFiler* beforeImage;
  // Partial-undo filer: handed out by QyDbObject::undoFiler.
  QyDbUndoFiler* partialUndo;
#ifndef KV_SERVER_FAMILY
  // The server family keeps its handles in its own index table.
  uint32_t handleLow;
  uint32_t handleHigh;
#endif

  bool isValid() const { return previousLink != nullptr; }
  bool has(uint32_t flag) const { return (flags & flag) != 0; }
};

// What adding an object asks of the database's handle table.
class KvIdHandleTable {
 public:
  virtual ~KvIdHandleTable() = default;
  // Whether the table takes `handle` for `id` (and registers it).
  virtual bool accept(const QyDbHandle& handle, const QyDbObjectId& id) = 0;
  // The table's next handle (null when it gives none).
  virtual QyDbHandle next() = 0;
  // Registers a handle that next() gave.
  virtual void enter(const QyDbHandle& handle, const QyDbObjectId& id) = 0;
};

class KvIdList {
 public:
  KvIdList() = default;
  KvIdList(const KvIdList&) = delete;
  KvIdList& operator=(const KvIdList&) = delete;
  // Deletes every object of the list (after a goodbye) and returns the records to the pool.
  virtual ~KvIdList();

  // Files an object: a record (reused or new), linked at the head, handle from the table,
  // left open for write. 3 for a null object.
  static Qycore::ErrorStatus AddObject(KvIdList* list, QyDbObjectId& id, QyDbObject* object,
                                       KvIdHandleTable* handles, QyDbHandle& handle);
  // The record's share of closing an object: undo hand-over, filers freed, deletion of an erased
  // object marked for it (the caller's pointer becomes null), open state reset. 13 for an
  // object without a valid record.
  static Qycore::ErrorStatus CloseObject(QyDbObject*& object);

  QyDbIdRecord* head() const { return m_head; }
  // Names the list's contents, which records it links and in which order: a new number at
  // every change, never given twice in the process, so a copy of the contents can tell it is
  // still good.
  uint64_t contentsStamp() const { return m_stamp; }
  // The database that owns the list (its owners set it).
  QyDbDatabase* database() const { return m_database; }
  void setDatabase(QyDbDatabase* database) { m_database = database; }

  // A cursor over the list: forwards through the next links (newest first) or backwards
  // through the previous links (oldest first), optionally passing erased records.
  class Cursor {
   public:
    Cursor(KvIdList& list, bool skipErased);
    // To the newest record / the oldest record.
    void toFirst();
    void toLast();
    bool done() const { return m_current == nullptr; }
    QyDbIdRecord* current() const { return m_current; }
    void stepForward();
    void stepBackward();

   private:
    void SkipForward();
    void SkipBackward();
    QyDbIdRecord** m_headField;
    QyDbIdRecord* m_current = nullptr;
    bool m_skipErased;
  };

 private:
  static uint64_t NextStamp();

  QyDbIdRecord* m_head = nullptr;
  QyDbDatabase* m_database = nullptr;
  uint64_t m_stamp = NextStamp();
  [[maybe_unused]] uint64_t m_reserved1 = 0;
  [[maybe_unused]] uint32_t m_reserved2 = 1;
  [[maybe_unused]] uint64_t m_reserved3 = 0;
};

// The free list of records whose object was deleted.
class KvIdListDeleteDataManager {
 public:
  static KvIdListDeleteDataManager& Get();
  ~KvIdListDeleteDataManager();
  void push(QyDbIdRecord* record);
  // A free record, or null.
  QyDbIdRecord* pop();
  size_t size() const { return m_count; }

 private:
  QyDbIdRecord* m_head = nullptr;
  size_t m_count = 0;
};

// Access to an object without the open protocol: write asserts, modification notices and
// undo recording are skipped while the guard holds the object.
class KvIdListDirectWriteObject {
 public:
  explicit KvIdListDirectWriteObject(const QyDbObjectId& id);
  KvIdListDirectWriteObject(const KvIdListDirectWriteObject&) = delete;
  KvIdListDirectWriteObject& operator=(const KvIdListDirectWriteObject&) = delete;
  virtual ~KvIdListDirectWriteObject();
  void Close();
  QyDbObject* GetObjectW() const { return m_object; }

 private:
  QyDbObjectId m_id;
  QyDbObject* m_object = nullptr;
};

// Makes an object look open for read until the guard ends, then puts its state back.
class KvIdListDirectReadObject {
 public:
  explicit KvIdListDirectReadObject(const QyDbObjectId& id);
  KvIdListDirectReadObject(const KvIdListDirectReadObject&) = delete;
  KvIdListDirectReadObject& operator=(const KvIdListDirectReadObject&) = delete;
  virtual ~KvIdListDirectReadObject();
  void Close();
  QyDbObject* GetObjectW() const { return m_object; }

 private:
  QyDbObjectId m_id;
  QyDbObject* m_object = nullptr;
  int32_t m_savedState = 0;
};

class QyDbHostApplicationServices;

// The active document as the id functions and the helpers that fall back on the current drawing
// see it: a service of the services object (KvServices::ActiveDocument). Document code installs
// one; until then there is none, and none answers as a document without a database would.
class KvActiveDocument {
 public:
  virtual ~KvActiveDocument() = default;
  // The document's working database (may be null). None installed: null.
  virtual QyDbDatabase* workingDatabase();
  // The document's host application services. None installed: null.
  virtual QyDbHostApplicationServices* appServices();
};

namespace Kv {
// An entity name is two 32-bit integers holding the record pointer of an id.
Qycore::ErrorStatus qydbGetAdsName(int32_t name[2], const QyDbObjectId& id);
Qycore::ErrorStatus qydbGetObjectId(QyDbObjectId& id, const int32_t name[2]);
// Looks the handle text up in the active document's working database: when found, the name
// holds the id and the result is 5100; otherwise the name is cleared and the result is 5000.
int qydbHandEnt(LPCTSTR handle, int32_t name[2]);
// The active document's host application services; null without an active document.
QyDbHostApplicationServices* qydbHostApplicationServices();
}  // namespace Kv
