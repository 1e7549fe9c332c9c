#pragma once
// Copies of database objects that keep their references consistent go through one map from
// source ids to clone ids. Objects are deep-cloned one by one (each clone still names what its
// source named); when the map is destroyed, every clone, and every destination object that
// stands in for a source object, has its references rewritten through the map. References into
// the source database that were not copied become null, so a clone never points back into the
// database it came from.
#include <cstdint>
#include <map>
#include <set>

#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyRxObject.h"

class QyDbDatabase;
class QyDbSymbolTable;

namespace QyDb {
// Nothing stores a value other than 0 in a mapping.
enum DeepCloneType : uint32_t { kDcCopy = 0 };
}  // namespace QyDb

// One entry of a mapping: the source id, the id that stands for it in the destination and
// three flags.
class QyDbIdPair {
 public:
  // Null key and value, all three flags true.
  QyDbIdPair() = default;
  QyDbIdPair(const QyDbObjectId& key, const QyDbObjectId& value, bool isCloned,
             bool isPrimary = false, bool isOwnerXlated = true)
      : m_key(key),
        m_value(value),
        m_isCloned(isCloned),
        m_isPrimary(isPrimary),
        m_isOwnerXlated(isOwnerXlated) {}
  QyDbIdPair(const QyDbIdPair&) = default;
  QyDbIdPair& operator=(const QyDbIdPair&) = default;
  virtual ~QyDbIdPair() = default;

  QyDbObjectId key() const { return m_key; }
  QyDbObjectId value() const { return m_value; }
  bool isCloned() const { return m_isCloned; }
  bool isPrimary() const { return m_isPrimary; }
  bool isOwnerXlated() const { return m_isOwnerXlated; }
  void setKey(QyDbObjectId key) { m_key = key; }
  void setValue(QyDbObjectId value) { m_value = value; }
  void setIsCloned(bool on) { m_isCloned = on; }
  void setIsPrimary(bool on) { m_isPrimary = on; }
  void setIsOwnerXlated(bool on) { m_isOwnerXlated = on; }

 private:
  QyDbObjectId m_key;
  QyDbObjectId m_value;
  bool m_isCloned = true;
  bool m_isPrimary = true;
  bool m_isOwnerXlated = true;
};

class QyDbImpIdMapping {
 public:
  QyDbImpIdMapping() = default;
  QyDbImpIdMapping(const QyDbImpIdMapping&) = delete;
  QyDbImpIdMapping& operator=(const QyDbImpIdMapping&) = delete;
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  // Keys in id order, so walks (and the translation) visit source objects in that order.
  std::map<QyDbObjectId, QyDbIdPair> pairs;
  QyDbDatabase* destination = nullptr;
  QyDbDatabase* source = nullptr;
  uint32_t deepCloneContext = 0;
  uint32_t duplicateRecordCloning = 0;
  // Clones that lost their pair but must still be translated.
  std::set<QyDbObjectId> replaceLast;
};

class QyDbIdMapping : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyDbIdMapping)
 public:
  QyDbIdMapping();
  // Translates the references of the clones when a destination database is set.
  ~QyDbIdMapping() override;
  QyDbIdMapping(const QyDbIdMapping&) = delete;
  QyDbIdMapping& operator=(const QyDbIdMapping&) = delete;

  // 0 when added; 3 when the key has a pair already, which stays.
  virtual Qycore::ErrorStatus assign(const QyDbIdPair& pair);
  // Fills value and flags of the pair from the key's entry; false (pair unchanged) without one.
  virtual bool compute(QyDbIdPair& pair) const;
  // Replaces value and flags of the key's entry; false without one.
  virtual bool change(const QyDbIdPair& pair);
  virtual bool del(const QyDbObjectId& key);
  // The null id without an entry.
  virtual QyDbObjectId getValue(const QyDbObjectId& key) const;
  // Not supported: 291.
  virtual Qycore::ErrorStatus copyFrom(const QyRxObject* other);

  Qycore::ErrorStatus destDb(QyDbDatabase*& database) const;
  Qycore::ErrorStatus setDestDb(QyDbDatabase* database);
  Qycore::ErrorStatus origDb(QyDbDatabase*& database) const;
  Qycore::ErrorStatus setOrigDb(QyDbDatabase* database);
  QyDb::DeepCloneType deepCloneContext() const;
  QyDb::DuplicateRecordCloning duplicateRecordCloning() const;
  bool isSameDatabse() const;
  void addNeedLastReplaceId(const QyDbObjectId& id);
  std::set<QyDbObjectId>& getNeedLastReplaceId();

  QyDbImpIdMapping* imp() const { return m_imp; }

 private:
  void TranslateClonedIds();
  // Rewrites the id items of one object; true when the object changed.
  bool TranslateIds(const QyDbObjectId& id);

  QyDbImpIdMapping* m_imp;
};

class QyDbImpIdMappingIter {
 public:
  explicit QyDbImpIdMappingIter(std::map<QyDbObjectId, QyDbIdPair>& pairs)
      : m_pairs(pairs), m_position(pairs.begin()) {}
  std::map<QyDbObjectId, QyDbIdPair>& m_pairs;
  std::map<QyDbObjectId, QyDbIdPair>::iterator m_position;
};

// Walks a mapping's live pairs in ascending key order.
class QyDbIdMappingIter : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyDbIdMappingIter)
 public:
  explicit QyDbIdMappingIter(const QyDbIdMapping& mapping);
  ~QyDbIdMappingIter() override;
  QyDbIdMappingIter(const QyDbIdMappingIter&) = delete;
  QyDbIdMappingIter& operator=(const QyDbIdMappingIter&) = delete;

  // Not supported: 291; the iterator stays on its mapping.
  virtual Qycore::ErrorStatus iterateOn(const QyDbIdMapping& mapping);
  virtual void start();
  // False past the last pair.
  virtual bool getMap(QyDbIdPair& pair);
  virtual bool next();
  virtual bool done();

 private:
  QyDbImpIdMappingIter* m_imp;
};

namespace Kv {
// Deep-clones every non-erased record of the source table into the destination table; the
// record clones decide whether a record is added or mapped to the one of the same name.
void MergeSymbolTableRecords(QyDbSymbolTable* source, QyDbSymbolTable* destination,
                             QyDbIdMapping& mapping);

// The deep-clone steps that objects reach through the object protocol's database link.
// Whether the mapping already holds a value for the id.
bool IdMappingHasValue(QyDbIdMapping& mapping, const QyDbObjectId& id);
// A clone entity goes into a block owner; anything else into the owner's database.
Qycore::ErrorStatus AddCloneToOwner(QyDbObject* owner, QyDbObject* clone);
// Enters the pair of a new clone (cloned, owner not yet translated).
void EnterClonePair(QyDbIdMapping& mapping, const QyDbObjectId& key, const QyDbObjectId& value,
                    bool isPrimary);
}  // namespace Kv
