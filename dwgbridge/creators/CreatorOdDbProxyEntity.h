#pragma once
// Proxy entities both ways. Read, a kit proxy becomes a CAD API proxy entity that keeps the
// original class and DXF names and whose graphics are what the kit draws for it (or, with the
// option of reading proxies by explosion, its exploded pieces). Written, the graphics of any
// CAD API proxy entity become an anonymous kit block, centred on their plan extents, and a
// reference to it under the proxy's handle; a proxy without graphics writes nothing.
#include "dwgbridge/creators/EntityCreator.h"

class ReadProxEntityOdGiWorldGeometry;

class CreatorOdDbProxyEntity : public EntityCreator {
 public:
  // The kit's wrong-class error for an entity that is not a proxy.
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  // Null without graphics or without the write loop's registry reference.
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;

  // Draws the kit entity into the graphics sinks under the drawing locale, the traits starting
  // at the colour and layer given; kit errors are caught, the graphics made so far stay.
  static void DrawInto(const OdDbEntity* entity, ReadProxEntityOdGiWorldGeometry& geometry,
                       KvOptDatabase* converter);
};
