#pragma once
// A database object that maps text keys (stored upper-cased) to object ids: the named-objects
// dictionary and those under it, and every extension dictionary. The dictionary owns its
// entries, not their objects: those belong to the database.
#include <cstdint>
#include <map>

#include "cadapi/runtime/QyDbObject.h"
#include "platform/win/CString.h"

namespace QyDb {
enum DuplicateRecordCloning : int32_t {
  kDrcNotApplicable = 0,
  kDrcIgnore = 1,
  kDrcReplace = 2,
  kDrcXrefMangleName = 3,
  kDrcMangleName = 4,
  kDrcUnmangleName = 5,
};
}  // namespace QyDb

class QyDbDictionary;

class QyDbDictionaryImp {
 public:
  using Entries = std::map<CString, QyDbObjectId>;

  explicit QyDbDictionaryImp(QyDbDictionary* owner) : m_owner(owner) {}
  QyDbDictionaryImp(const QyDbDictionaryImp&) = delete;
  QyDbDictionaryImp& operator=(const QyDbDictionaryImp&) = delete;
  virtual ~QyDbDictionaryImp() = default;
  virtual QyDb::DuplicateRecordCloning mergeStyle() const { return m_mergeStyle; }
  virtual void setMergeStyle(QyDb::DuplicateRecordCloning style) { m_mergeStyle = style; }

  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  // The stored form of a key.
  static CString Key(LPCTSTR key);
  // "*U" and one more than the largest number behind "*U" among the keys.
  CString NextAnonymousKey() const;
  Entries::iterator Find(LPCTSTR key);

  Entries& entries() { return m_entries; }
  const Entries& entries() const { return m_entries; }
  bool treatElementsAsHard() const { return m_treatElementsAsHard; }
  void setTreatElementsAsHard(bool on) { m_treatElementsAsHard = on; }

 private:
  Entries m_entries;
  [[maybe_unused]] QyDbDictionary* m_owner;
  bool m_treatElementsAsHard = false;
  QyDb::DuplicateRecordCloning m_mergeStyle = QyDb::kDrcNotApplicable;
};

// Walks a dictionary's live entries in key order. It reads the dictionary's entry map, so it
// must not outlive the dictionary.
class QyDbDictionaryIterator : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyDbDictionaryIterator)
 public:
  ~QyDbDictionaryIterator() override = default;
  // The stored key; null past the end.
  virtual LPCTSTR name() const = 0;
  // 129 past the end; else the open status.
  virtual Qycore::ErrorStatus getObject(QyDbObject*& object,
                                        QyDb::OpenMode mode = QyDb::kForRead) = 0;
  virtual QyDbObjectId objectId() const = 0;
  virtual bool done() const = 0;
  virtual bool next() = 0;
  virtual bool setPosition(const QyDbObjectId& id) = 0;
  virtual bool start() = 0;
};

class QyDbDictionaryIteratorImp : public QyDbDictionaryIterator {
  QYRX_DECLARE_MEMBERS(QyDbDictionaryIteratorImp)
 public:
  explicit QyDbDictionaryIteratorImp(QyDbDictionaryImp::Entries& entries)
      : m_entries(entries), m_position(entries.begin()) {}
  LPCTSTR name() const override;
  Qycore::ErrorStatus getObject(QyDbObject*& object, QyDb::OpenMode mode) override;
  QyDbObjectId objectId() const override;
  bool done() const override { return m_position == m_entries.end(); }
  bool next() override;
  bool setPosition(const QyDbObjectId& id) override;
  bool start() override;

 private:
  void SkipGone();

  QyDbDictionaryImp::Entries& m_entries;
  QyDbDictionaryImp::Entries::iterator m_position;
};

class QyDbDictionary : public QyDbObject {
  QYRX_DECLARE_MEMBERS(QyDbDictionary)
 public:
  QyDbDictionary();
  ~QyDbDictionary() override;

  // 22 absent key or failed open, 15 no object; 0 with the object open.
  Qycore::ErrorStatus getAt(LPCTSTR key, QyDbObject*& object, QyDb::OpenMode mode);
  // 22 absent key.
  Qycore::ErrorStatus getAt(LPCTSTR key, QyDbObjectId& id) const;
  // 26 object in a database already or key taken, 124 dictionary in no database; the object
  // is left open as the add leaves it.
  Qycore::ErrorStatus setAt(LPCTSTR key, QyDbObject* object, QyDbObjectId& id);
  bool has(LPCTSTR key) const;
  bool has(const QyDbObjectId& id) const;
  // 3 when absent. The object is neither erased nor given another owner.
  Qycore::ErrorStatus remove(LPCTSTR key);
  Qycore::ErrorStatus remove(LPCTSTR key, QyDbObjectId& id);
  Qycore::ErrorStatus remove(const QyDbObjectId& id);
  // Entries whose object is not erased.
  int32_t getSize() const;
  // On the first live entry; the caller deletes it.
  QyDbDictionaryIterator* newIterator() const;
  bool isTreatElementsAsHard() const;
  void setTreatElementsAsHard(bool on);
  virtual QyDb::DuplicateRecordCloning mergeStyle() const;
  virtual void setMergeStyle(QyDb::DuplicateRecordCloning style);

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;

  QyDbDictionaryImp* dictionaryImp() const { return m_dictionaryImp; }

 private:
  QyDbDictionaryImp* m_dictionaryImp;
};
