#include "dwgbridge/creators/CreatorOdDb3PointAngularDimension.h"

#include <memory>

#include "cadapi/dimension/QyDb3PointAngularDimension.h"
#include "dwgbridge/values/KvGeConvert.h"

QyDbEntity* CreatorOdDb3PointAngularDimension::GetKvEntity(OdDbEntity* entity,
                                                           QyDbBlockTableRecord* block) {
  OdSmartPtr<OdDb3PointAngularDimension> od = OdDbEntityPtr(entity);
  auto qy = std::make_unique<QyDb3PointAngularDimension>();
  dimensionOd2Qy(od.get(), qy.get());
  qy->setArcPoint(KvGe::ToQy(od->arcPoint()));
  qy->setCenterPoint(KvGe::ToQy(od->centerPoint()));
  qy->setXLine1Point(KvGe::ToQy(od->xLine1Point()));
  qy->setXLine2Point(KvGe::ToQy(od->xLine2Point()));
  endOd2Qy(od.get(), qy.get(), block);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorOdDb3PointAngularDimension::GetOdEntity(QyDbEntity* entity,
                                                                      OdDbBlockTableRecord* block) {
  auto* qy = QyDb3PointAngularDimension::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdSmartPtr<OdDb3PointAngularDimension> od = OdDb3PointAngularDimension::createObject();
  dimensionQy2Od(qy, od.get());
  od->setArcPoint(KvGe::ToOd(qy->arcPoint()));
  od->setCenterPoint(KvGe::ToOd(qy->centerPoint()));
  od->setXLine1Point(KvGe::ToOd(qy->xLine1Point()));
  od->setXLine2Point(KvGe::ToOd(qy->xLine2Point()));
  endQy2Od(qy, od.get(), block);
  return od;
}
