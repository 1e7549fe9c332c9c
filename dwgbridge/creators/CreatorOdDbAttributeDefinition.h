#pragma once
// Attribute definitions both ways: the text data of a single-line text, then the tag, prompt,
// field length and the invisible, constant, verifiable and preset flags. The server family's
// definition keeps no prompt, so none crosses there.
#include "dwgbridge/creators/EntityCreator.h"

class CreatorOdDbAttributeDefinition : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
