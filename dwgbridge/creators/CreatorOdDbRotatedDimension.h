#pragma once
// Rotated dimensions both ways: the shared dimension fields and dimLinePoint, rotation, oblique,
// xLine1Point, xLine2Point.
#include "dwgbridge/creators/CreatorDimension.h"

class CreatorOdDbRotatedDimension : public CreatorDimension {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
