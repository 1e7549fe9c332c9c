#pragma once
// The drawing database: its id store, its handle table and the one operation through which
// every object enters it. A database is never copied, because the only copy that could be
// made would share nothing but the class and silently lose the drawing.
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>

#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyRxObject.h"

class QyDbDatabaseImp;
class QyGiWorldDraw;

// Hears the events of the databases it is attached to; the bodies do nothing.
class QyDbDatabaseReactor : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyDbDatabaseReactor)
 public:
  virtual void headerSysVarWillChange(const QyDbDatabase*, LPCTSTR /*name*/) {}
  virtual void headerSysVarChanged(const QyDbDatabase*, LPCTSTR /*name*/, bool /*success*/) {}
  virtual void objectModified(const QyDbDatabase*, QyDbObjectId) {}
  virtual void WordDrawBackGround(const QyDbDatabase*, QyGiWorldDraw*, QyDbObjectId) {}
  virtual void undoObject(const QyDbDatabase*, QyDbObjectId, bool, bool) {}
};

// Called before the id store sees the handle of an object being added: it may write the
// handle the object is to get (this is how fixed handles and handles read from a file arrive).
using KvAddObjectProc = void (*)(QyDbObject* object, QyDbHandle* handle);

// The map from handles to ids and the counter new handles are drawn from. The desktop family
// counts in two 32-bit halves (the low half carries into the high half after 0x7FFFFFFF) and
// skips used handles once a handle with a high half above 14 was registered; the server family
// keeps one 64-bit value and draws the largest handle so far plus one.
class QyDbHandleTable : public KvIdHandleTable {
 public:
  static constexpr uint32_t kInitialLow = 0x1300;
  static constexpr uint32_t kTemporaryLow = 0xF00000;

  QyDbHandleTable() = default;
  QyDbHandleTable(const QyDbHandleTable&) = delete;
  QyDbHandleTable& operator=(const QyDbHandleTable&) = delete;
  ~QyDbHandleTable() override = default;

  // True when the handle now names the id. The reserved handle succeeds without an entry.
  bool Register(const QyDbHandle& handle, const QyDbObjectId& id);
  // The next handle; the null handle while allocation is disabled.
  QyDbHandle allocate();
  // Removes the entry of the handle; the number removed.
  size_t erase(const QyDbHandle& handle);
  // 0 and the id, or 13 and the null id.
  Qycore::ErrorStatus find(const QyDbHandle& handle, QyDbObjectId& id) const;

  void GetCounter(uint32_t& low, uint32_t& high) const {
    low = m_low;
    high = m_high;
  }
  // Raises the counter; never lowers it.
  void RaiseCounter(uint32_t low, uint32_t high);
  bool searchMode() const { return m_searchMode; }
  size_t size() const { return m_entries.size(); }

  bool accept(const QyDbHandle& handle, const QyDbObjectId& id) override {
    return Register(handle, id);
  }
  QyDbHandle next() override { return allocate(); }
  void enter(const QyDbHandle& handle, const QyDbObjectId& id) override {
    m_entries.emplace(Key(handle), id);
  }

 private:
  // Look-ups by handle dominate (every reference read from a file is one), so the entries are
  // hashed; the few walks in handle order sort what they need.
  static uint64_t Key(const QyDbHandle& handle) {
    return (uint64_t{handle.high()} << 32) | handle.low();
  }
  std::unordered_map<uint64_t, QyDbObjectId> m_entries;
  uint32_t m_low = kInitialLow;
  uint32_t m_high = 0;
  bool m_searchMode = false;
  uint32_t m_temporaryLow = kTemporaryLow;
};

