/*
 * An entity is read as a proxy holding its common data and its pieces; 3D faces are taken apart
 * here, other classes by the kit's explode.
 */
#include "dwgbridge/creators/CreatorOdDbUnknownEntity.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbFace.h"
#include "dwgbridge/values/KvGeConvert.h"

QyDbEntity* CreatorOdDbUnknownEntity::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  auto* proxy = new QyDbProxyEntity();
  ReadEntityDataOd2Kv(proxy, entity, block, false, false);
  try {
    // The scope object lives until the try block is left, by an error too, and so covers the
    // making of the pieces.
    KvSetAllocTempObjectMaxHandle scope(m_pConverter->qyDatabase());
    // Only the exact class matches; a class derived from OdDbFace would be exploded.
    if (entity->isA() == OdDbFace::desc()) {
      const auto* face = static_cast<const OdDbFace*>(entity);
      OdGePoint3d corners[4];
      for (int i = 0; i < 4; ++i) face->getVertexAt(i, corners[i]);
      for (int i = 0; i < 4; ++i) {
        if (!face->isEdgeVisibleAt(i)) continue;
        // Edge i runs from corner i to the next, and the remainder closes the ring: edge 3 goes
        // from corner 3 to corner 0.
        auto* line = new QyDbLine(KvGe::ToQy(corners[i]), KvGe::ToQy(corners[(i + 1) % 4]));
        line->setColor(proxy->color());
        line->setLayer(proxy->layerId());
        AddPieceToKvProxy(line, proxy);
      }
    } else {
      OdRxObjectPtrArray pieces;
      entity->explode(pieces);
      for (const OdRxObjectPtr& piece : pieces)
        AddOdEntityToKvProxy(OdDbEntity::cast(piece.get()), proxy);
    }
  } catch (const OdError&) {
    // The graphics made so far stay.
  }
  return proxy;
}
