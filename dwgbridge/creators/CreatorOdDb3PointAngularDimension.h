#pragma once
// Angular dimensions by three points both ways: the shared dimension fields and arcPoint,
// centerPoint, xLine1Point, xLine2Point.
#include "dwgbridge/creators/CreatorDimension.h"

class CreatorOdDb3PointAngularDimension : public CreatorDimension {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
