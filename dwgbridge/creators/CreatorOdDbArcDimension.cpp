#include "dwgbridge/creators/CreatorOdDbArcDimension.h"

#include <memory>

#include "cadapi/dimension/QyDbArcDimension.h"
#include "dwgbridge/values/KvGeConvert.h"

QyDbEntity* CreatorOdDbArcDimension::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdSmartPtr<OdDbArcDimension> od = OdDbEntityPtr(entity);
  auto qy = std::make_unique<QyDbArcDimension>();
  dimensionOd2Qy(od.get(), qy.get());
  qy->setArcPoint(KvGe::ToQy(od->arcPoint()));
  qy->setXLine1Point(KvGe::ToQy(od->xLine1Point()));
  qy->setXLine2Point(KvGe::ToQy(od->xLine2Point()));
  qy->setCenterPoint(KvGe::ToQy(od->centerPoint()));
  qy->setIsPartial(od->isPartial());
  qy->setArcStartParam(od->arcStartParam());
  qy->setArcEndParam(od->arcEndParam());
  qy->setHasLeader(od->hasLeader());
  qy->setLeader1Point(KvGe::ToQy(od->leader1Point()));
  qy->setLeader2Point(KvGe::ToQy(od->leader2Point()));
  qy->setArcSymbolType(od->arcSymbolType());
  endOd2Qy(od.get(), qy.get(), block);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorOdDbArcDimension::GetOdEntity(QyDbEntity* entity,
                                                            OdDbBlockTableRecord* block) {
  auto* qy = QyDbArcDimension::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdSmartPtr<OdDbArcDimension> od = OdDbArcDimension::createObject();
  dimensionQy2Od(qy, od.get());
  od->setArcPoint(KvGe::ToOd(qy->arcPoint()));
  od->setXLine1Point(KvGe::ToOd(qy->xLine1Point()));
  od->setXLine2Point(KvGe::ToOd(qy->xLine2Point()));
  od->setCenterPoint(KvGe::ToOd(qy->centerPoint()));
  od->setIsPartial(qy->isPartial());
  od->setArcStartParam(qy->arcStartParam());
  od->setArcEndParam(qy->arcEndParam());
  od->setHasLeader(qy->hasLeader());
  od->setLeader1Point(KvGe::ToOd(qy->leader1Point()));
  od->setLeader2Point(KvGe::ToOd(qy->leader2Point()));
  endQy2Od(qy, od.get(), block);
  // The symbol type is a variable override among the "ACAD" extended data, which the
  // common step has just replaced with the CAD API dimension's own.
  od->setArcSymbolType(qy->arcSymbolType());
  return od;
}
