/*
 * Jogged radial dimensions are copied field by field in both directions: the base class's
 * dimension step comes first, the five geometric values follow, and the base class's end step
 * receives the block last.
 */
#include "dwgbridge/creators/CreatorOdDbRadialDimensionLarge.h"

#include <memory>

#include "cadapi/dimension/QyDbRadialDimensionLarge.h"
#include "dwgbridge/values/KvGeConvert.h"

QyDbEntity* CreatorOdDbRadialDimensionLarge::GetKvEntity(OdDbEntity* entity,
                                                         QyDbBlockTableRecord* block) {
  OdSmartPtr<OdDbRadialDimensionLarge> od = OdDbEntityPtr(entity);
  // Owned here until release, so an error thrown by a kit getter leaves no dimension behind.
  auto qy = std::make_unique<QyDbRadialDimensionLarge>();
  dimensionOd2Qy(od.get(), qy.get());
  qy->setCenter(KvGe::ToQy(od->center()));
  qy->setChordPoint(KvGe::ToQy(od->chordPoint()));
  qy->setOverrideCenter(KvGe::ToQy(od->overrideCenter()));
  qy->setJogPoint(KvGe::ToQy(od->jogPoint()));
  // The angle passes without conversion, here and in GetOdEntity, so a round trip keeps its value.
  qy->setJogAngle(od->jogAngle());
  endOd2Qy(od.get(), qy.get(), block);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorOdDbRadialDimensionLarge::GetOdEntity(QyDbEntity* entity,
                                                                    OdDbBlockTableRecord* block) {
  auto* qy = QyDbRadialDimensionLarge::cast(entity);
  // Entities of other classes are answered with null and nothing is created.
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdSmartPtr<OdDbRadialDimensionLarge> od = OdDbRadialDimensionLarge::createObject();
  dimensionQy2Od(qy, od.get());
  od->setCenter(KvGe::ToOd(qy->center()));
  od->setChordPoint(KvGe::ToOd(qy->chordPoint()));
  od->setOverrideCenter(KvGe::ToOd(qy->overrideCenter()));
  od->setJogPoint(KvGe::ToOd(qy->jogPoint()));
  od->setJogAngle(qy->jogAngle());
  endQy2Od(qy, od.get(), block);
  return od;
}
