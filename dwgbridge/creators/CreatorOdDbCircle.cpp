/*
 * Copies a circle's own fields between the kit and the CAD API, then lets the base class carry
 * over the data that entities share. The centre is converted together with the normal in both
 * directions, unlike the plain values around it.
 */
#include "dwgbridge/creators/CreatorOdDbCircle.h"

#include <memory>

#include "cadapi/entities/QyDbCircle.h"
#include "dwgbridge/sdk/OdDbCircle.h"
#include "dwgbridge/values/KvGeConvert.h"

QyDbEntity* CreatorOdDbCircle::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDbCirclePtr circle = OdDbEntityPtr(entity);
  // The z axis serves only for construction; setNormal puts the circle's own normal in its place.
  auto qy = std::make_unique<QyDbCircle>(KvGe::ToQyWorld(circle->center(), circle->normal()),
                                         QyGeVector3d::kZAxis, circle->radius());
  qy->setNormal(KvGe::ToQy(circle->normal()));
  qy->setThickness(circle->thickness());
  ReadEntityDataOd2Kv(qy.get(), circle.get(), block, false, false);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorOdDbCircle::GetOdEntity(QyDbEntity* entity,
                                                      OdDbBlockTableRecord* block) {
  auto* qy = QyDbCircle::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdDbCirclePtr circle = OdDbCircle::createObject();
  // Counterpart of ToQyWorld above: both need the circle's own normal, or a tilted circle would
  // come back displaced.
  circle->setCenter(KvGe::ToOdObject(qy->center(), qy->normal()));
  circle->setRadius(qy->radius());
  circle->setNormal(KvGe::ToOd(qy->normal()));
  circle->setThickness(qy->thickness());
  ReadEntityDataKv2Od(qy, circle.get(), block, true, true);
  return circle;
}
