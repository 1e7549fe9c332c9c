#pragma once
// Construction lines both ways: the base point and the unit direction.
#include "dwgbridge/creators/EntityCreator.h"

class CreatorXLine : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
