#pragma once
// Block references both ways, with their attributes. The referenced block must exist on the
// other side already: on reading it is found by name in the QyDb block table, else through
// the converter's block map; on writing through the map. A reference whose block is not found
// is dropped. A multiple insert is read as a plain block reference. The extension dictionary
// of a clipped reference ("ACAD_FILTER") is read even when extension records are not.
#include "dwgbridge/creators/EntityCreator.h"
#include "geometry/api/QyGeScale3d.h"
#include "geometry/kit/OdGeScale3d.h"

class CreatorOdDbBlockReference : public EntityCreator {
 public:
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;

  // The scale factors the kit is given: a factor that is zero becomes 1.
  static OdGeScale3d ScaleKv2Od(const QyGeScale3d& scale);
};
