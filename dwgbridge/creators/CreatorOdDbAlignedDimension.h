#pragma once
// Aligned dimensions both ways: the shared dimension fields and xLine1Point, xLine2Point,
// dimLinePoint, oblique.
#include "dwgbridge/creators/CreatorDimension.h"

class CreatorOdDbAlignedDimension : public CreatorDimension {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
