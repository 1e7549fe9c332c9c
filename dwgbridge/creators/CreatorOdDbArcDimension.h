#pragma once
// Arc length dimensions both ways: the shared dimension fields and arcPoint, xLine1Point,
// xLine2Point, centerPoint, isPartial, arcStartParam, arcEndParam, hasLeader, leader1Point,
// leader2Point. The arc's parameters and its symbol type go both ways.
#include "dwgbridge/creators/CreatorDimension.h"

class CreatorOdDbArcDimension : public CreatorDimension {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
