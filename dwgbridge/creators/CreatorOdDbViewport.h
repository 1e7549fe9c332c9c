#pragma once
// Paper-space viewports both ways with their whole view state: the frame, the view of the
// model, the user coordinate system, snap and grid, the switches, plot style sheet, render
// mode, brightness and contrast. The CAD API keeps hidden lines the other way round from the
// kit, so each direction inverts the flag. A viewport's extended data is always read; a
// non-rectangular clip entity is set by the deferred pass once that entity exists. Written
// for a PDF export, every viewport is on, with hidden lines shown and without extended data
// or extension dictionary.
#include "dwgbridge/creators/EntityCreator.h"

class CreatorOdDbViewport : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
