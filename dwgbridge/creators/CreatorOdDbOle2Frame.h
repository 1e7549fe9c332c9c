#pragma once
// OLE frames both ways: the frame's header values, its four corners, the item's type, size,
// identifier, aspects and moniker flag, the output quality and the compound document as a
// block of bytes. On writing the kit takes the user type and the type from the document.
#include "dwgbridge/creators/EntityCreator.h"

class CreatorOdDbOle2Frame : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
