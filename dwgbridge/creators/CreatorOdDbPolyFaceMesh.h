#pragma once
// Reads a polyface mesh as a closed flat lightweight QyDbPolyline through its mesh vertices in
// their stored order; the faces, the z values and the elevation are not carried.
#include "dwgbridge/creators/EntityCreator.h"

class CreatorOdDbPolyFaceMesh : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
};
