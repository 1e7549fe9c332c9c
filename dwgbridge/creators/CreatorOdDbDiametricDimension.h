#pragma once
// Diametric dimensions both ways: the shared dimension fields and farChordPoint, chordPoint,
// leaderLength.
#include "dwgbridge/creators/CreatorDimension.h"

class CreatorOdDbDiametricDimension : public CreatorDimension {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
