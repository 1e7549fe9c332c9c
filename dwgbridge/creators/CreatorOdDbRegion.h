#pragma once
// Regions read as a proxy entity whose graphics are the region's exploded pieces; the kit has
// no solid modeler, so a region explodes into nothing and its proxy has no graphics. Written
// back, the proxy goes through the proxy write; this creator writes nothing itself.
#include "dwgbridge/creators/EntityCreator.h"

class CreatorOdDbRegion : public EntityCreator {
 public:
  // The kit's wrong-class error for an entity that is not a region; a kit error while the
  // pieces are made leaves the proxy with those made before it.
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
};
