/*
 * Carries a diametric dimension across in three steps, the same in both directions: the base
 * class's shared dimension fields, then the two chord points and the leader length, then the base
 * class's closing step, which also receives the block.
 */
#include "dwgbridge/creators/CreatorOdDbDiametricDimension.h"

#include <memory>

#include "cadapi/dimension/QyDbDiametricDimension.h"
#include "dwgbridge/values/KvGeConvert.h"

QyDbEntity* CreatorOdDbDiametricDimension::GetKvEntity(OdDbEntity* entity,
                                                       QyDbBlockTableRecord* block) {
  OdSmartPtr<OdDbDiametricDimension> od = OdDbEntityPtr(entity);
  // Held by a unique_ptr until the end, so an error thrown by the kit on the way frees the
  // half-filled dimension.
  auto qy = std::make_unique<QyDbDiametricDimension>();
  dimensionOd2Qy(od.get(), qy.get());
  qy->setFarChordPoint(KvGe::ToQy(od->farChordPoint()));
  qy->setChordPoint(KvGe::ToQy(od->chordPoint()));
  qy->setLeaderLength(od->leaderLength());
  endOd2Qy(od.get(), qy.get(), block);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorOdDbDiametricDimension::GetOdEntity(QyDbEntity* entity,
                                                                  OdDbBlockTableRecord* block) {
  auto* qy = QyDbDiametricDimension::cast(entity);
  // An entity of another class gives a null pointer, not an error.
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdSmartPtr<OdDbDiametricDimension> od = OdDbDiametricDimension::createObject();
  dimensionQy2Od(qy, od.get());
  od->setFarChordPoint(KvGe::ToOd(qy->farChordPoint()));
  od->setChordPoint(KvGe::ToOd(qy->chordPoint()));
  od->setLeaderLength(qy->leaderLength());
  endQy2Od(qy, od.get(), block);
  return od;
}
