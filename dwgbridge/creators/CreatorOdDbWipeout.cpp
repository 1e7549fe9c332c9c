#include "dwgbridge/creators/CreatorOdDbWipeout.h"

#include <memory>

#include "cadapi/picture/QyDbWipeout.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbCurve.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "platform/win/Debug.h"

QyDbEntity* CreatorOdDbWipeout::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDbWipeoutPtr od = OdDbEntityPtr(entity);
  auto qy = std::make_unique<QyDbWipeout>();
  imageOd2Qy(od.get(), qy.get(), block);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorOdDbWipeout::GetOdEntity(QyDbEntity* entity,
                                                       OdDbBlockTableRecord* block) {
  auto* qy = QyDbWipeout::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdDbWipeoutPtr od = OdDbWipeout::createObject();
  od->setDatabaseDefaults(m_pConverter->odDatabase());
  OdGePoint3dArray boundary;
  const QyArray<QyGePoint3d>& vertices = qy->getVertices();
  for (int32_t i = 0; i < vertices.length(); ++i) boundary.push_back(KvGe::ToOd(vertices[i]));
  try {
    od->setBoundary(boundary);
  } catch (const OdError&) {
    OutputDebugString(_T("pOd->setBoundary(boundary) error"));
  }
  od->setDisplayOpt(OdDbRasterImageEnums::kShow, true);
  od->setDisplayOpt(OdDbRasterImageEnums::kClip, true);
  od->setDisplayOpt(OdDbRasterImageEnums::kTransparent, false);
  // The common step carries the extended data with the rest, and appends the wipeout when
  // it copies an extension dictionary; otherwise it is appended here under its handle.
  ReadEntityDataKv2Od(qy, od.get(), block, true, true);
  if (!m_bAppended && block != nullptr) {
    m_pConverter->addOdObjectKeepHandle(qy, od.get());
    block->appendOdDbEntity(od.get());
    m_bAppended = true;
  }
  return od;
}
