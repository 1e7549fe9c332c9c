#pragma once
// Arcs both ways: centre, radius, start and end angle, normal and thickness.
#include "dwgbridge/creators/EntityCreator.h"

class CreatorOdDbArc : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
