/*
 * Keeps the map from source ids to clone ids while objects are copied, and at the end rewrites the
 * references of the copies through it. The helpers at the bottom place clones with their owners
 * and enter pairs, but no reference changes until the mapping is destroyed, so the destination has
 * to outlive the mapping. A translation writes an object into a memory filer, edits the id items
 * there and reads the object back. Iterators walk the mapping's own pairs and must not outlive it.
 */
#include "cadapi/database/QyDbIdMapping.h"

#include "base/core/MemPoolAlloc.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbRoadFilers.h"

using Qycore::eOk;
using Qycore::ErrorStatus;

namespace {
QyRxObject* NewIdMapping() { return new QyDbIdMapping(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbIdMapping, QyRxObject, &NewIdMapping)
QYRX_DEFINE_MEMBERS(QyDbIdMappingIter, QyRxObject, nullptr)

void* QyDbImpIdMapping::operator new(size_t size) { return MemPoolAlloc::allocate(size); }
void QyDbImpIdMapping::operator delete(void* p, size_t size) {
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

// --- Mapping ---

QyDbIdMapping::QyDbIdMapping() : m_imp(new QyDbImpIdMapping()) {}

QyDbIdMapping::~QyDbIdMapping() {
  // The translation needs the pairs, so it runs before the implementation is deleted. Without a
  // destination the mapping is a plain lookup table and changes no object.
  if (m_imp->destination != nullptr) TranslateClonedIds();
  delete m_imp;
}

ErrorStatus QyDbIdMapping::assign(const QyDbIdPair& pair) {
  // emplace() does not overwrite: after A to B, assigning A to C fails and B stays. Replacing a
  // value takes change().
  return m_imp->pairs.emplace(pair.key(), pair).second ? eOk : Qycore::eInvalidInput;
}

bool QyDbIdMapping::compute(QyDbIdPair& pair) const {
  const auto it = m_imp->pairs.find(pair.key());
  if (it == m_imp->pairs.end()) return false;
  pair.setValue(it->second.value());
  pair.setIsCloned(it->second.isCloned());
  pair.setIsPrimary(it->second.isPrimary());
  pair.setIsOwnerXlated(it->second.isOwnerXlated());
  return true;
}

bool QyDbIdMapping::change(const QyDbIdPair& pair) {
  const auto it = m_imp->pairs.find(pair.key());
  if (it == m_imp->pairs.end()) return false;
  it->second.setValue(pair.value());
  it->second.setIsCloned(pair.isCloned());
  it->second.setIsPrimary(pair.isPrimary());
  it->second.setIsOwnerXlated(pair.isOwnerXlated());
  return true;
}

bool QyDbIdMapping::del(const QyDbObjectId& key) { return m_imp->pairs.erase(key) != 0; }

// A null result can also mean an entry whose value is null; compute() tells the two apart.
QyDbObjectId QyDbIdMapping::getValue(const QyDbObjectId& key) const {
  const auto it = m_imp->pairs.find(key);
  return it == m_imp->pairs.end() ? QyDbObjectId() : it->second.value();
}

ErrorStatus QyDbIdMapping::copyFrom(const QyRxObject*) { return Qycore::eNotApplicable; }

ErrorStatus QyDbIdMapping::destDb(QyDbDatabase*& database) const {
  database = m_imp->destination;
  return eOk;
}
ErrorStatus QyDbIdMapping::setDestDb(QyDbDatabase* database) {
  m_imp->destination = database;
  return eOk;
}
ErrorStatus QyDbIdMapping::origDb(QyDbDatabase*& database) const {
  database = m_imp->source;
  return eOk;
}
ErrorStatus QyDbIdMapping::setOrigDb(QyDbDatabase* database) {
  m_imp->source = database;
  return eOk;
}
QyDb::DeepCloneType QyDbIdMapping::deepCloneContext() const {
  return static_cast<QyDb::DeepCloneType>(m_imp->deepCloneContext);
}
QyDb::DuplicateRecordCloning QyDbIdMapping::duplicateRecordCloning() const {
  return static_cast<QyDb::DuplicateRecordCloning>(m_imp->duplicateRecordCloning);
}
// Also true while neither database has been set, since both pointers are then null.
bool QyDbIdMapping::isSameDatabse() const { return m_imp->source == m_imp->destination; }
void QyDbIdMapping::addNeedLastReplaceId(const QyDbObjectId& id) { m_imp->replaceLast.insert(id); }
std::set<QyDbObjectId>& QyDbIdMapping::getNeedLastReplaceId() { return m_imp->replaceLast; }

void QyDbIdMapping::TranslateClonedIds() {
  // Objects are written in place (the direct-write mark keeps undo, write checks and
  // notifications silent), so the destination records nothing of the translation.
  std::set<QyDbObjectId> translated;
  for (const auto& entry : m_imp->pairs) {
    const QyDbObjectId value = entry.second.value();
    // A null value stands for a source object that got no clone, as
    // QyDbLayerTableRecord::deepClone() enters when it finds no table.
    if (value.isNull()) continue;
    translated.insert(value);
    TranslateIds(value);
  }
  for (const QyDbObjectId& id : m_imp->replaceLast) {
    // An object done through its pair is not done again: a second pass would look up its new ids
    // as if they were source ids.
    if (id.isNull() || translated.count(id) != 0) continue;
    TranslateIds(id);
  }
}

bool QyDbIdMapping::TranslateIds(const QyDbObjectId& id) {
  // An id whose object is gone (or never lived) has nothing to translate.
  if (!id.isValid() || id.record()->object == nullptr) return false;
  // Has to stay in scope until the fields are read back below, as the read is the write that must
  // go unrecorded.
  KvIdListDirectWriteObject direct(id);
  QyDbObject* object = direct.GetObjectW();
  if (object == nullptr) return false;
  QyDbDeepCloneFiler filer;
  object->dwgOutFields(&filer);
  // Within one database an id without a pair remains valid, so the clone goes on sharing that
  // object with its source.
  const bool crossing = m_imp->source != m_imp->destination;
  bool changed = false;
  for (resbuf* node = filer.firstItem(); node != nullptr; node = node->rbnext) {
    // Only items typed as ids are looked at, so a plain number that happens to equal an id is left
    // alone.
    if (!KvRb::IsIdCode(node->restype)) continue;
    QyDbObjectId item;
    item.setFromOldId(node->resval.mnLongPtr);
    QyDbObjectId replacement = item;
    // If linetype L was copied to M, a clone's item L becomes M. A pair with a null value turns
    // the reference into null, in a copy within one database as well.
    const auto it = m_imp->pairs.find(item);
    if (it != m_imp->pairs.end()) {
      replacement = it->second.value();
    } else if (crossing && !item.isNull()) {
      // A reference back into the source to an object that was not copied: the clone must
      // not keep it, since the source may go away before the destination does.
      if (item.isValid() && item.database() != nullptr && item.database() == m_imp->source)
        replacement.setNull();
    }
    if (replacement != item) {
      node->resval.mnLongPtr = replacement.asOldId();
      changed = true;
    }
  }
  // Without a replaced id there is nothing to read back, and the object is left untouched.
  if (!changed) return false;
  // The fields come back in the order they were written, so reading has to restart at the first
  // item.
  filer.Rewind();
  object->dwgInFields(&filer);
  return true;
}

// --- Iterator ---

QyDbIdMappingIter::QyDbIdMappingIter(const QyDbIdMapping& mapping)
    : m_imp(new QyDbImpIdMappingIter(mapping.imp()->pairs)) {}
QyDbIdMappingIter::~QyDbIdMappingIter() { delete m_imp; }

ErrorStatus QyDbIdMappingIter::iterateOn(const QyDbIdMapping&) { return Qycore::eNotApplicable; }
void QyDbIdMappingIter::start() { m_imp->m_position = m_imp->m_pairs.begin(); }
bool QyDbIdMappingIter::getMap(QyDbIdPair& pair) {
  if (done()) return false;
  pair = m_imp->m_position->second;
  return true;
}
bool QyDbIdMappingIter::next() {
  // At the end the position stays where it is and the result is still true; done() is what ends a
  // walk.
  if (!done()) ++m_imp->m_position;
  return true;
}
bool QyDbIdMappingIter::done() { return m_imp->m_position == m_imp->m_pairs.end(); }

// --- Deep-clone steps ---

namespace Kv {

void MergeSymbolTableRecords(QyDbSymbolTable* source, QyDbSymbolTable* destination,
                             QyDbIdMapping& mapping) {
  if (source == nullptr || destination == nullptr) return;
  QyDbSymbolTableIterator* it = nullptr;
  if (source->newIterator(it, true, true) != eOk || it == nullptr) return;
  for (; !it->done(); it->step(true, true)) {
    QyDbSymbolTableRecord* record = nullptr;
    // A record that cannot be opened is passed over and the merge goes on with the next one.
    if (it->getRecord(record, QyDb::kForRead) != eOk || record == nullptr) continue;
    QyDbObject* clone = nullptr;
    record->deepClone(destination, clone, mapping, false);
    // A clone is handed back open and is closed here before the next record; null means there is
    // nothing to close.
    if (clone != nullptr) clone->close();
    record->close();
  }
  delete it;
}

bool IdMappingHasValue(QyDbIdMapping& mapping, const QyDbObjectId& id) {
  // The null value is a placeholder that compute() overwrites when the key has an entry. An entry
  // holding null counts as no value.
  QyDbIdPair pair(id, QyDbObjectId(), false);
  return mapping.compute(pair) && !pair.value().isNull();
}

// Tries three places in order: the block that is the owner, the block that holds an owning entity,
// and last the owner's database.
ErrorStatus AddCloneToOwner(QyDbObject* owner, QyDbObject* clone) {
  if (owner == nullptr || clone == nullptr) return Qycore::eInvalidInput;
  QyDbBlockTableRecord* block = QyDbBlockTableRecord::cast(owner);
  QyDbEntity* entity = QyDbEntity::cast(clone);
  if (block != nullptr && entity != nullptr) return block->appendAcDbEntity(entity);
  if (entity != nullptr && QyDbEntity::cast(owner) != nullptr) {
    // An entity reached through another clone's reference goes into the block that holds that
    // clone (open for write by the copy under way): added to the database alone it would
    // belong to no block, and a later request to copy it would find it cloned already.
    const QyDbObjectId holder = owner->ownerId();
    QyDbIdRecord* record = holder.isValid() ? holder.record() : nullptr;
    // The holder is used through its id record instead of being opened a second time. One that is
    // not loaded, not open for write or in another database is not used, and the clone goes to the
    // database below.
    if (record != nullptr && record->object != nullptr &&
        record->openState == KvOpenState::kWrite &&
        record->object->database() == owner->database()) {
      if (QyDbBlockTableRecord* into = QyDbBlockTableRecord::cast(record->object))
        return into->appendAcDbEntity(entity);
    }
  }
  QyDbDatabase* database = owner->database();
  if (database == nullptr) return Qycore::eNoDatabase;
  return database->addQyDbObject(clone);
}

void EnterClonePair(QyDbIdMapping& mapping, const QyDbObjectId& key, const QyDbObjectId& value,
                    bool isPrimary) {
  // A key that has a pair already keeps it, because assign() does not overwrite.
  mapping.assign(QyDbIdPair(key, value, true, isPrimary, false));
}

}  // namespace Kv
