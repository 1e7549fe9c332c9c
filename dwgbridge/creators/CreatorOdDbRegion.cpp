/*
 * A region is read by letting the kit explode it and adding the pieces to a proxy that already
 * holds the region's common data.
 */
#include "dwgbridge/creators/CreatorOdDbRegion.h"

#include "cadapi/entities/QyDbProxyEntity.h"
#include "dwgbridge/sdk/OdDbRegion.h"
#include "platform/win/Debug.h"

QyDbEntity* CreatorOdDbRegion::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdSmartPtr<OdDbRegion> region = OdDbEntityPtr(entity);
  auto* proxy = new QyDbProxyEntity();
  // This stands outside the try block, so only errors from exploding and adding pieces are caught.
  ReadEntityDataOd2Kv(proxy, region.get(), block, false, false);
  try {
    OdRxObjectPtrArray pieces;
    region->explode(pieces);
    for (const OdRxObjectPtr& piece : pieces)
      AddOdEntityToKvProxy(OdDbEntity::cast(piece.get()), proxy);
  } catch (const OdError&) {
    OutputDebugStringA(
        "Error pPolyline = CreatorOdDbRegion::GetKvEntity(OdDbEntity* "
        "pEntity,QyDbBlockTableRecord* "
        "pKvRec)");
  }
  return proxy;
}
