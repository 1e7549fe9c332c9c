#include "drawcore/commands/KvDrawTransformMirror.h"

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/dimension/QyDbDimension.h"
#include "cadapi/dimension/QyDbOrdinateDimension.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/commands/KvDrawCommandSteps.h"
#include "drawcore/commands/KvDrawTransformPreview.h"
#include "drawcore/prompt/KplDbgUiPrKeyWordDef.h"
#include "kernel/desktop/KvLanguage.h"

namespace {

constexpr short kPointArgument = 1010;

bool IsPoint(const resbuf* item) { return item != nullptr && item->restype == kPointArgument; }

QyGePoint3d PointOf(const resbuf& item) {
  return QyGePoint3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
}

// A new block of the database holding copies of the block's entities; null when either block
// does not open or the table refuses the new one.
QyDbObjectId CopyOfBlock(const QyDbObjectId& blockId, QyDbDatabase& database) {
  QyDbObjectPointer<QyDbBlockTableRecord> source(blockId, QyDb::kForRead);
  if (source.object() == nullptr) return QyDbObjectId();
  QyDbSymbolTable* table = nullptr;
  if (database.getBlockTable(table, QyDb::kForWrite) != Qycore::eOk || table == nullptr)
    return QyDbObjectId();
  auto* block = new QyDbBlockTableRecord();
  QyDbObjectId id;
  const Qycore::ErrorStatus added = table->add(id, block);
  table->close();
  if (added != Qycore::eOk) {
    delete block;
    return QyDbObjectId();
  }
  QyDbBlockTableRecordIterator* walk = nullptr;
  source->newIterator(walk, true, true);
  for (; walk != nullptr && !walk->done(); walk->step(true, true)) {
    QyDbObjectId member;
    if (walk->getEntityId(member) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbEntity> entity(member, QyDb::kForRead);
    if (entity.object() == nullptr) continue;
    QyDbEntity* copy = KvDrawTransform::CopyEntity(*entity.object());
    if (copy == nullptr) continue;
    if (block->appendAcDbEntity(copy) == Qycore::eOk)
      copy->close();
    else
      delete copy;
  }
  delete walk;
  block->close();
  return id;
}

// Gives the copied dimension a block of its own. A dimension whose block the builder makes is
// built again; the block of an ordinate dimension, which only the drawing gives, is copied.
void OwnBlock(QyDbDimension& copy, const QyDbDimension& source) {
  if (QyDbOrdinateDimension::cast(&copy) == nullptr) {
    copy.recomputeDimBlock(true);
    return;
  }
  QyDbDatabase* database = copy.database();
  if (database == nullptr) return;
  const QyDbObjectId block = CopyOfBlock(source.dimBlockId(), *database);
  if (!block.isNull()) copy.setDimBlockId(block);
}

}  // namespace

bool KvDrawTransform::MirrorLineOf(const resbuf* arguments, QyGePoint3d& first,
                                   QyGePoint3d& second) {
  if (!IsPoint(arguments) || !IsPoint(arguments->rbnext)) return false;
  first = PointOf(*arguments);
  second = PointOf(*arguments->rbnext);
  return true;
}

void KvDrawTransform::AddMirroredCopy(const QyDbObjectId& id, const QyGePoint3d& first,
                                      const QyGePoint3d& second) {
  QyDbObjectPointer<QyDbEntity> source(id, QyDb::kForRead);
  if (source.object() == nullptr) return;
  QyDbEntity* copy = CopyEntity(*source.object());
  if (copy == nullptr) return;
  auto* dimension = QyDbDimension::cast(copy);
  const auto* sourceDimension = QyDbDimension::cast(source.object());
  if (dimension != nullptr && sourceDimension != nullptr &&
      QyDbOrdinateDimension::cast(copy) != nullptr)
    dimension->setDimBlockId(sourceDimension->dimBlockId());
  if (auto* reference = QyDbBlockReference::cast(copy))
    reference->copyAttribute(QyDbBlockReference::cast(source.object()));
  if (KplDbgUtils::addToCurrentSpace(copy, KvDrawCommand::WorkingDatabase()) != Qycore::eOk) {
    delete copy;
    return;
  }
  copy->Mirror(second, first);
  if (dimension != nullptr && sourceDimension != nullptr) OwnBlock(*dimension, *sourceDimension);
  copy->close();
}

void KvDrawTransform::MirrorEntities(const QyArray<QyDbObjectId>& ids, const QyGePoint3d& first,
                                     const QyGePoint3d& second) {
  KplDbgUiPrKeyWordDef question(
      Kv::GetLanguageString("ID_ARX_MIRRORDEL", L"要删除源对象吗？[是(Y)/否(N)]"), _T("Y N"),
      _T("N"), nullptr);
  if (question.go() != KplDbgUiPrBase::kValue) return;
  const bool keep = question.isKeyWordPicked(_T("N"));
  if (question.isKeyWordPicked(_T("Y")) || !keep) {
    for (int32_t i = 0; i < ids.length(); ++i) {
      QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForWrite);
      if (entity.object() != nullptr) entity->Mirror(second, first);
    }
  }
  if (!keep) return;
  for (int32_t i = 0; i < ids.length(); ++i) AddMirroredCopy(ids[i], first, second);
}
