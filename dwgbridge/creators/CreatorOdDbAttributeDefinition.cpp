#include "dwgbridge/creators/CreatorOdDbAttributeDefinition.h"

#include "cadapi/text/QyDbAttributeDefinition.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CreatorText.h"
#include "dwgbridge/sdk/OdDbAttributeDefinition.h"
#include "dwgbridge/values/KvOdText.h"

QyDbEntity* CreatorOdDbAttributeDefinition::GetKvEntity(OdDbEntity* entity,
                                                        QyDbBlockTableRecord* block) {
  OdSmartPtr<OdDbAttributeDefinition> od = OdDbEntityPtr(entity);
  auto* qy = new QyDbAttributeDefinition();
  CreatorText::ReadTextDataOd2Kv(qy, od.get(), m_pConverter);
  qy->setTag(CreatorText::TextOd2Kv(od->tag()));
#ifndef KV_SERVER_FAMILY
  qy->setPrompt(CreatorText::TextOd2Kv(od->prompt()));
#endif
  qy->setFieldLength(static_cast<uint16_t>(od->fieldLength()));
  qy->setInvisible(od->isInvisible());
  qy->setConstant(od->isConstant());
  qy->setVerifiable(od->isVerifiable());
  qy->setPreset(od->isPreset());
  qy->setNormal(QyGeVector3d(od->normal().x, od->normal().y, od->normal().z));
  qy->setThickness(od->thickness());
  ReadEntityDataOd2Kv(qy, od.get(), block, false, false);
  return qy;
}

OdSmartPtr<OdDbEntity> CreatorOdDbAttributeDefinition::GetOdEntity(QyDbEntity* entity,
                                                                   OdDbBlockTableRecord* block) {
  auto* qy = QyDbAttributeDefinition::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdSmartPtr<OdDbAttributeDefinition> od = OdDbAttributeDefinition::createObject();
  CreatorText::ReadTextDataKv2Od(qy, od.get(), m_pConverter);
  od->setTag(KvOdText::FromCString(qy->tagConst()));
#ifndef KV_SERVER_FAMILY
  od->setPrompt(KvOdText::FromCString(qy->promptConst()));
#endif
  od->setFieldLength(static_cast<int16_t>(qy->fieldLength()));
  od->setInvisible(qy->isInvisible());
  od->setConstant(qy->isConstant());
  od->setVerifiable(qy->isVerifiable());
  od->setPreset(qy->isPreset());
  const QyGeVector3d normal = qy->normal();
  od->setNormal(OdGeVector3d(normal.x, normal.y, normal.z));
  od->setThickness(qy->thickness());
  ReadEntityDataKv2Od(qy, od.get(), block, true, true);
  return od;
}
