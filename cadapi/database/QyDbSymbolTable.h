#pragma once
// The common base of the symbol tables (blocks, layers, linetypes, text styles, dimension
// styles, views, viewports, registered applications) and of their records. A table keeps a
// name index: keys are the records' names upper-cased, so names differing only in case are one
// key, while the records keep their names as written. Records enter a table (and with it the
// table's database) through add, which also deals out the anonymous "*U" and "*PAPER" names.
// Beside the ordered index, which the iterators and the anonymous names walk, the table keeps
// its entries hashed: a look-up by name probes one packed array of hashes and compares one key,
// not a walk down a tree of string compares. Both change together and only through the table's
// Insert and Erase.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "platform/win/CString.h"
#include "platform/win/KvStringA.h"

namespace Kv {
// Opens an id as a T: the open status, 15 when the open gives no object, 46 (closed again) for
// an object of another class.
template <class T>
Qycore::ErrorStatus OpenObjectAs(const QyDbObjectId& id, QyDb::OpenMode mode, bool openErased,
                                 T*& out) {
  out = nullptr;
  QyDbObject* object = nullptr;
  const Qycore::ErrorStatus status = Kv::qydbOpenQyDbObject(object, id, mode, openErased);
  if (status != Qycore::eOk) return status;
  if (object == nullptr) return Qycore::eNullPointer;
  out = T::cast(object);
  if (out == nullptr) {
    object->close();
    return Qycore::eWrongObjectType;
  }
  return Qycore::eOk;
}
}  // namespace Kv

class QyDbSymbolTable;
class QyDbSymbolTableRecord;
class QyDbSymbolTableIterator;
class QyDbDeepCloneFiler;

class QyDbSymbolTableImp {
 public:
  using Index = std::map<CString, QyDbObjectId>;

  explicit QyDbSymbolTableImp(QyDbSymbolTable* table) : m_table(table) {}
  QyDbSymbolTableImp(const QyDbSymbolTableImp&) = delete;
  QyDbSymbolTableImp& operator=(const QyDbSymbolTableImp&) = delete;

  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  // The key of a name: the name upper-cased, nothing trimmed.
  static CString Key(LPCTSTR name);
  // The prefix followed by one more than the largest number that follows the prefix in a key.
  // The largest number of each prefix asked for is remembered and kept up as keys come and go,
  // so that naming many anonymous records walks the keys once, not once per name.
  CString NextAnonymousName(LPCTSTR prefix = _T("*U")) const;

  const Index& index() const { return m_index; }
  // The id of a key, or null when the key is not in the index.
  const QyDbObjectId* Find(const CString& key) const;
  bool Contains(const CString& key) const { return Find(key) != nullptr; }
  // Keys enter and leave the index only through these, which keep the remembered numbers.
  bool Insert(const CString& key, const QyDbObjectId& id);
  void Erase(const CString& key);
  // How many keys the walks for anonymous names have looked at so far.
  uint64_t anonymousKeysWalked() const { return m_anonymousKeysWalked; }
  QyDbSymbolTable* table() const { return m_table; }
  bool iteratorFree() const { return m_iteratorFree != 0; }
  void SetIteratorFree(bool free) { m_iteratorFree = free ? 1 : 0; }

 private:
  // The largest number that follows the prefix in a key, walking every key.
  long long LargestAnonymousNumber(const CString& prefix) const;

  // A slot of the hashed entries: open addressing with linear probing over a power-of-two
  // array, a free slot's length -1. The keys' characters lie packed in one buffer beside it, so
  // that a look-up reads two compact arrays and nothing of the records.
  struct Slot {
    size_t hash = 0;
    uint32_t offset = 0;
    int32_t length = -1;
    QyDbObjectId id;
  };
  static size_t Hash(const CString& key);
  // The slot of the key, or the free slot that ends its probe.
  size_t Probe(const CString& key, size_t hash) const;
  void HashedInsert(const CString& key, const QyDbObjectId& id);
  void HashedErase(const CString& key);
  // Rebuilds the slots (and packs the key buffer) for this many slots.
  void Rehash(size_t slots);

  Index m_index;
  std::vector<Slot> m_slots;
  std::vector<TCHAR> m_keyChars;
  size_t m_deadKeyChars = 0;
  QyDbSymbolTable* m_table;
  uint8_t m_iteratorFree = 1;
  // Prefix -> the largest number that follows it in a key (0 for none).
  mutable std::map<CString, long long> m_anonymousLargest;
  mutable uint64_t m_anonymousKeysWalked = 0;
};

class QyDbSymbolTable : public QyDbObject {
  QYRX_DECLARE_MEMBERS(QyDbSymbolTable)
 public:
  QyDbSymbolTable();
  ~QyDbSymbolTable() override;

