#pragma once
// Raster images both ways: the orientation, the definition through the converter's map, the
// vertices, the clip boundary, the display options, brightness, contrast and fade. The kit
// keeps the vectors of one pixel; an image whose definition the kit never loaded (one pixel
// big) is read at the pixel size recorded for its definition, and with the option to correct
// image sizes it is written back at one pixel per recorded pixel. Option 16 of the CAD API
// image is the kit's clipping state, which the kit keeps apart from its display options.
#include "dwgbridge/creators/EntityCreator.h"
#include "dwgbridge/sdk/OdDbRasterImage.h"

class QyDbRasterImage;

class CreatorOdDbRasterImage : public EntityCreator {
 public:
  // An image whose width or height vector is of no length is not read.
  QyDbEntity* GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) override;
  OdSmartPtr<OdDbEntity> GetOdEntity(QyDbEntity* entity, OdDbBlockTableRecord* block) override;

  // The whole read after creation, for images and wipeouts alike.
  void imageOd2Qy(const OdDbRasterImage* od, QyDbRasterImage* qy, QyDbBlockTableRecord* block);
  // The whole write of an image into the new kit image.
  void imageQy2Od(const QyDbRasterImage* qy, OdDbRasterImage* od, OdDbBlockTableRecord* block);
};
