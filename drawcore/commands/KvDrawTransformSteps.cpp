/*
 * Holds the steps the transform commands share: selecting editable entities, finding their common
 * centre, and applying a matrix to the sources or to clones of them. ApplyTransform opens the
 * current space once and sends each entity to TransformInPlace or TransformClone. Cloned
 * dimensions then pass through GiveOwnBlock, which uses CopyOfBlock so that source and clone do
 * not share one block.
 */
#include "drawcore/commands/KvDrawTransformSteps.h"

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbIdMapping.h"
#include "cadapi/dimension/QyDbDimension.h"
#include "cadapi/dimension/QyDbOrdinateDimension.h"
#include "cadapi/global/KvCurrentSpace.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/global/KvGlobalSelection.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "drawcore/commands/CCMoveEntitys.h"
#include "drawcore/commands/KvDrawCommandSteps.h"
#include "drawcore/commands/KvDrawEditCommands.h"
#include "drawcore/commands/ReopenBlockReferenceForEdit.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/desktop/KvLanguage.h"

namespace {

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
  // A refused block was not taken by the table, so it is still ours to delete.
  if (added != Qycore::eOk) {
    delete block;
    return QyDbObjectId();
  }
  QyDbBlockTableRecordIterator* walk = nullptr;
  source->newIterator(walk, true, true);
  // Entities that cannot be read or copied are left out, and the new block is returned with the
  // rest.
  for (; walk != nullptr && !walk->done(); walk->step(true, true)) {
    QyDbObjectId member;
    if (walk->getEntityId(member) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbEntity> entity(member, QyDb::kForRead);
    if (entity.object() == nullptr) continue;
    QyDbEntity* copy = KvDrawTransform::CopyEntity(*entity.object());
    if (copy == nullptr) continue;
    // An appended copy belongs to the database and is closed; a refused one is still ours and is
    // deleted.
    if (block->appendAcDbEntity(copy) == Qycore::eOk)
      copy->close();
    else
      delete copy;
  }
  delete walk;
  block->close();
  return id;
}

void TransformEntity(QyDbEntity& entity, const QyGeMatrix3d& matrix, bool recomputeText) {
  TransformEditedEntity(&entity, matrix);
  // Comes after the transform, so the text is recomputed from its new state.
  if (auto* text = QyDbMText::cast(&entity); text != nullptr && recomputeText) text->reCompute();
}

void TransformClone(const QyDbObjectId& id, const QyGeMatrix3d& matrix, bool recomputeText,
                    QyDbBlockTableRecord& space, QyDbIdMapping& mapping) {
  QyDbObjectPointer<QyDbEntity> source(id, QyDb::kForWrite);
  if (source.object() == nullptr) return;
  QyDbObject* clone = nullptr;
  // The mapping is shared by all clones of one run, so references among them can be translated
  // together when it ends.
  if (source->deepClone(&space, clone, mapping, true) != Qycore::eOk || clone == nullptr) return;
  if (QyDbEntity* entity = QyDbEntity::cast(clone)) TransformEntity(*entity, matrix, recomputeText);
  // The clone is in the database by now, which GiveOwnBlock needs.
  if (auto* dimension = QyDbDimension::cast(clone)) KvDrawTransform::GiveOwnBlock(*dimension);
  clone->close();
}

}  // namespace

QyDbEntity* KvDrawTransform::CopyEntity(const QyDbObject& source) {
  // A clone that is no entity is deleted here; otherwise the caller owns the result.
  QyRxObject* made = source.clone();
  if (QyDbEntity* entity = QyDbEntity::cast(made)) return entity;
  delete made;
  return nullptr;
}

bool KvDrawTransform::SelectEditable(const wchar_t* selectPrompt, const wchar_t* nothingText,
                                     QyArray<QyDbObjectId>& editable) {
  Kv::qyutPrintf(L"%s", Kv::GetLanguageString("ID_ARX_selobj", selectPrompt).GetString());
  QyArray<QyDbObjectId> selected;
  // An empty selection ends quietly; the message below is for a selection in which nothing can be
  // edited.
  if (Kv::SSGet(_T("_"), nullptr, nullptr, nullptr, selected) == 0) return false;
  editable = KvDrawEdit::EditableEntities(selected);
  if (!editable.isEmpty()) return true;
  Kv::qyutPrintf(L"%s", Kv::GetLanguageString("ID_ARRAY_TIP", nothingText).GetString());
  return false;
}