  // 124 without a database, 26 for a name that is a key already; the record is left open for
  // write in the table's database and owned by the table.
  Qycore::ErrorStatus add(QyDbSymbolTableRecord* record);
  Qycore::ErrorStatus add(QyDbObjectId& id, QyDbSymbolTableRecord* record);
  // 22 unknown name or a failed open, 15 no object; 0 with the record open.
  Qycore::ErrorStatus getAt(LPCTSTR name, QyDbSymbolTableRecord*& record,
                            QyDb::OpenMode mode = QyDb::kForRead, bool openErased = false);
  // 22 unknown name, 80 erased (unless openErased); 0 and the id.
  Qycore::ErrorStatus getAt(LPCTSTR name, QyDbObjectId& id, bool openErased = false) const;
  bool has(const QyDbObjectId& id) const;
  bool has(LPCTSTR name) const;
#ifndef KV_SERVER_FAMILY
  // The same for names in 16-bit characters (UTF-16).
  Qycore::ErrorStatus _getAt(const unsigned short* name, QyDbSymbolTableRecord*& record,
                             QyDb::OpenMode mode = QyDb::kForRead, bool openErased = false);
  Qycore::ErrorStatus _getAt(const unsigned short* name, QyDbObjectId& id,
                             bool openErased = false) const;
  bool _has(const unsigned short* name) const;
  // Drop the name from the index; the record stays in the database, unreachable by name.
  bool remove(const QyDbObjectId& id);
  bool remove(LPCTSTR name);
#endif
  // Entries whose record is not erased.
  int getSize() const;
  // 20051 while another iterator of the table lives (unless open protection is off).
  Qycore::ErrorStatus newIterator(QyDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                  bool skipErased = true) const;

  QyDbSymbolTableImp* symbolTableImp() const { return m_tableImp; }

 protected:
  // The id of a name, as getAt by id.
  Qycore::ErrorStatus FindId(LPCTSTR name, QyDbObjectId& id, bool openErased) const;
  // Whether a new iterator may be made now.
  bool MayIterate() const;

  // The typed getAt and newIterator of the concrete tables: open the named record as the table's
  // record class; hand out the table's own iterator class.
  template <class Record>
  Qycore::ErrorStatus GetTypedAt(LPCTSTR name, Record*& record, QyDb::OpenMode mode,
                                 bool openErased) {
    assertReadEnabled();
    record = nullptr;
    QyDbObjectId id;
    const Qycore::ErrorStatus status = FindId(name, id, openErased);
    if (status != Qycore::eOk) return status;
    return Kv::OpenObjectAs(id, mode, openErased, record);
  }
  template <class Iterator>
  Qycore::ErrorStatus NewTypedIterator(Iterator*& iterator, bool atBeginning,
                                       bool skipErased) const {
    assertReadEnabled();
    iterator = nullptr;
    if (!MayIterate()) return Qycore::eIteratorInUse;
    iterator = new Iterator(symbolTableImp());
    iterator->start(atBeginning, skipErased);
    return Qycore::eOk;
  }

 private:
  QyDbSymbolTableImp* m_tableImp;
};

class QyDbSymbolTableRecordImp {
 public:
  QyDbSymbolTableRecordImp() = default;
  QyDbSymbolTableRecordImp(const QyDbSymbolTableRecordImp&) = delete;
  QyDbSymbolTableRecordImp& operator=(const QyDbSymbolTableRecordImp&) = delete;
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  CString& name() { return m_name; }
  QyDbSymbolTableImp* table() const { return m_table; }
  void SetTable(QyDbSymbolTableImp* table) { m_table = table; }

 private:
  CString m_name;
  QyDbSymbolTableImp* m_table = nullptr;
};

class QyDbSymbolTableRecord : public QyDbObject {
  QYRX_DECLARE_MEMBERS(QyDbSymbolTableRecord)
 public:
  QyDbSymbolTableRecord();
  ~QyDbSymbolTableRecord() override;

