#include "dwgbridge/CreatorOdDbSolid.h"

#include <memory>

#include "cadapi/entities/QyDbSolid.h"
#include "dwgbridge/KvGeConvert.h"

QyDbEntity* CreatorOdDbSolid::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdSmartPtr<OdDbSolid> od = OdDbEntityPtr(entity);
  OdGePoint3d corners[4];
  for (int i = 0; i < 4; ++i) od->getPointAt(i, corners[i]);
  auto qy = std::make_unique<QyDbSolid>(KvGe::ToQy(corners[0]), KvGe::ToQy(corners[1]),
                                        KvGe::ToQy(corners[2]), KvGe::ToQy(corners[3]));
  qy->setNormal(KvGe::ToQy(od->normal()));
  qy->setThickness(od->thickness());
  ReadEntityDataOd2Kv(qy.get(), od.get(), block, false, false);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorOdDbSolid::GetOdEntity(QyDbEntity* entity,
                                                     OdDbBlockTableRecord* block) {
  auto* qy = QyDbSolid::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdSmartPtr<OdDbSolid> od = OdDbSolid::createObject();
  for (uint16_t i = 0; i < 4; ++i) {
    QyGePoint3d corner;
    qy->getPointAt(i, corner);
    od->setPointAt(i, KvGe::ToOd(corner));
  }
  od->setNormal(KvGe::ToOd(qy->normal()));
  od->setThickness(qy->thickness());
  ReadEntityDataKv2Od(qy, od.get(), block, true, true);
  return od;
}
