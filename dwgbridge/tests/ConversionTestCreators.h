#pragma once
// A creator the conversion tests register beside the registry's own: kit entities of a class
// the kit does not model read as viewports (one whose DXF name is "MARKED" gives a viewport
// marked not valid).
#include "cadapi/layout/QyDbViewport.h"
#include "dwgbridge/creators/CEntityCreators.h"

namespace bridgetest {

class ViewportFromRawCreator : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override {
    auto* viewport = new QyDbViewport();
    viewport->setIsValid(entity->dxfName() != "MARKED");
    block->appendAcDbEntity(viewport);
    return viewport;
  }
};

}  // namespace bridgetest
