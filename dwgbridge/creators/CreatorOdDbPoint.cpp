#include "dwgbridge/creators/CreatorOdDbPoint.h"

#include <memory>

#include "cadapi/entities/QyDbPoint.h"
#include "dwgbridge/sdk/OdDbPoint.h"
#include "dwgbridge/values/KvGeConvert.h"

QyDbEntity* CreatorOdDbPoint::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDbPointPtr point = OdDbEntityPtr(entity);
  auto qy = std::make_unique<QyDbPoint>(KvGe::ToQy(point->position()));
  qy->setEcsRotation(point->ecsRotation());
  qy->setNormal(KvGe::ToQy(point->normal()));
  qy->setThickness(point->thickness());
  ReadEntityDataOd2Kv(qy.get(), point.get(), block, false, false);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorOdDbPoint::GetOdEntity(QyDbEntity* entity,
                                                     OdDbBlockTableRecord* block) {
  auto* qy = QyDbPoint::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdDbPointPtr point = OdDbPoint::createObject();
  point->setPosition(KvGe::ToOd(qy->position()));
  point->setEcsRotation(qy->ecsRotation());
  point->setNormal(KvGe::ToOd(qy->normal()));
  point->setThickness(qy->thickness());
  ReadEntityDataKv2Od(qy, point.get(), block, true, true);
  return point;
}
