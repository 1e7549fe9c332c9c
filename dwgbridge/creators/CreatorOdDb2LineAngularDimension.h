#pragma once
// Angular dimensions between two lines both ways: the shared dimension fields and xLine2End,
// xLine1Start, xLine1End, xLine2Start, arcPoint.
#include "dwgbridge/creators/CreatorDimension.h"

class CreatorOdDb2LineAngularDimension : public CreatorDimension {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
