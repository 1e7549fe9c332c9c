#include "plugins/sampleapp/KvEntitiesToBlock.h"

#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "plugins/common/KvCallerIds.h"

namespace sampleapp {
namespace {

// Only numbers that name live objects of the drawing become ids: an id is an address, and a
// number taken as it comes would be followed wherever it points. An id does not fit a 32-bit
// item on this system, so an id item is taken as well.
std::vector<QyDbObjectId> CallerIds(const KvResbuf* input, KvCallerIds& live) {
  std::vector<QyDbObjectId> ids;
  for (int32_t i = 0; input != nullptr && i < input->GetCount(); ++i) {
    int64_t value = 0;
    int32_t small = 0;
    if (input->AtLong(i, small)) {
      value = small;
    } else if (!input->AtObjectId(i, value)) {
      continue;
    }
    QyDbObjectId id;
    if (live.ToId(value, id)) ids.push_back(id);
  }
  return ids;
}

bool JointExtents(const std::vector<QyDbObjectId>& ids, QyDbExtents& box) {
  bool any = false;
  for (const QyDbObjectId& id : ids) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    QyDbExtents extents;
    if (entity.openStatus() != Qycore::eOk || entity->getGeomExtents(extents) != Qycore::eOk)
      continue;
    if (any) {
      box.addExt(extents);
    } else {
      box = extents;
      any = true;
    }
  }
  return any;
}

QyDbObjectId NewBlock(QyDbDatabase* database, const QyGePoint3d& base) {
  QyDbObjectPointer<QyDbBlockTable> table(database->blockTableId(), QyDb::kForWrite);
  if (table.openStatus() != Qycore::eOk) return QyDbObjectId();
  auto* record = new QyDbBlockTableRecord();
  record->setOrigin(base);
  QyDbObjectId id;
  if (table->add(id, record) != Qycore::eOk) {
    delete record;
    return QyDbObjectId();
  }
  record->close();
  return id;
}

// Copies each entity into the block and erases it; one that does not open stays where it is.
void MoveInto(const QyDbObjectId& blockId, const std::vector<QyDbObjectId>& ids) {
  QyDbObjectPointer<QyDbBlockTableRecord> block(blockId, QyDb::kForWrite);
  if (block.openStatus() != Qycore::eOk) return;
  for (const QyDbObjectId& id : ids) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    if (entity.openStatus() != Qycore::eOk) continue;
    auto* copy = QyDbEntity::cast(entity->clone());
    if (copy == nullptr) continue;
    if (block->appendAcDbEntity(copy) != Qycore::eOk) {
      delete copy;
      continue;
    }
    copy->close();
    entity->erase();
  }
}

}  // namespace

bool MakeEntitiesToBlockFunction(const KvResbuf* input, KvResbuf* output) {
  KvCallerIds live;
  QyDbDatabase* database = live.database();
  const std::vector<QyDbObjectId> ids = CallerIds(input, live);
  QyDbExtents box;
  if (database == nullptr || ids.empty() || !JointExtents(ids, box)) return false;
  const QyGePoint3d low = box.minPoint(), high = box.maxPoint();
  const QyGePoint3d base((low.x + high.x) / 2, (low.y + high.y) / 2, 0);
  const QyDbObjectId blockId = NewBlock(database, base);
  if (blockId.isNull()) return false;
  MoveInto(blockId, ids);
  auto* reference = new QyDbBlockReference(base, blockId);
  if (KplDbgUtils::addToCurrentSpace(reference, database) != Qycore::eOk) {
    delete reference;
    return false;
  }
  if (output != nullptr) output->AddObjectId(reference->objectId().asOldId());
  reference->close();
  return true;
}

}  // namespace sampleapp
