#pragma once
// Kit entities the CAD API has no class for (3D faces, multileaders, arc-aligned texts) read
// as a proxy entity whose graphics are their pieces: a 3D face gives a line per visible edge
// in the proxy's colour and layer, the others what the kit explodes them into. Written back,
// the proxy goes through the proxy write; this creator writes nothing itself.
#include "dwgbridge/creators/EntityCreator.h"

class CreatorOdDbUnknownEntity : public EntityCreator {
 public:
  // The new proxy, with the graphics made before any kit error.
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
};
