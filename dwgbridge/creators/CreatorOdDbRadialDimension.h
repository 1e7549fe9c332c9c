#pragma once
// Radial dimensions both ways: the shared dimension fields and center, chordPoint, leaderLength.
#include "dwgbridge/creators/CreatorDimension.h"

class CreatorOdDbRadialDimension : public CreatorDimension {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
