#include "dwgbridge/CreatorOdDbRasterImage.h"

QyDbEntity* CreatorOdDbRasterImage::GetKvEntity(OdDbEntity*, QyDbBlockTableRecord*) {
  return nullptr;
}

OdSmartPtr<OdDbEntity> CreatorOdDbRasterImage::GetOdEntity(QyDbEntity*, OdDbBlockTableRecord*) {
  return OdSmartPtr<OdDbEntity>();
}
