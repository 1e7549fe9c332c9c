/*
 * Turns tagged block references into plug-in entities and back. Writing explodes the entity, lets
 * the registry's creators write the pieces into a new block record, places a reference to it and
 * records the entity's own data in a filer. Reading finds the class by name, creates an entity and
 * collects its data from the extended data. In both directions the filer goes to the converter's
 * lastReplaceId store under an object id, so the id has to exist by then. The creators are shared,
 * so their m_bAppended flag is reset before each piece.
 */
#include "dwgbridge/creators/CreatorKvCustomEntity.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/dimension/QyDbDimension.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/QyRxClass.h"
#include "dwgbridge/converter/KvEntityData.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/converter/KvOptLastReplaceId.h"
#include "dwgbridge/creators/CEntityCreators.h"
#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbDimension.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "dwgbridge/values/KvOdText.h"
#include "dwgbridge/values/KvResBufConvert.h"
#include "platform/win/Debug.h"

namespace {

const char* const kDisabledClass = "KvDrawXCustomEntity";

// A dimension among the pieces keeps its graphics in a block of no drawing (its own private
// one): they are written to a geometry block of the file, which a reader of the file needs to
// show the dimension. The block keeps the dimension's placement.
void WriteGeometryBlock(QyDbDimension& dimension, OdDbDimension* written, OdDbBlockTable* table,
                        CEntityCreators* registry) {
  // The block is recomputed first so that there is something to walk. When that or the opening
  // fails, the written dimension simply keeps its null block id.
  if (registry == nullptr || dimension.recomputeDimBlock(true) != Qycore::eOk) return;
  QyDbObjectPointer<QyDbBlockTableRecord> source(dimension.dimBlockId(), QyDb::kForRead);
  QyDbBlockTableRecordIterator* walk = nullptr;
  if (source.openStatus() != Qycore::eOk || source->newIterator(walk) != Qycore::eOk) return;
  const std::unique_ptr<QyDbBlockTableRecordIterator> owned(walk);
  // Takes the first free number: with *D1 and *D2 in the table, n stops at 3 and the block becomes
  // *D3.
  int n = 1;
  while (table->has(OdString("*D" + std::to_string(n)))) ++n;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString("*D" + std::to_string(n)));
  block->setBlockFlags(1);
  table->add(block.get());
  for (; !walk->done(); walk->step()) {
    QyDbObjectId id;
    if (walk->getEntityId(id) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbEntity> part(id, QyDb::kForRead);
    // Pieces of plug-in classes are passed over, as are parts that cannot be opened; the rest of
    // the block is still written.
    if (part.openStatus() != Qycore::eOk || !part->isA()->IsSystemEntity()) continue;
    EntityCreator* creator = registry->creatorFor(part.object());
    if (creator == nullptr) continue;
    // A creator serves many entities, so its flag may still be true from an earlier one. After the
    // call, a flag that is still false means the piece has to be appended here.
    creator->m_bAppended = false;
    OdSmartPtr<OdDbEntity> piece = creator->GetOdEntity(part.object(), block.get());
    if (!piece.isNull() && !creator->m_bAppended) block->appendOdDbEntity(piece.get());
  }
  written->setDimBlockId(block->objectId());
}

// The items after the application's name, converted; null when there are none.
resbuf* ItemsOf(const OdResBufPtr& group, QyDbDatabase* target) {
  // The first item is the application's name and is skipped. The converted list belongs to the
  // caller, who must release it or hand it on.
  if (group.isNull() || group->next().isNull()) return nullptr;
  return OdResBuf2QyResBuf(group->next().get(), target);
}

// Joins items to the end of the list, which owns them from then on. An empty head simply becomes
// the new list, and null items change nothing.
void Append(resbuf*& head, resbuf* items) {
  if (items == nullptr) return;
  if (head == nullptr) {
    head = items;
    return;
  }
  resbuf* tail = head;
  while (tail->rbnext != nullptr) tail = tail->rbnext;
  tail->rbnext = items;
}

}  // namespace

