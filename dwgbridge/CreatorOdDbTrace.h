#pragma once
// Traces both ways: the four corners in their order, normal and thickness.
#include "dwgbridge/EntityCreator.h"

class CreatorOdDbTrace : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
