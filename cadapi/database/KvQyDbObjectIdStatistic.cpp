/*
 * Collects the ids a database's objects refer to by letting each object write its fields into a
 * filer that stores only ids. Statistic walks the database's own id list, then each block record
 * and that block's list; IsHardReference afterwards only looks ids up, so its answers are as old
 * as the last Statistic.
 */
#include "cadapi/database/KvQyDbObjectIdStatistic.h"

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvIdList.h"

using Qycore::ErrorStatus;

namespace {

constexpr ErrorStatus kNoBlockTable = static_cast<ErrorStatus>(44);

// The object writes its fields while its record counts as open for read, without the open
// protocol; the open state is put back afterwards.
void FileInPlace(QyDbIdRecord* record, QyDbDwgFiler* filer) {
  // A record without an object writes nothing, so references that only it would hold are not in
  // the snapshot.
  if (record == nullptr || record->object == nullptr) return;
  const int32_t saved = record->openState;
  record->openState = KvOpenState::kRead;
  record->object->dwgOutFields(filer);
  record->openState = saved;
}

}  // namespace

QyDbStatisticObjectIdFiler::QyDbStatisticObjectIdFiler()
    : QyDbDwgFilerAdapter(QyDb::kStatisticIdFiler, static_cast<QyDb::QyDbKvEntityVersion>(8)) {}

QyDbStatisticObjectIdFiler::~QyDbStatisticObjectIdFiler() {
  m_plain.clear();
  m_hardOwner.clear();
  m_softOwner.clear();
  m_hardPointer.clear();
  m_softPointer.clear();
}

// Reached from dwgOutFields through the filer; an id written repeatedly with one kind is stored
// once, but one written with two kinds sits in both sets.
ErrorStatus QyDbStatisticObjectIdFiler::writeId(const QyDbObjectId& value, IdKind kind) {
  switch (kind) {
    case IdKind::kPlain:
      m_plain.insert(value);
      break;
    case IdKind::kHardOwnership:
      m_hardOwner.insert(value);
      break;
    case IdKind::kSoftOwnership:
      m_softOwner.insert(value);
      break;
    case IdKind::kHardPointer:
      m_hardPointer.insert(value);
      break;
    case IdKind::kSoftPointer:
      m_softPointer.insert(value);
      break;
  }
  return Qycore::eOk;
}

ErrorStatus KvQyDbObjectIdStatisticImp::WalkIdList(KvIdList* list) {
  if (list == nullptr) return Qycore::eInvalidInput;
  for (QyDbIdRecord* record = list->head(); record != nullptr; record = record->next) {
    if (record->has(KvIdFlag::kErased)) continue;
    FileInPlace(record, m_filer);
  }
  return Qycore::eOk;
}

ErrorStatus KvQyDbObjectIdStatisticImp::Statistic(QyDbDatabase* database) {
  // A fresh filer keeps ids of an earlier run out; pointers obtained from filer() before this are
  // dead.
  delete m_filer;
  m_filer = new QyDbStatisticObjectIdFiler();
  if (database == nullptr) return kNoBlockTable;
  // Runs before the block table is opened, so a result of 44 can still leave ids in the snapshot.
  WalkIdList(database->imp()->idStore());
  QyDbObjectPointer<QyDbBlockTable> table(database->blockTableId());
  if (table.openStatus() != Qycore::eOk) return kNoBlockTable;
  QyDbBlockTableIterator* iterator = nullptr;
  if (table->newIterator(iterator, true, true) != Qycore::eOk || iterator == nullptr) {
    return Qycore::eNotApplicable;
  }
  for (; !iterator->done(); iterator->step(true, true)) {
    QyDbObjectId id;
    if (iterator->getRecordId(id) != Qycore::eOk || id.record() == nullptr) continue;
    FileInPlace(id.record(), m_filer);
    auto* block = QyDbBlockTableRecord::cast(id.record()->object);
    if (block != nullptr && block->blockImp() != nullptr) {
      // The status is dropped: a block without a list adds nothing and the walk goes on.
      WalkIdList(block->blockImp()->GetIdList());
    }
  }
  delete iterator;
  return Qycore::eOk;
}

// False before the first Statistic. An id written only as a soft pointer gives false; one hard
// pointer to it elsewhere gives true.
bool KvQyDbObjectIdStatistic::IsHardReference(const QyDbObjectId& id) const {
  const QyDbStatisticObjectIdFiler* filer = m_imp->filer();
  if (filer == nullptr) return false;
  return filer->hardOwnerIds().count(id) != 0 || filer->hardPointerIds().count(id) != 0 ||
         filer->plainIds().count(id) != 0;
}
