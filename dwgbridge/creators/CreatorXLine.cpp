#include "dwgbridge/creators/CreatorXLine.h"

#include <memory>

#include "cadapi/entities/QyDbXline.h"
#include "dwgbridge/sdk/OdDbXline.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "platform/win/Debug.h"

QyDbEntity* CreatorXLine::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDbXlinePtr xline = OdDbEntityPtr(entity);
  auto qy = std::make_unique<QyDbXline>();
  qy->setBasePoint(KvGe::ToQy(xline->basePoint()));
  qy->setUnitDir(KvGe::ToQy(xline->unitDir()));
  ReadEntityDataOd2Kv(qy.get(), xline.get(), block, false, false);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorXLine::GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) {
  auto* qy = QyDbXline::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdDbXlinePtr xline = OdDbXline::createObject();
  // A refused value is reported and the line written with what the kit kept.
  try {
    xline->setBasePoint(KvGe::ToOd(qy->basePoint()));
    xline->setUnitDir(KvGe::ToOd(qy->unitDir()));
  } catch (const OdError&) {
    OutputDebugString(_T("CreatorXLine::GetOdEntity  error"));
  }
  ReadEntityDataKv2Od(qy, xline.get(), block, true, true);
  return xline;
}
