#pragma once
// Multi-line texts both ways. Reading takes the kit's laid-out fragments when the kit lays the
// text out, with the Chinese big font of its style swapped for "gbcbig.shx" found in the
// replacement's folder; a text the kit does not lay out, or whose layout fails, is laid out
// by the CAD API's own engine.
#include "dwgbridge/creators/EntityCreator.h"
#include "dwgbridge/sdk/OdDbMText.h"

class CreatorOdDbMText : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
  // The fragment callback: appends one fragment to the text the parameter names; 1 (go on).
  static int addFragment(OdDbMTextFragment* fragment, void* param);
};
