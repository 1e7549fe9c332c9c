// The raster image's members that only the desktop family declares.
#include "cadapi/picture/QyDbRasterImage.h"

bool QyDbRasterImage::isHaveImage() const {
  assertReadEnabled();
  return HasPictureFile();
}
