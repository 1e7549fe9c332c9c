#include "dwgbridge/creators/CreatorOdDb2LineAngularDimension.h"

#include <memory>

#include "cadapi/dimension/QyDb2LineAngularDimension.h"
#include "dwgbridge/values/KvGeConvert.h"

QyDbEntity* CreatorOdDb2LineAngularDimension::GetKvEntity(OdDbEntity* entity,
                                                          QyDbBlockTableRecord* block) {
  OdSmartPtr<OdDb2LineAngularDimension> od = OdDbEntityPtr(entity);
  auto qy = std::make_unique<QyDb2LineAngularDimension>();
  dimensionOd2Qy(od.get(), qy.get());
  qy->setXLine2End(KvGe::ToQy(od->xLine2End()));
  qy->setXLine1Start(KvGe::ToQy(od->xLine1Start()));
  qy->setXLine1End(KvGe::ToQy(od->xLine1End()));
  qy->setXLine2Start(KvGe::ToQy(od->xLine2Start()));
  qy->setArcPoint(KvGe::ToQy(od->arcPoint()));
  endOd2Qy(od.get(), qy.get(), block);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorOdDb2LineAngularDimension::GetOdEntity(QyDbEntity* entity,
                                                                     OdDbBlockTableRecord* block) {
  auto* qy = QyDb2LineAngularDimension::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdSmartPtr<OdDb2LineAngularDimension> od = OdDb2LineAngularDimension::createObject();
  dimensionQy2Od(qy, od.get());
  od->setXLine2End(KvGe::ToOd(qy->xLine2End()));
  od->setXLine1Start(KvGe::ToOd(qy->xLine1Start()));
  od->setXLine1End(KvGe::ToOd(qy->xLine1End()));
  od->setXLine2Start(KvGe::ToOd(qy->xLine2Start()));
  od->setArcPoint(KvGe::ToOd(qy->arcPoint()));
  endQy2Od(qy, od.get(), block);
  return od;
}
