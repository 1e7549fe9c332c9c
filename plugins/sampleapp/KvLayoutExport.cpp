#include "plugins/sampleapp/KvLayoutExport.h"

#include <memory>

#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/global/KvCurrentSpace.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "plugins/sampleapp/KvScratchDrawing.h"
#include "plugins/sampleapp/KvWorkingDatabase.h"

namespace sampleapp {
namespace {

bool OnPaperLayout(QyDbDatabase* database) {
  QyDbObjectPointer<QyDbLayout> layout(database->currentLayoutId(), QyDb::kForRead);
  return layout.openStatus() == Qycore::eOk && !layout->IsModelSpace();
}

QyDbObjectIdArray SpaceEntities(QyDbDatabase* database) {
  QyDbObjectIdArray ids;
  QyDbObjectPointer<QyDbBlockTableRecord> space(Kv::CurrentSpaceId(database), QyDb::kForRead);
  if (space.openStatus() != Qycore::eOk) return ids;
  QyDbBlockTableRecordIterator* iterator = nullptr;
  if (space->newIterator(iterator, true, true) != Qycore::eOk || iterator == nullptr) return ids;
  for (; !iterator->done(); iterator->step(true, true)) {
    QyDbObjectId id;
    if (iterator->getEntityId(id) == Qycore::eOk) ids.append(id);
  }
  delete iterator;
  return ids;
}

}  // namespace

bool ExportLayoutFunction(const KvResbuf* input, KvResbuf*) {
  CString path;
  QyDbDatabase* database = WorkingDatabase();
  if (input == nullptr || !input->AtString(0, path) || path.IsEmpty() || database == nullptr ||
      !OnPaperLayout(database))
    return false;
  const QyDbObjectIdArray ids = SpaceEntities(database);
  if (ids.length() == 0) return false;
  QyDbDatabase* target = new QyDbDatabase(true, false);
  std::unique_ptr<QyDbDatabase> owned(target);
  if (database->wblock(target, ids, QyGePoint3d::kOrigin, nullptr, false) != Qycore::eOk)
    return false;
  return SaveDrawing(target, path);
}

bool InsertTkFunction(const KvResbuf* input, KvResbuf*) {
  CString name, path;
  QyDbDatabase* database = WorkingDatabase();
  if (input == nullptr || !input->AtString(0, name) || name.IsEmpty() ||
      !input->AtString(1, path) || path.IsEmpty() || database == nullptr)
    return false;
  const QyDbObjectId block = KplDbgUtils::addBlockRecord(path.GetString(), name.GetString(),
                                                         database, nullptr, Qycore::kReadAll);
  if (block.isNull()) return false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  if (!Kv::GetQyDbDatabaseBound(database, minX, minY, maxX, maxY, Kv::CurrentSpaceId(database)))
    return false;
  auto* reference =
      new QyDbBlockReference(QyGePoint3d((minX + maxX) / 2, (minY + maxY) / 2 + 10, 0), block);
  if (KplDbgUtils::addToCurrentSpaceAndClose(reference, database) != Qycore::eOk) {
    delete reference;
    return false;
  }
  return true;
}

}  // namespace sampleapp
