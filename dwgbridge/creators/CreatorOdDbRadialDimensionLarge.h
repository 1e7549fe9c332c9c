#pragma once
// Jogged radial dimensions both ways: the shared dimension fields and center, chordPoint,
// overrideCenter, jogPoint, jogAngle.
#include "dwgbridge/creators/CreatorDimension.h"

class CreatorOdDbRadialDimensionLarge : public CreatorDimension {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
