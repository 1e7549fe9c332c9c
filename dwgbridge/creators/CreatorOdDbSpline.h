#pragma once
// Splines both ways: fit data first, then the NURBS data. For a PDF export the spline is
// written as the lightweight polyline of its chord points.
#include "dwgbridge/creators/EntityCreator.h"

class CreatorOdDbSpline : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
