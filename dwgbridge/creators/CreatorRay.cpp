#include "dwgbridge/creators/CreatorRay.h"

#include <memory>

#include "cadapi/entities/QyDbXline.h"
#include "dwgbridge/sdk/OdDbRay.h"
#include "dwgbridge/values/KvGeConvert.h"

QyDbEntity* CreatorRay::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDbRayPtr ray = OdDbEntityPtr(entity);
  auto qy = std::make_unique<QyDbRay>();
  qy->setBasePoint(KvGe::ToQy(ray->basePoint()));
  qy->setUnitDir(KvGe::ToQy(ray->unitDir()));
  ReadEntityDataOd2Kv(qy.get(), ray.get(), block, false, false);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorRay::GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) {
  auto* qy = QyDbRay::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdDbRayPtr ray = OdDbRay::createObject();
  ray->setBasePoint(KvGe::ToOd(qy->basePoint()));
  ray->setUnitDir(KvGe::ToOd(qy->unitDir()));
  ReadEntityDataKv2Od(qy, ray.get(), block, true, true);
  return ray;
}
