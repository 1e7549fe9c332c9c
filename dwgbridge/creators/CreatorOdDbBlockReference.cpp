#include "dwgbridge/creators/CreatorOdDbBlockReference.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "dwgbridge/converter/CSetObjectHandle.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "dwgbridge/creators/CreatorText.h"
#include "dwgbridge/creators/KvOptBlockTableRecordEntity.h"
#include "dwgbridge/sdk/OdDbAttribute.h"
#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbMInsertBlock.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/win/Debug.h"

namespace {

QyGeVector3d ToQy(const OdGeVector3d& v) { return QyGeVector3d(v.x, v.y, v.z); }
OdGeVector3d ToOd(const QyGeVector3d& v) { return OdGeVector3d(v.x, v.y, v.z); }

// The QyDb record of a kit block: by name in the block table, else through the block map.
QyDbObjectId FindBlock(KvOptDatabase* converter, const OdDbBlockTableRecord* record) {
  const CString name = KvOdText::ToCString(record->getName());
  QyDbObjectId id;
  if (QyDbSymbolTable* table = converter->openBlockTable()) {
    if (table->getAt(name, id) == Qycore::eOk && !id.isNull()) return id;
  } else if (QyDbDatabase* database = converter->qyDatabase()) {
    QyDbSymbolTable* opened = nullptr;
    if (database->getBlockTable(opened, QyDb::kForRead) == Qycore::eOk && opened != nullptr) {
      const bool found = opened->getAt(name, id) == Qycore::eOk && !id.isNull();
      opened->close();
      if (found) return id;
    }
  }
  return converter->findBlockOd2Qy(record->objectId());
}

void SetScale(OdDbBlockReference* od, const OdGeScale3d& scale) {
  try {
    od->setScaleFactors(scale);
  } catch (const OdError& error) {
    WinDebugWrite(std::string("setScaleFactors error: ") + error.description() + " \n");
    throw;
  }
}

}  // namespace

OdGeScale3d CreatorOdDbBlockReference::ScaleKv2Od(const QyGeScale3d& scale) {
  auto factor = [](double f) { return KvT::IsZero(f, KvBase::kDblEpsilon) ? 1.0 : f; };
  return OdGeScale3d(factor(scale.sx), factor(scale.sy), factor(scale.sz));
}

QyDbEntity* CreatorOdDbBlockReference::GetKvEntity(OdDbEntity* entity,
                                                   QyDbBlockTableRecord* block) {
  OdSmartPtr<OdDbBlockReference> od = OdDbEntityPtr(entity);
  const OdDbObjectId recordId = od->blockTableRecord();
  if (recordId.isNull() || !recordId.isValid()) return nullptr;
  OdDbBlockTableRecordPtr record;
  try {
    record = recordId.safeOpenObject();
  } catch (const OdError&) {
    OutputDebugString(
        _T("Error CreatorOdDbBlockReference pOd->blockTableRecord().safeOpenObject()"));
    return nullptr;
  }
  const QyDbObjectId qyRecord = FindBlock(m_pConverter, record.get());
  if (qyRecord.isNull()) return nullptr;
  m_pConverter->addBlockInUse(qyRecord);
  if (KvOptBlockTableRecordEntity* walker = m_pConverter->entityWalker())
    walker->assistant()->blockRecordReferenced(qyRecord);

  auto* qy = new QyDbBlockReference();
  qy->setPosition(KvGe::ToQyWorld(od->position(), od->normal()));
  qy->setRotation(od->rotation());
  const OdGeScale3d scale = od->scaleFactors();
  qy->setScaleFactors(QyGeScale3d(scale.sx, scale.sy, scale.sz));
  qy->setBlockTableRecord(qyRecord);
  qy->setNormal(ToQy(od->normal()));
  if (const OdDbMInsertBlock* grid = OdDbMInsertBlock::cast(od.get()))
    qy->setGrid(std::max<int>(grid->columns(), 1), std::max<int>(grid->rows(), 1),
                grid->columnSpacing(), grid->rowSpacing());
  ReadEntityDataOd2Kv(qy, od.get(), block, true, false);
  // A reference that is not in a block (a piece of an exploded entity) carries no attributes.
  if (!m_bAppended) return qy;

  for (OdDbObjectIteratorPtr it = od->attributeIterator(); !it->done(); it->step()) {
    OdDbObjectPtr object = it->objectId().openObject();
    OdDbAttribute* odAttribute = OdDbAttribute::cast(object.get());
    if (odAttribute == nullptr) continue;
    auto* attribute = new QyDbAttribute();
    CreatorText::ReadTextDataOd2Kv(attribute, odAttribute, m_pConverter);
    attribute->setTag(CreatorText::TextOd2Kv(odAttribute->tag()));
    attribute->setFieldLength(static_cast<uint16_t>(odAttribute->fieldLength()));
    attribute->setInvisible(odAttribute->isInvisible());
    // The attribute lies in its own plane, as a text does.
    attribute->setNormal(ToQy(odAttribute->normal()));
    attribute->setThickness(odAttribute->thickness());
    ReadEntityDataOd2Kv(attribute, odAttribute, nullptr, false, false);
    Qycore::ErrorStatus status;
    if (m_pConverter->keepHandles()) {
      CSetObjectHandle keeper(attribute, odAttribute->handle(), m_pConverter->qyDatabase(),
                              m_pConverter);
      status = qy->appendAttribute(attribute);
    } else {
      status = qy->appendAttribute(attribute);
    }
    if (status != Qycore::eOk) {
      delete attribute;
      continue;
    }
    attribute->close();
  }
  return qy;
}

