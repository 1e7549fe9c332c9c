/*
 * Reading makes a QyDbProxyEntity, sets its names and common entity data, then gathers its
 * graphics either from the kit's exploded pieces or from worldDraw, whose output goes to sinks
 * built around the proxy. Writing opens the stored graphics one by one, hands each to the creator
 * the registry finds for it, collects the results in a new block record and returns a reference to
 * that record. The write borrows other creators, so it sets their m_bAppended and m_pRegistry
 * around the call. m_bAppended records whether a written entity already sits in its block.
 */
#include "dwgbridge/creators/CreatorOdDbProxyEntity.h"

#include <algorithm>
#include <list>
#include <string>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CEntityCreators.h"
#include "dwgbridge/creators/ReadProxEntityOdGi.h"
#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbProxyEntity.h"
#include "dwgbridge/values/KvColorConvert.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "dwgbridge/values/KvOdText.h"

QyDbEntity* CreatorOdDbProxyEntity::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDbProxyEntityPtr od = OdDbEntityPtr(entity);
  auto* proxy = new QyDbProxyEntity();
  proxy->proxyImp()->setOdOriginalClassName(KvOdText::ToCString(od->originalClassName()));
#ifndef KV_SERVER_FAMILY
  proxy->proxyImp()->setOdOriginalDxfName(KvOdText::ToCString(od->originalDxfName()));
#endif
  // A TArch object: the read road hands the drawing on to the TArch worker.
  const std::string dxfName = od->originalDxfName().utf8();
  // The size test asks for more than the bare prefix: "TCH_A" passes, "TCH_" alone does not.
  if (dxfName.size() > 4 && dxfName.compare(0, 4, "TCH_") == 0) {
    if (QyDbDatabase* target = m_pConverter != nullptr ? m_pConverter->qyDatabase() : nullptr)
      target->imp()->setHaveTzEntity(true);
  }
  ReadEntityDataOd2Kv(proxy, od.get(), block, false, false);
  try {
    // The explode road returns before the drawing road starts, so a proxy never gets its graphics
    // from both.
    if (Kv::isCorrectReadProxyEntity()) {
      OdRxObjectPtrArray pieces;
      od->explode(pieces);
      for (const OdRxObjectPtr& piece : pieces)
        AddOdEntityToKvProxy(OdDbEntity::cast(piece.get()), proxy);
      return proxy;
    }
    ReadProxEntityOdGiSubEntityTraits traits(m_pConverter);
    // Colour and layer are set before worldDraw runs, so the drawing starts from the entity's own
    // values.
    traits.m_color.setColorIndex(static_cast<uint16_t>(od->colorIndex()));
    traits.m_layer = m_pConverter->findLayerOd2Qy(od->layerId());
    ReadProxEntityOdGiWorldGeometry geometry(proxy, traits, m_pConverter);
    ReadProxEntityOdGiContext context(m_pConverter->odDatabase());
    ReadProxEntityOdGiWorldDraw draw(geometry, traits, context);
    KvThreadLocaleScope locale(kProxyDrawLocale);
    od->worldDraw(&draw);
  } catch (const OdError&) {
    // The graphics made so far stay.
  }
  return proxy;
}

OdSmartPtr<OdDbEntity> CreatorOdDbProxyEntity::GetOdEntity(QyDbEntity* entity,
                                                           OdDbBlockTableRecord* block) {
  auto* proxy = QyDbProxyEntity::cast(entity);
  // This is also where a proxy nested in another's graphics ends: the loop below clears the
  // registry reference before calling a creator.
  if (proxy == nullptr || m_pRegistry == nullptr || m_pRegistry->m_pRegistry == nullptr)
    return OdSmartPtr<OdDbEntity>();
  std::list<QyDbObjectId> ids;
  proxy->proxyImp()->GetEnttityIds(ids);
  if (ids.empty()) return OdSmartPtr<OdDbEntity>();
  CEntityCreators* registry = m_pRegistry->m_pRegistry;
  OdDbDatabase* odDb = m_pConverter->odDatabase();
  OdDbBlockTablePtr table = odDb->getBlockTableId().safeOpenObject(true);
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
  record->setName(OdString("*U"));
  table->add(record.get());

  bool haveExtents = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const QyDbObjectId& id : ids) {
    QyDbEntity* graphic = nullptr;
    if (Kv::qydbOpenAcDbEntity(graphic, id, QyDb::kForRead) != Qycore::eOk || graphic == nullptr)
      continue;
    QyDbExtents extents;
    if (graphic->getGeomExtents(extents) == Qycore::eOk) {
      const QyGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
      // The first known extents replace the zeros instead of being merged with them; otherwise a
      // graphic from (10, 10) to (20, 30) would stretch the box back to (0, 0).
      if (!haveExtents) {
        minX = lo.x, minY = lo.y, maxX = hi.x, maxY = hi.y;
        haveExtents = true;
      } else {
        minX = std::min(minX, lo.x), minY = std::min(minY, lo.y);
        maxX = std::max(maxX, hi.x), maxY = std::max(maxY, hi.y);
      }
    }
    if (EntityCreator* creator = registry->creatorFor(graphic)) {
      // Without its registry reference the creator writes no proxy nested in the graphics.
      ProtocolExtension* const saved = creator->m_pRegistry;
      // A true value left from an earlier entity would keep this graphic from being appended
      // below.
      creator->m_bAppended = false;
      creator->m_pRegistry = nullptr;
      OdSmartPtr<OdDbEntity> written = creator->GetOdEntity(graphic, record.get());
      if (!written.isNull() && !creator->m_bAppended) record->appendOdDbEntity(written.get());
      creator->m_pRegistry = saved;
    }
    graphic->close();
  }
  OdGePoint3d origin;
  // Extents from (0, 0) to (10, 4) give (5, 2, 0). The point serves as record origin and as
  // reference position, so with unit scale, no rotation and a normal along Z the graphics stay
  // where they were.
  if (haveExtents) origin = OdGePoint3d((minX + maxX) / 2, (minY + maxY) / 2, 0);
  record->setOrigin(origin);

  OdSmartPtr<OdDbBlockReference> reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(record->objectId());
  reference->setPosition(origin);
  reference->setScaleFactors(OdGeScale3d(1, 1, 1));
  reference->setRotation(0.0);
  reference->setNormal(KvGe::ToOd(proxy->normal()));
  // The loop may have run with other values, so the flag starts afresh for the reference; if it is
  // still false after the common data, the reference is appended here.
  m_bAppended = false;
  ReadEntityDataKv2Od(proxy, reference.get(), block, true, true);
  if (!m_bAppended && block != nullptr) {
    m_pConverter->addOdObjectKeepHandle(proxy, reference.get());
    block->appendOdDbEntity(reference.get());
    m_bAppended = true;
  }
  return OdSmartPtr<OdDbEntity>(reference.get());
}
