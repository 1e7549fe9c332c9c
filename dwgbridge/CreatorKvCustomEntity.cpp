#include "dwgbridge/CreatorKvCustomEntity.h"

QyDbEntity* CreatorKvCustomEntity::GetKvEntity(OdDbEntity*, QyDbBlockTableRecord*) {
  return nullptr;
}

OdSmartPtr<OdDbEntity> CreatorKvCustomEntity::GetOdEntity(QyDbEntity*, OdDbBlockTableRecord*) {
  return OdSmartPtr<OdDbEntity>();
}
