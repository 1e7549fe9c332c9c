#pragma once
// Ellipses both ways. The kit keeps ratios in [1e-6, 1] and an end angle beyond the start, so
// writing swaps the axes of a ratio above 1, raises a vanishing ratio to 1e-6 and opens an
// empty sweep to 1.1e-6.
#include "dwgbridge/creators/EntityCreator.h"

class CreatorOdEllipse : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
