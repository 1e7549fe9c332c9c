#pragma once
// Lines both ways: the end points, the normal and the thickness.
#include "dwgbridge/creators/EntityCreator.h"

class CreatorLine : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
