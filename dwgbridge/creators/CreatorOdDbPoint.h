#pragma once
// Points both ways: position, ECS rotation, normal and thickness.
#include "dwgbridge/creators/EntityCreator.h"

class CreatorOdDbPoint : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
