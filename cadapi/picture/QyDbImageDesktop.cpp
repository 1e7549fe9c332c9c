// The image base, which only the desktop family's class hierarchy has between the entity and
// the raster image.
#include "cadapi/picture/QyDbRasterImage.h"

namespace {
QyRxObject* NewImage() { return new QyDbImage(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbImage, QyDbEntity, &NewImage)
