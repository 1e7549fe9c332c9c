#pragma once
// Circles both ways: centre, radius, normal and thickness.
#include "dwgbridge/EntityCreator.h"

class CreatorOdDbCircle : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