QyDbEntity* CreatorKvCustomEntity::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  if (entity == nullptr || block == nullptr || !entity->isKindOf(OdDbBlockReference::desc()))
    return nullptr;
  auto* reference = static_cast<OdDbBlockReference*>(entity);
  OdResBufPtr data, name;
  // The kit may throw while reading extended data. Returning null then lets the reference be read
  // as an ordinary block reference.
  try {
    data = reference->xData(KvEntityData::kCustomDataApp);
    name = reference->xData(KvEntityData::kCustomClassApp);
  } catch (const OdError&) {
    WinDebugWrite("Error pOd->xData()");
    return nullptr;
  }
  // The class name is the second item, after the application's name, and must be a string, which
  // is group code 1000 in extended data.
  if (data.isNull() || name.isNull() || name->next().isNull() || name->next()->restype() != 1000)
    return nullptr;
  const CString className = KvOdText::ToCString(name->next()->getString());
  QyRxClass* cls = Kv::ClassDictionaryAt(className);
  if (cls == nullptr) return nullptr;
  // The class can be switched off by an option; its name is compared without regard to case.
  if (Kv::isDisableKvDrawXCustomEntity() &&
      className.CompareNoCase(KvOdText::ToCString(OdString(kDisabledClass))) == 0)
    return nullptr;
  QyDbDatabase* target = m_pConverter->qyDatabase();
  // The data is looked at before anything is made: a reference whose data holds nothing is an
  // ordinary one, and no entity of the class may be left in the drawing for it.
  resbuf* list = ItemsOf(data, target);
  if (list == nullptr) return nullptr;
  QyRxObject* made = cls->create();
  QyDbEntity* custom = QyDbEntity::cast(made);
  if (custom == nullptr) {
    // The registered class made something that is not an entity. Neither the object nor the
    // converted list has another owner yet, so both are released here.
    delete made;
    Kv::qyutRelRb(list);
    return nullptr;
  }
  // Longer data runs on under the same application name with 1, 2, 3 and so on added. The parts
  // are joined in that order and the first absent number ends the search: with 1, 2 and 4 present,
  // 4 is not read. An error also ends it, keeping the parts collected so far.
  for (int n = 1;; ++n) {
    OdResBufPtr more;
    try {
      more =
          reference->xData((std::string(KvEntityData::kCustomDataApp) + std::to_string(n)).c_str());
    } catch (const OdError&) {
      break;
    }
    if (more.isNull()) break;
    Append(list, ItemsOf(more, target));
  }
  custom->setNormal(KvGe::ToQy(reference->normal()));
  ReadEntityDataOd2Kv(custom, reference, block, false, false);
  auto filer = std::make_unique<KvDrawCustomEntityFiler>();
  filer->SetData(list);
  // The data is stored under the entity's id together with the reference's block, not loaded into
  // the entity here. The id is therefore taken only after the common read step.
  m_pConverter->lastReplaceId()->AddCustomEntityOd2Qy(
      custom->objectId(), std::move(filer),
      m_pConverter->findBlockOd2Qy(reference->blockTableRecord()));
  return custom;
}

