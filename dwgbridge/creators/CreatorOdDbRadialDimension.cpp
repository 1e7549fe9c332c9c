/*
 * Radial dimensions are copied field by field in both directions, between the opening and closing
 * steps that the base class shares among dimensions.
 */
#include "dwgbridge/creators/CreatorOdDbRadialDimension.h"

#include <memory>

#include "cadapi/dimension/QyDbRadialDimension.h"
#include "dwgbridge/values/KvGeConvert.h"

QyDbEntity* CreatorOdDbRadialDimension::GetKvEntity(OdDbEntity* entity,
                                                    QyDbBlockTableRecord* block) {
  OdSmartPtr<OdDbRadialDimension> od = OdDbEntityPtr(entity);
  // The unique_ptr frees the dimension if a kit call throws; release hands it to the caller only
  // at the end.
  auto qy = std::make_unique<QyDbRadialDimension>();
  dimensionOd2Qy(od.get(), qy.get());
  qy->setCenter(KvGe::ToQy(od->center()));
  qy->setChordPoint(KvGe::ToQy(od->chordPoint()));
  qy->setLeaderLength(od->leaderLength());
  endOd2Qy(od.get(), qy.get(), block);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorOdDbRadialDimension::GetOdEntity(QyDbEntity* entity,
                                                               OdDbBlockTableRecord* block) {
  auto* qy = QyDbRadialDimension::cast(entity);
  // An entity of another class gives a null pointer, before any kit object is created.
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdSmartPtr<OdDbRadialDimension> od = OdDbRadialDimension::createObject();
  dimensionQy2Od(qy, od.get());
  od->setCenter(KvGe::ToOd(qy->center()));
  od->setChordPoint(KvGe::ToOd(qy->chordPoint()));
  od->setLeaderLength(qy->leaderLength());
  endQy2Od(qy, od.get(), block);
  return od;
}
