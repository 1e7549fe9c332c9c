#include "dwgbridge/creators/CreatorOdDbAlignedDimension.h"

#include <memory>

#include "cadapi/dimension/QyDbAlignedDimension.h"
#include "dwgbridge/values/KvGeConvert.h"

QyDbEntity* CreatorOdDbAlignedDimension::GetKvEntity(OdDbEntity* entity,
                                                     QyDbBlockTableRecord* block) {
  OdSmartPtr<OdDbAlignedDimension> od = OdDbEntityPtr(entity);
  auto qy = std::make_unique<QyDbAlignedDimension>();
  dimensionOd2Qy(od.get(), qy.get());
  qy->setXLine1Point(KvGe::ToQy(od->xLine1Point()));
  qy->setXLine2Point(KvGe::ToQy(od->xLine2Point()));
  qy->setDimLinePoint(KvGe::ToQy(od->dimLinePoint()));
  qy->setOblique(od->oblique());
  endOd2Qy(od.get(), qy.get(), block);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorOdDbAlignedDimension::GetOdEntity(QyDbEntity* entity,
                                                                OdDbBlockTableRecord* block) {
  auto* qy = QyDbAlignedDimension::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdSmartPtr<OdDbAlignedDimension> od = OdDbAlignedDimension::createObject();
  dimensionQy2Od(qy, od.get());
  od->setXLine1Point(KvGe::ToOd(qy->xLine1Point()));
  od->setXLine2Point(KvGe::ToOd(qy->xLine2Point()));
  od->setDimLinePoint(KvGe::ToOd(qy->dimLinePoint()));
  od->setOblique(qy->oblique());
  endQy2Od(qy, od.get(), block);
  return od;
}
