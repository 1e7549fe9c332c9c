/*
 * Rotated dimensions are copied field by field in both directions, with the base class's shared
 * dimension step before the own fields and its end step, which takes the block, after them.
 */
#include "dwgbridge/creators/CreatorOdDbRotatedDimension.h"

#include <memory>

#include "cadapi/dimension/QyDbRotatedDimension.h"
#include "dwgbridge/values/KvGeConvert.h"

QyDbEntity* CreatorOdDbRotatedDimension::GetKvEntity(OdDbEntity* entity,
                                                     QyDbBlockTableRecord* block) {
  OdSmartPtr<OdDbRotatedDimension> od = OdDbEntityPtr(entity);
  // The smart pointer keeps ownership while kit getters may still throw, and gives it up on
  // return.
  auto qy = std::make_unique<QyDbRotatedDimension>();
  dimensionOd2Qy(od.get(), qy.get());
  qy->setDimLinePoint(KvGe::ToQy(od->dimLinePoint()));
  // Rotation and oblique are handed over as they are, as in GetOdEntity, so both sides must use
  // the same angle unit.
  qy->setRotation(od->rotation());
  qy->setOblique(od->oblique());
  qy->setXLine1Point(KvGe::ToQy(od->xLine1Point()));
  qy->setXLine2Point(KvGe::ToQy(od->xLine2Point()));
  endOd2Qy(od.get(), qy.get(), block);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorOdDbRotatedDimension::GetOdEntity(QyDbEntity* entity,
                                                                OdDbBlockTableRecord* block) {
  auto* qy = QyDbRotatedDimension::cast(entity);
  // The cast decides: an entity that is not a rotated dimension yields null.
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdSmartPtr<OdDbRotatedDimension> od = OdDbRotatedDimension::createObject();
  dimensionQy2Od(qy, od.get());
  od->setDimLinePoint(KvGe::ToOd(qy->dimLinePoint()));
  od->setRotation(qy->rotation());
  od->setOblique(qy->oblique());
  od->setXLine1Point(KvGe::ToOd(qy->xLine1Point()));
  od->setXLine2Point(KvGe::ToOd(qy->xLine2Point()));
  endQy2Od(qy, od.get(), block);
  return od;
}
