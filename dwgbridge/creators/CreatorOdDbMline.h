#pragma once
// Multilines both ways: style (mapped by the conversion), justification, scale, closed flag,
// cap suppression, vertices with every element's parameters, and the normal. Read, the
// multiline also gets its display proxy, filled with the pieces the kit explodes it into.
#include "dwgbridge/creators/EntityCreator.h"

class CreatorOdDbMline : public EntityCreator {
 public:
  // The kit's wrong-class error for an entity that is not a multiline. A style the conversion
  // did not map reads as the null style.
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  // A style without a kit counterpart is written as the kit database's current style.
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;
};
