#include "dwgbridge/CreatorOdDbViewport.h"

QyDbEntity* CreatorOdDbViewport::GetKvEntity(OdDbEntity*, QyDbBlockTableRecord*) { return nullptr; }

OdSmartPtr<OdDbEntity> CreatorOdDbViewport::GetOdEntity(QyDbEntity*, OdDbBlockTableRecord*) {
  return OdSmartPtr<OdDbEntity>();
}