  // A copy the caller frees (Kv::qyutDelString).
  Qycore::ErrorStatus getName(TCHAR*& name) const;
  // The record's own buffer.
  Qycore::ErrorStatus getName(const TCHAR*& name) const;
  // 3 when the name cannot be taken (empty outside a table; a key in use; an iterator alive).
  Qycore::ErrorStatus setName(LPCTSTR name);
  bool isAnonymity() const;
#ifdef KV_SERVER_FAMILY
  Qycore::ErrorStatus getName(KvStringA& name) const {
    assertReadEnabled();
    name = m_recordImp->name().GetString();
    return Qycore::eOk;
  }
#else
  Qycore::ErrorStatus getNameEx(CString& name) const;
  // The name in 16-bit characters (UTF-16): the record keeps the buffer until the next call.
  Qycore::ErrorStatus _getName(const unsigned short*& name) const;
  Qycore::ErrorStatus _setName(const unsigned short* name);
#endif

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // Into another database a record arrives as a new record of the destination table, or is
  // mapped to the destination record of the same name (un-erased), whose properties win; an
  // anonymous record whose name is taken gets the next anonymous name of its prefix. Within
  // one database a record maps to itself. `isPrimary` is not used.
  Qycore::ErrorStatus deepClone(QyDbObject* owner, QyDbObject*& clone, QyDbIdMapping& mapping,
                                bool isPrimary = true) const override;

  QyDbSymbolTableRecordImp* recordImp() const { return m_recordImp; }
  // The rename without the modifying step (a record reading its name uses it too).
  Qycore::ErrorStatus Rename(LPCTSTR name);

 protected:
  // The first steps of a record clone: 0 with `made` null when the mapping holds the record
  // already or the copy stays in one database (then the record maps to itself); else a new
  // record of this class that read this record's data through `filer`, or 6 / 3 when none
  // could be made.
  Qycore::ErrorStatus MakeRecordClone(QyDbIdMapping& mapping, QyDbSymbolTableRecord*& made,
                                      QyDbDeepCloneFiler& filer) const;
  // Adds `made` to the table or, when that fails, takes the table's record of the same name
  // (opened for write, un-erased) instead and deletes `made`. 0 and the record in `clone`
  // (`added` tells which), or 3.
  static Qycore::ErrorStatus AddOrTakeExisting(QyDbSymbolTable* table, QyDbSymbolTableRecord* made,
                                               QyDbObject*& clone, bool& added);

 private:
  QyDbSymbolTableRecordImp* m_recordImp;
#ifndef KV_SERVER_FAMILY
  mutable std::u16string m_utf16Name;
#endif
};

#ifndef KV_SERVER_FAMILY
namespace Kv {
// A UTF-16 text as a wide text (pairs of surrogates joined); empty for null.
CString FromUtf16(const unsigned short* text);
std::u16string ToUtf16(const CString& text);
}  // namespace Kv
#endif

class QyDbSymbolTableIteratorImp;

// Walks a table's live index in key order.
class QyDbSymbolTableIterator {
 public:
  QyDbSymbolTableIterator(const QyDbSymbolTableIterator&) = delete;
  QyDbSymbolTableIterator& operator=(const QyDbSymbolTableIterator&) = delete;
  // Frees the table for a new iterator.
  virtual ~QyDbSymbolTableIterator();

  void start(bool atBeginning = true, bool skipErased = true);
  void step(bool forward = true, bool skipErased = true);
  bool done() const;
  // 129 when done.
  Qycore::ErrorStatus getRecordId(QyDbObjectId& id) const;
  Qycore::ErrorStatus getRecord(QyDbSymbolTableRecord*& record,
                                QyDb::OpenMode mode = QyDb::kForRead,
                                bool openErased = false) const;
  // 16 null id; 3 (and done) when no entry has the id.
  Qycore::ErrorStatus seek(const QyDbObjectId& id);
  Qycore::ErrorStatus seek(const QyDbSymbolTableRecord* record);

 protected:
  friend class QyDbSymbolTable;
  explicit QyDbSymbolTableIterator(QyDbSymbolTableImp* table);

  // Opens the current record as a T: the base getRecord, then 46 (closed again) for a
  // record of another class.
  template <class T>
  Qycore::ErrorStatus getTypedRecord(T*& record, QyDb::OpenMode mode, bool openErased) const {
    record = nullptr;
    QyDbSymbolTableRecord* base = nullptr;
    const Qycore::ErrorStatus status = getRecord(base, mode, openErased);
    if (status != Qycore::eOk) return status;
    record = T::cast(base);
    if (record == nullptr) {
      base->close();
      return Qycore::eWrongObjectType;
    }
    return Qycore::eOk;
  }

 private:
  QyDbSymbolTableIteratorImp* m_imp;
};

// The concrete tables without data of their own.
#define KV_DECLARE_PLAIN_SYMBOL_TABLE(CLASS) \
  class CLASS : public QyDbSymbolTable {     \
    QYRX_DECLARE_MEMBERS(CLASS)              \
   public:                                   \
    ~CLASS() override = default;             \
  };
KV_DECLARE_PLAIN_SYMBOL_TABLE(QyDbAbstractViewTable)
#undef KV_DECLARE_PLAIN_SYMBOL_TABLE
