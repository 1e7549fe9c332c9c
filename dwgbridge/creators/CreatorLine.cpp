#include "dwgbridge/creators/CreatorLine.h"

#include <memory>

#include "cadapi/entities/QyDbLine.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/values/KvGeConvert.h"

QyDbEntity* CreatorLine::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDbLinePtr line = OdDbEntityPtr(entity);
  auto qy =
      std::make_unique<QyDbLine>(KvGe::ToQy(line->startPoint()), KvGe::ToQy(line->endPoint()));
  qy->setNormal(KvGe::ToQy(line->normal()));
  qy->setThickness(line->thickness());
  ReadEntityDataOd2Kv(qy.get(), line.get(), block, false, false);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorLine::GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) {
  auto* qy = QyDbLine::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(KvGe::ToOd(qy->startPoint()));
  line->setEndPoint(KvGe::ToOd(qy->endPoint()));
  line->setNormal(KvGe::ToOd(qy->normal()));
  line->setThickness(qy->thickness());
  ReadEntityDataKv2Od(qy, line.get(), block, true, true);
  return line;
}
