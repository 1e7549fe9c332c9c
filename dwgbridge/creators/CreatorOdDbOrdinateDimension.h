#pragma once
// Ordinate dimensions both ways: the shared dimension fields and origin, definingPoint,
// leaderEndPoint. The axis goes as the source reports it; a CAD API dimension that reports neither
// leaves the kit's default axis.
#include "dwgbridge/creators/CreatorDimension.h"

class CreatorOdDbOrdinateDimension : public CreatorDimension {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
