#include "dwgbridge/creators/CreatorOdDbArc.h"

#include <memory>

#include "cadapi/entities/QyDbArc.h"
#include "dwgbridge/sdk/OdDbArc.h"
#include "dwgbridge/values/KvGeConvert.h"

QyDbEntity* CreatorOdDbArc::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDbArcPtr arc = OdDbEntityPtr(entity);
  auto qy =
      std::make_unique<QyDbArc>(KvGe::ToQyWorld(arc->center(), arc->normal()), QyGeVector3d::kZAxis,
                                arc->radius(), arc->startAngle(), arc->endAngle());
  qy->setNormal(KvGe::ToQy(arc->normal()));
  qy->setThickness(arc->thickness());
  ReadEntityDataOd2Kv(qy.get(), arc.get(), block, false, false);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorOdDbArc::GetOdEntity(QyDbEntity* entity,
                                                   OdDbBlockTableRecord* block) {
  auto* qy = QyDbArc::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(KvGe::ToOdObject(qy->center(), qy->normal()));
  arc->setRadius(qy->radius());
  arc->setStartAngle(qy->startAngle());
  arc->setEndAngle(qy->endAngle());
  arc->setNormal(KvGe::ToOd(qy->normal()));
  arc->setThickness(qy->thickness());
  ReadEntityDataKv2Od(qy, arc.get(), block, true, true);
  return arc;
}
