#pragma once
// The creator of custom entities, which a drawing holds as block references carrying their
// class name and data as extended data. Asked before the creator of an entity's class; it
// converts nothing yet, so every entity goes on to its own creator.
#include "dwgbridge/EntityCreator.h"

class CreatorKvCustomEntity : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
