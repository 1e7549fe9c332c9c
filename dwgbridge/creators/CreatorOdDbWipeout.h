#pragma once
// Wipeouts both ways. Reading is the image's read. Writing gives the kit wipeout the
// wipeout's vertices as its masked area, display options 1 and 4 on and 8 off, and then the
// common write step, so that the wipeout keeps its layer, colour, linetype, line weight,
// transparency and extended data.
#include "dwgbridge/creators/CreatorOdDbRasterImage.h"

class CreatorOdDbWipeout : public CreatorOdDbRasterImage {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
