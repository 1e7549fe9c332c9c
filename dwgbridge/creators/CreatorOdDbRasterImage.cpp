/*
 * Both directions keep creation apart from copying: GetKvEntity and GetOdEntity check the entity
 * and create the counterpart, while imageOd2Qy and imageQy2Od fill an object the caller already
 * holds. Image definitions are translated through the converter's map, which must therefore
 * already know them for the link to be set. The same converter supplies the recorded pixel sizes
 * that scale the vectors on reading and give the image size on writing.
 */
#include "dwgbridge/creators/CreatorOdDbRasterImage.h"

#include <memory>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/picture/QyDbRasterImage.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbCurve.h"
#include "dwgbridge/sdk/OdEnumValue.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "platform/win/Debug.h"

namespace {

// The kit's tolerance for a vector of no length.
constexpr double kZeroLength = 1e-10;

// A type outside the range kInvalid to kPoly comes out as kInvalid.
QyDbRasterImage::ClipBoundaryType ClipTypeOd2Qy(OdDbRasterImageEnums::ClipBoundaryType type) {
  return OdEnumValue(type, QyDbRasterImage::kInvalid, QyDbRasterImage::kPoly,
                     QyDbRasterImage::kInvalid);
}
constexpr int32_t kClippedOption = 16;
// These are copied one by one in both directions. The CAD API image is given the kit's enumerators
// directly, so the numbers of the two sides must agree.
const OdDbRasterImageEnums::ImageDisplayOpt kKitOptions[] = {
    OdDbRasterImageEnums::kShow, OdDbRasterImageEnums::kShowUnAligned, OdDbRasterImageEnums::kClip,
    OdDbRasterImageEnums::kTransparent};

// A recorded pixel count that divides and multiplies: 0 counts as 1.
double PixelCount(int32_t n) { return n == 0 ? 1.0 : static_cast<double>(n); }

}  // namespace

QyDbEntity* CreatorOdDbRasterImage::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDbRasterImagePtr od = OdDbEntityPtr(entity);
  OdGePoint3d origin;
  OdGeVector3d u, v;
  od->getOrientation(origin, u, v);
  // The test comes before anything is allocated. imageOd2Qy does not repeat it, so a direct caller
  // has to deal with such vectors itself.
  if (u.length() <= kZeroLength || v.length() <= kZeroLength) return nullptr;
  auto qy = std::make_unique<QyDbRasterImage>();
  imageOd2Qy(od.get(), qy.get(), block);
  return qy.release();
}

void CreatorOdDbRasterImage::imageOd2Qy(const OdDbRasterImage* od, QyDbRasterImage* qy,
                                        QyDbBlockTableRecord* block) {
  OdGePoint3d origin;
  OdGeVector3d u, v;
  od->getOrientation(origin, u, v);
  const QyDbObjectId definition = m_pConverter->imageDefs().findOd2Qy(od->imageDefId());
  QyGeVector3d qyU = KvGe::ToQy(u), qyV = KvGe::ToQy(v);
  if (m_pConverter->dwfData() == nullptr) {
    const OdGePoint2d pixels = od->imageSize();
    // The limit of 1.1 leaves room for rounding around 1. Both sides must be below it: an image of
    // 1 by 600 pixels keeps its vectors.
    if (pixels.x < 1.1 && pixels.y < 1.1) {
      // The kit never loaded the picture: its vectors are those of one pixel.
      const auto [width, height] = m_pConverter->findImageDefSize(definition);
      // A u of (0.5, 0, 0) with a recorded width of 800 becomes (400, 0, 0); a recorded width of 0
      // leaves it unchanged.
      qyU *= PixelCount(width);
      qyV *= PixelCount(height);
    }
  }
  qy->setOrientation(KvGe::ToQy(origin), qyU, qyV);
  // A definition the map does not know leaves the image without one; the rest is still read.
  if (!definition.isNull()) qy->setImageDefId(definition);

  QyArray<QyGePoint3d> vertices;
  // A kit error here costs only the vertices: the image goes on with an empty list.
  try {
    OdGePoint3dArray kitVertices;
    od->getVertices(kitVertices);
    for (const OdGePoint3d& p : kitVertices) vertices.append(KvGe::ToQy(p));
  } catch (const OdError&) {
    OutputDebugString(_T("Error CreatorOdDbRasterImage pOd->getVertices(aryOdGeVertices)"));
    vertices.setLogicalLength(0);
  }
  qy->setVertices(vertices);

  if (od->clipBoundaryType() != OdDbRasterImageEnums::kInvalid) {
    QyArray<QyGePoint2d> points;
    for (const OdGePoint2d& p : od->clipBoundary()) points.append(KvGe::ToQy(p));
    qy->setClipBoundary(ClipTypeOd2Qy(od->clipBoundaryType()), points);
  }
  qy->setDisplayOpt(kClippedOption, od->isClipped());
  for (auto option : kKitOptions) qy->setDisplayOpt(option, od->isSetDisplayOpt(option));
  // Set outside the condition above, so that an image without a boundary gets kInvalid explicitly.
  qy->setClipBoundaryType(ClipTypeOd2Qy(od->clipBoundaryType()));
  qy->setBrightness(od->brightness());
  qy->setContrast(od->contrast());
  qy->setFade(od->fade());
  ReadEntityDataOd2Kv(qy, od, block, false, false);
}