bool KvDrawTransform::CentreOfExtents(const QyArray<QyDbObjectId>& ids, QyGePoint3d& centre) {
  QyDbExtents all;
  bool any = false;
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForRead);
    if (entity.object() == nullptr) continue;
    QyDbExtents extents;
    // Entities without extents are left out of the box rather than failing the whole call.
    if (entity->getGeomExtents(extents) != Qycore::eOk) continue;
    if (any) {
      all.addExt(extents);
    } else {
      // The first box is assigned, not added, so the initial state of `all` plays no part. Boxes
      // from (0, 0, 0) to (4, 2, 0) and from (10, 0, 0) to (12, 6, 0) join to (0, 0, 0) to (12, 6,
      // 0), with the centre (6, 3, 0).
      all = extents;
      any = true;
    }
  }
  if (!any) return false;
  const QyGePoint3d low = all.minPoint(), high = all.maxPoint();
  centre = QyGePoint3d((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
  return true;
}

void KvDrawTransform::TransformInPlace(const QyDbObjectId& id, const QyGeMatrix3d& matrix,
                                       const ApplyOptions& options) {
  QyDbObject* object = nullptr;
  if (Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite) != Qycore::eOk || object == nullptr)
    return;
  QyDbEntity* entity = QyDbEntity::cast(object);
  if (entity == nullptr) {
    object->close();
    return;
  }
  // Multiline text skips the reopening whatever the option says. When the reopening returns 0, the
  // entity is neither transformed nor closed here.
  if (QyDbMText::cast(entity) == nullptr && options.reopenAttributes &&
      ReopenBlockReferenceForEdit(entity) == 0)
    return;
  TransformEntity(*entity, matrix, options.recomputeText);
  entity->close();
}

// True means the run took place, not that each entity changed: one that does not open or clone is
// passed over. False comes only before anything was touched, when there is no database or the
// current space does not open.
bool KvDrawTransform::ApplyTransform(const QyArray<QyDbObjectId>& ids, const QyGeMatrix3d& matrix,
                                     const ApplyOptions& options) {
  QyDbDatabase* database = KvDrawCommand::WorkingDatabase();
  if (database == nullptr) return false;
  QyDbObjectPointer<QyDbBlockTableRecord> space(Kv::CurrentSpaceId(database), QyDb::kForWrite);
  if (space.object() == nullptr) return false;
  {
    QyDbIdMapping mapping;
    mapping.setOrigDb(database);
    mapping.setDestDb(database);
    for (int32_t i = 0; i < ids.length(); ++i) {
      if (options.copy)
        TransformClone(ids[i], matrix, options.recomputeText, *space.object(), mapping);
      else
        TransformInPlace(ids[i], matrix, options);
    }
    // The space closes before the mapping ends and translates the clones' references.
    space.close();
  }
  return true;
}

// Works only on a dimension already in a database, because the new block goes into that database's
// table.
void KvDrawTransform::GiveOwnBlock(QyDbDimension& copy) {
  QyDbDatabase* database = copy.database();
  if (database == nullptr) return;
  const bool ordinate = QyDbOrdinateDimension::cast(&copy) != nullptr;
  const QyDbObjectId shared = copy.dimBlockId();
  if (!shared.isNull()) {
    const QyDbObjectId own = CopyOfBlock(shared, *database);
    // Only the drawing gives an ordinate dimension its block: without a copy it keeps drawing
    // the shared one rather than nothing. Any other kind is built afresh.
    if (!own.isNull() || !ordinate) copy.setDimBlockId(own);
  }
  // Runs even when there was no block to copy. A failed copy has set a null block above, so the
  // rebuild does not start from the shared one.
  if (!ordinate) copy.recomputeDimBlock(true);
}
