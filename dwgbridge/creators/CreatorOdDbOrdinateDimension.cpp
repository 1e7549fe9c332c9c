#include "dwgbridge/creators/CreatorOdDbOrdinateDimension.h"

#include <memory>

#include "cadapi/dimension/QyDbOrdinateDimension.h"
#include "dwgbridge/values/KvGeConvert.h"

QyDbEntity* CreatorOdDbOrdinateDimension::GetKvEntity(OdDbEntity* entity,
                                                      QyDbBlockTableRecord* block) {
  OdSmartPtr<OdDbOrdinateDimension> od = OdDbEntityPtr(entity);
  auto qy = std::make_unique<QyDbOrdinateDimension>();
  dimensionOd2Qy(od.get(), qy.get());
  qy->setOrigin(KvGe::ToQy(od->origin()));
  qy->setDefiningPoint(KvGe::ToQy(od->definingPoint()));
  qy->setLeaderEndPoint(KvGe::ToQy(od->leaderEndPoint()));
  if (od->isUsingXAxis()) qy->useXAxis();
  if (od->isUsingYAxis()) qy->useYAxis();
  endOd2Qy(od.get(), qy.get(), block);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorOdDbOrdinateDimension::GetOdEntity(QyDbEntity* entity,
                                                                 OdDbBlockTableRecord* block) {
  auto* qy = QyDbOrdinateDimension::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdSmartPtr<OdDbOrdinateDimension> od = OdDbOrdinateDimension::createObject();
  dimensionQy2Od(qy, od.get());
  od->setOrigin(KvGe::ToOd(qy->origin()));
  od->setDefiningPoint(KvGe::ToOd(qy->definingPoint()));
  od->setLeaderEndPoint(KvGe::ToOd(qy->leaderEndPoint()));
  if (qy->isUsingXAxis()) od->useXAxis();
  if (qy->isUsingYAxis()) od->useYAxis();
  endQy2Od(qy, od.get(), block);
  return od;
}