class QyDbDatabase : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyDbDatabase)
 public:
  // An empty database: an id store and a handle table, no records yet.
  QyDbDatabase();
  ~QyDbDatabase() override;
  QyDbDatabase(const QyDbDatabase&) = delete;
  QyDbDatabase& operator=(const QyDbDatabase&) = delete;

  QyDbDatabaseImp* imp() const { return m_imp; }

  // Adding without a handle: the database chooses one.
  Qycore::ErrorStatus addQyDbObject(QyDbObject* object);
  Qycore::ErrorStatus addQyDbObject(QyDbObjectId& id, QyDbObject* object, bool remember);
  Qycore::ErrorStatus addQyDbObject(QyDbObject* object, KvIdList* store);
  Qycore::ErrorStatus addQyDbObject(QyDbObjectId& id, QyDbObject* object, KvIdList* store);
  // 0 and the id of the handle, or 13 and the null id.
  Qycore::ErrorStatus getAcDbObjectId(QyDbObjectId& id, bool createIfNotFound,
                                      const QyDbHandle& handle, uint32_t reserved = 0);
  // The database does not own its reactors; each is attached at most once.
  void addReactor(QyDbDatabaseReactor* reactor) const;
  void removeReactor(QyDbDatabaseReactor* reactor) const;

 private:
  QyDbDatabaseImp* m_imp;
};

class QyDbDatabaseImp {
 public:
  explicit QyDbDatabaseImp(QyDbDatabase* owner);
  QyDbDatabaseImp(const QyDbDatabaseImp&) = delete;
  QyDbDatabaseImp& operator=(const QyDbDatabaseImp&) = delete;
  // Deletes the objects of the id store, then the handle table.
  virtual ~QyDbDatabaseImp();

  // Gives the object an id record in `store`, a handle (the wished one in `handle` when it is
  // free, else a new one written back) and this database. 3 for a null object or one that is
  // in a database already. The object is left open for write.
  Qycore::ErrorStatus addQyDbObject(QyDbObjectId& id, QyDbObject* object, KvIdList* store,
                                    QyDbHandle* handle, bool remember);
  Qycore::ErrorStatus addQyDbObject(QyDbObjectId& id, QyDbObject* object, QyDbHandle* handle,
                                    bool remember);
  Qycore::ErrorStatus addQyDbObject(QyDbObject* object, QyDbHandle* handle);
  Qycore::ErrorStatus addQyDbObject(QyDbObject* object, KvIdList* store, QyDbHandle* handle);
  QyDbObjectId GetLastAddEntityId() const { return m_lastAdded; }

  QyDbHandle AllocHandle();
  void EraseHandle(const QyDbHandle& handle);
  Qycore::ErrorStatus getAcDbObjectId(QyDbObjectId& id, bool createIfNotFound,
                                      const QyDbHandle& handle, uint32_t reserved = 0) const;
  void GetCurrentMaxHandle(uint32_t& low, uint32_t& high) const;
  void SetCurrentMaxHandle(uint32_t& low, uint32_t& high);
  QyDbHandleTable* GetQyDbHandleTable() const { return m_handles; }
  // Installs the procedure and gives the previous one.
  KvAddObjectProc SetAddOBjectProc(KvAddObjectProc procedure);

  KvIdList* idStore() const { return m_store; }
  QyDbDatabase* database() const { return m_owner; }

  void addReactor(QyDbDatabaseReactor* reactor) { m_reactors.insert(reactor); }
  void removeReactor(QyDbDatabaseReactor* reactor) { m_reactors.erase(reactor); }
  // Each tells every attached reactor. The object-modified and undo events do not nest (a
  // reactor that causes another such event of this database is not told again), the first is
  // held back while its suppression guard lives and the second unless undo notices are on;
  // both give false when they told nobody.
  bool FireHeaderSysVarWillChange(LPCTSTR name);
  bool FireHeaderSysVarChanged(LPCTSTR name, bool success);
  bool FireobjectModified(const QyDbObjectId& id);
  bool FireWordDrawBackGround(QyGiWorldDraw* draw, const QyDbObjectId& id);
  bool FireUndoObject(const QyDbObjectId& id, bool first, bool second);

 private:
  QyDbDatabase* m_owner;
  KvIdList* m_store;
  QyDbHandleTable* m_handles;
  KvAddObjectProc m_addObjectProc = nullptr;
  QyDbObjectId m_lastAdded;
  std::set<QyDbDatabaseReactor*> m_reactors;
  bool m_firing = false;
};