OdSmartPtr<OdDbEntity> CreatorKvCustomEntity::GetOdEntity(QyDbEntity* entity,
                                                          OdDbBlockTableRecord* block) {
  if (entity == nullptr || block == nullptr || entity->isA()->IsSystemEntity())
    return OdSmartPtr<OdDbEntity>();
  QyArray<void*> pieces;
  if (entity->explode(pieces) != Qycore::eOk || pieces.length() == 0) {
    // Pieces handed out by a failed explode still belong to this method, so they are deleted
    // before it gives up.
    for (int i = 0; i < pieces.length(); ++i) delete static_cast<QyDbEntity*>(pieces[i]);
    return OdSmartPtr<OdDbEntity>();
  }
  OdDbDatabase* odDb = m_pConverter->odDatabase();
  OdDbBlockTablePtr table = odDb->getBlockTableId().safeOpenObject(true);
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
  record->setName(OdString("*U"));
  // The record joins the table before it is filled, since the reference and the pieces' creators
  // work with a record of the drawing.
  table->add(record.get());
  CEntityCreators* registry = m_pRegistry != nullptr ? m_pRegistry->m_pRegistry : nullptr;
  bool haveExtents = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (int i = 0; i < pieces.length(); ++i) {
    // Takes ownership of the piece, so that it is freed at the end of its turn, also when one of
    // the checks below skips it.
    std::unique_ptr<QyDbEntity> piece(static_cast<QyDbEntity*>(pieces[i]));
    if (!piece) continue;
    QyDbExtents extents;
    // Extents are gathered before the checks below, so a piece that is not written still counts
    // towards the centre. Pieces without extents do not.
    if (piece->getGeomExtents(extents) == Qycore::eOk) {
      const QyGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
      if (!haveExtents) {
        minX = lo.x, minY = lo.y, maxX = hi.x, maxY = hi.y;
        haveExtents = true;
      } else {
        minX = std::min(minX, lo.x), minY = std::min(minY, lo.y);
        maxX = std::max(maxX, hi.x), maxY = std::max(maxY, hi.y);
      }
    }
    if (!piece->isA()->IsSystemEntity() || registry == nullptr) continue;
    EntityCreator* creator = registry->creatorFor(piece.get());
    if (creator == nullptr) continue;
    creator->m_bAppended = false;
    OdSmartPtr<OdDbEntity> written = creator->GetOdEntity(piece.get(), record.get());
    if (!written.isNull() && !creator->m_bAppended) record->appendOdDbEntity(written.get());
    auto* dimension = QyDbDimension::cast(piece.get());
    auto* odDimension = OdDbDimension::cast(written.get());
    // A null id here means that the converter's block map had no entry for the dimension's private
    // block, so its graphics are written separately.
    if (dimension != nullptr && odDimension != nullptr && odDimension->dimBlockId().isNull())
      WriteGeometryBlock(*dimension, odDimension, table.get(), registry);
  }
  OdGePoint3d origin;
  if (haveExtents) {
    // Extents from (0, 0) to (10, 4) give the origin (5, 2, 0). The reference is placed at the
    // same point with scale 1 and no rotation, so the shift by the origin and the shift by the
    // position cancel out. Without extents both stay at the default point.
    origin = OdGePoint3d((minX + maxX) / 2, (minY + maxY) / 2, 0);
    record->setOrigin(origin);
  }
  OdSmartPtr<OdDbBlockReference> reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(record->objectId());
  reference->setPosition(origin);
  reference->setScaleFactors(OdGeScale3d(1, 1, 1));
  reference->setRotation(0.0);
  reference->setNormal(KvGe::ToOd(entity->normal()));
  // This is the creator's own flag, reset so that the test after the common write step speaks of
  // this reference alone.
  m_bAppended = false;
  ReadEntityDataKv2Od(entity, reference.get(), block, true, true);
  if (!m_bAppended) {
    m_pConverter->addOdObjectKeepHandle(entity, reference.get());
    block->appendOdDbEntity(reference.get());
    m_bAppended = true;
  }
  auto filer = std::make_unique<KvDrawCustomEntityFiler>();
  // The entity writes its own data into the filer, which is stored under the reference's id with
  // the class name. This has to follow the append, which gives the reference its id.
  entity->dwgOut(filer.get());
  m_pConverter->lastReplaceId()->AddCustomEntityQy2Od(reference->objectId(), std::move(filer),
                                                      entity->isA()->name());
  return OdSmartPtr<OdDbEntity>(reference.get());
}