OdSmartPtr<OdDbEntity> CreatorOdDbBlockReference::GetOdEntity(QyDbEntity* entity,
                                                              OdDbBlockTableRecord* block) {
  auto* qy = QyDbBlockReference::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  const OdDbObjectId record = m_pConverter->findBlockQy2Od(qy->blockTableRecord());
  if (record.isNull()) return OdSmartPtr<OdDbEntity>();
  // A reference repeated in rows and columns is written as the kit's grid of references.
  OdSmartPtr<OdDbBlockReference> od;
  if (qy->columnCount() > 1 || qy->rowCount() > 1) {
    OdSmartPtr<OdDbMInsertBlock> grid = OdDbMInsertBlock::createObject();
    grid->setColumns(static_cast<int16_t>(std::min(qy->columnCount(), 32767)));
    grid->setRows(static_cast<int16_t>(std::min(qy->rowCount(), 32767)));
    grid->setColumnSpacing(qy->columnSpacing());
    grid->setRowSpacing(qy->rowSpacing());
    od = grid;
  } else {
    od = OdDbBlockReference::createObject();
  }
  od->setBlockTableRecord(record);

  OdGeScale3d scale = ScaleKv2Od(qy->scaleFactors());
  try {
    SetScale(od.get(), scale);
  } catch (const OdError&) {
    // Mirrored or otherwise odd factors: try them positive and uniform in Z.
    scale.sx = std::fabs(scale.sx);
    scale.sy = std::fabs(scale.sy);
    if (!KvT::IsEqual(scale.sz, scale.sx, KvBase::kDblEpsilon)) scale.sz = scale.sx;
    try {
      SetScale(od.get(), scale);
    } catch (const OdError&) {
    }
  }
  od->setRotation(qy->rotation());
  od->setNormal(ToOd(qy->normal()));
  ReadEntityDataKv2Od(qy, od.get(), block, true, true);
  od->setPosition(KvGe::ToOdObject(qy->position(), qy->normal()));

  OdDbDatabase* odDb = m_pConverter->odDatabase();
  for (const QyDbObjectId& id : qy->attributeIds()) {
    QyDbObject* opened = nullptr;
    if (Kv::qydbOpenQyDbObject(opened, id, QyDb::kForRead) != Qycore::eOk || opened == nullptr)
      continue;
    auto* attribute = QyDbAttribute::cast(opened);
    if (attribute == nullptr) {
      opened->close();
      continue;
    }
    OdSmartPtr<OdDbAttribute> odAttribute = OdDbAttribute::createObject();
    odAttribute->setDatabaseDefaults(odDb);
    od->appendAttribute(odAttribute.get());
    try {
      // The text data first: it starts from the database's defaults, which would undo the
      // colour, layer and linetype of the common step.
      CreatorText::ReadTextDataKv2Od(attribute, odAttribute.get(), m_pConverter);
      ReadEntityDataKv2Od(attribute, odAttribute.get(), nullptr, true, true);
    } catch (const OdError&) {
      OutputDebugStringA("CreatorText::ReadTextDataKv2Od error");
    }
    odAttribute->setTag(KvOdText::FromCString(attribute->tagConst()));
    odAttribute->setFieldLength(static_cast<int16_t>(attribute->fieldLength()));
    odAttribute->setInvisible(attribute->isInvisible());
    odAttribute->setNormal(ToOd(attribute->normal()));
    odAttribute->setThickness(attribute->thickness());
    attribute->close();
  }
  return od;
}
