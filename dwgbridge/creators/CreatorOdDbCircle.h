#pragma once
// Circles both ways: centre, radius, normal and thickness.
#include "dwgbridge/creators/EntityCreator.h"

class CreatorOdDbCircle : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
