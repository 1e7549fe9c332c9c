#pragma once
// Reads a 3d polyline as a QyDbPolyline of the 3d kind: every vertex with its z, no bulges
// and no widths, and the vertices' extended data with the option to read it.
#include "dwgbridge/creators/EntityCreator.h"

class CreatorOdDb3dPolyline : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
};
