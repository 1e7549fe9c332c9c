#pragma once
// Solids and traces both ways: the four corners in their order (in the world on the CAD API's
// side), normal and thickness. The two kinds differ only in their classes.
#include <cstdint>
#include <memory>

#include "cadapi/entities/QyDbSolid.h"
#include "dwgbridge/creators/EntityCreator.h"
#include "dwgbridge/values/KvGeConvert.h"

template <class QyClass, class OdClass>
class CreatorFourCorners : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override {
    OdSmartPtr<OdClass> od = OdDbEntityPtr(entity);
    OdGePoint3d corners[4];
    for (int i = 0; i < 4; ++i) od->getPointAt(i, corners[i]);
    const OdGeVector3d normal = od->normal();
    auto qy = std::make_unique<QyClass>(
        KvGe::ToQyWorld(corners[0], normal), KvGe::ToQyWorld(corners[1], normal),
        KvGe::ToQyWorld(corners[2], normal), KvGe::ToQyWorld(corners[3], normal));
    qy->setNormal(KvGe::ToQy(od->normal()));
    qy->setThickness(od->thickness());
    ReadEntityDataOd2Kv(qy.get(), od.get(), block, false, false);
    return qy.release();
  }

  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override {
    auto* qy = QyClass::cast(entity);
    if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
    OdSmartPtr<OdClass> od = OdClass::createObject();
    for (uint16_t i = 0; i < 4; ++i) {
      QyGePoint3d corner;
      qy->getPointAt(i, corner);
      od->setPointAt(i, KvGe::ToOdObject(corner, qy->normal()));
    }
    od->setNormal(KvGe::ToOd(qy->normal()));
    od->setThickness(qy->thickness());
    ReadEntityDataKv2Od(qy, od.get(), block, true, true);
    return od;
  }
};
