#pragma once
// The creator of viewports. The kit has no class for them yet, so it is not registered, and it
// converts nothing in either direction.
#include "dwgbridge/EntityCreator.h"

class CreatorOdDbViewport : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