OdSmartPtr<OdDbEntity> CreatorOdDbRasterImage::GetOdEntity(QyDbEntity* entity,
                                                           OdDbBlockTableRecord* block) {
  auto* qy = QyDbRasterImage::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdDbRasterImagePtr od = OdDbRasterImage::createObject();
  imageQy2Od(qy, od.get(), block);
  return od;
}

void CreatorOdDbRasterImage::imageQy2Od(const QyDbRasterImage* qy, OdDbRasterImage* od,
                                        OdDbBlockTableRecord* block) {
  // The defaults come first because the setters below must override them.
  od->setDatabaseDefaults(m_pConverter->odDatabase());
  for (auto option : kKitOptions) od->setDisplayOpt(option, qy->isSetDisplayOpt(option));
  od->setClipped(qy->isSetDisplayOpt(kClippedOption));
  od->setBrightness(static_cast<int16_t>(qy->brightness()));
  od->setContrast(static_cast<int16_t>(qy->contrast()));
  od->setFade(static_cast<int16_t>(qy->fade()));
  const OdDbObjectId definition = m_pConverter->imageDefs().findQy2Od(qy->imageDefId());
  if (!definition.isNull()) od->setImageDefId(definition);

  QyGePoint3d origin;
  QyGeVector3d u, v;
  qy->getOrientation(origin, u, v);
  if (Kv::IsCorrectImageSize()) {
    // The file holds the image's size in pixels and the vectors of one pixel: an image left one
    // pixel big would span one unit in every other reader.
    const auto [width, height] = m_pConverter->findImageDefSize(qy->imageDefId());
    // A recorded size of 800 by 0 is written as 800 by 1, so neither side is ever zero.
    od->setImageSizePoint(OdGePoint2d(PixelCount(width), PixelCount(height)));
  }
  try {
    od->setOrientation(KvGe::ToOd(origin), KvGe::ToOd(u), KvGe::ToOd(v));
  } catch (const OdError&) {
    // A picture without width or height keeps the kit's default placement.
  }
  // Without a boundary type the kit image keeps the boundary state it was created with.
  if (qy->clipBoundaryType() != QyDbRasterImage::kInvalid) {
    std::vector<OdGePoint2d> points;
    const QyArray<QyGePoint2d>& boundary = qy->clipBoundary();
    for (int32_t i = 0; i < boundary.length(); ++i) points.push_back(KvGe::ToOd(boundary[i]));
    try {
      // The CAD API's value may come from any file: one beyond the kit's enumeration is none.
      od->setClipBoundary(OdEnumValue(qy->clipBoundaryType(), OdDbRasterImageEnums::kInvalid,
                                      OdDbRasterImageEnums::kPoly, OdDbRasterImageEnums::kInvalid),
                          points);
    } catch (const OdError&) {
      // A boundary the kit refuses is left out; the image is still written.
    }
  }
  ReadEntityDataKv2Od(qy, od, block, true, true);
}
