#include "dwgbridge/CreatorOdDbWipeout.h"

QyDbEntity* CreatorOdDbWipeout::GetKvEntity(OdDbEntity*, QyDbBlockTableRecord*) { return nullptr; }

OdSmartPtr<OdDbEntity> CreatorOdDbWipeout::GetOdEntity(QyDbEntity*, OdDbBlockTableRecord*) {
  return OdSmartPtr<OdDbEntity>();
}
