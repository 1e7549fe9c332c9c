#pragma once
// Raster images and wipeouts of the kit. An image is placed by its insertion point and the
// vectors of one pixel along its width and height, refers to its definition and may be cut
// to a clip boundary in pixel coordinates (origin at the image's top left corner; two points
// give a rectangle, more a polygon). A wipeout is an image without a picture: its boundary is
// the area it masks, with the image one pixel big.
//
// The file holds the clip boundary as a count (91) and that many points (14); a count beyond
// the data left is refused. An image read from a file keeps the reactor object its definition
// knows it by (360), and writes it back.
#include "dwgbridge/sdk/OdDbCurve.h"
#include "dwgbridge/sdk/OdEnumValue.h"

namespace OdDbRasterImageEnums {
// Display options.
enum ImageDisplayOpt { kShow = 1, kShowUnAligned = 2, kClip = 4, kTransparent = 8 };
enum ClipBoundaryType { kInvalid = 0, kRect = 1, kPoly = 2 };
}  // namespace OdDbRasterImageEnums

// The fields in the order of the file, as B entries of the image's members; H is the clip
// boundary.
#define ODDB_RASTERIMAGE_SHARED_FIELDS(B, H)  \
  B(90, Int32, m_classVersion, false)         \
  B(10, Point3d, m_insertionPoint, false)     \
  B(11, Vector3d, m_uPixel, false)            \
  B(12, Vector3d, m_vPixel, false)            \
  B(13, Point2d, m_imageSizePoint, false)     \
  B(340, HardPointer, m_imageDefId, false)    \
  B(70, Int16, m_displayOptions, false)       \
  B(280, Bool8, m_isClipped, false)           \
  B(281, Int16, m_brightness, false)          \
  B(282, Int16, m_contrast, false)            \
  B(283, Int16, m_fade, false)                \
  B(71, Int16, m_clipBoundaryTypeCode, false) \
  H()                                         \
  B(290, Bool8, m_isClipInverted, true)

#define ODDB_RASTERIMAGE_MEMBERS(F, B, S, H)                                               \
  F(90, Int32, int32_t, classVersion, setClassVersion, 0, false)                           \
  F(10, Point3d, OdGePoint3d, insertionPoint, setInsertionPoint, OdGePoint3d(), false)     \
  F(11, Vector3d, OdGeVector3d, uPixel, setUPixel, OdGeVector3d(1, 0, 0), false)           \
  F(12, Vector3d, OdGeVector3d, vPixel, setVPixel, OdGeVector3d(0, 1, 0), false)           \
  F(13, Point2d, OdGePoint2d, imageSizePoint, setImageSizePoint, OdGePoint2d(1, 1), false) \
  F(340, HardPointer, OdDbObjectId, imageDefId, setImageDefId, OdDbObjectId(), false)      \
  F(70, Int16, int16_t, displayOptions, setDisplayOptions, 3, false)                       \
  F(280, Bool8, bool, isClipped, setClipped, false, false)                                 \
  F(281, Int16, int16_t, brightness, setBrightness, 50, false)                             \
  F(282, Int16, int16_t, contrast, setContrast, 50, false)                                 \
  F(283, Int16, int16_t, fade, setFade, 0, false)                                          \
  F(71, Int16, int16_t, clipBoundaryTypeCode, setClipBoundaryTypeCode, 0, false)           \
  F(290, Bool8, bool, isClipInverted, setClipInverted, false, true)

#define ODDB_RASTERIMAGE_FIELDS(F, B, S, H) \
  S("AcDbRasterImage")                      \
  ODDB_RASTERIMAGE_SHARED_FIELDS(B, H)

class OdDbRasterImage : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbRasterImage)
  ODDB_DECLARE_FIELDS(ODDB_RASTERIMAGE_MEMBERS)
 public:
  bool isSetDisplayOpt(OdDbRasterImageEnums::ImageDisplayOpt option) const {
    return (m_displayOptions & option) != 0;
  }
  void setDisplayOpt(OdDbRasterImageEnums::ImageDisplayOpt option, bool on);
  // The image's corner and the vectors of its whole width and height.
  void getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const;
  // eInvalidInput for vectors of zero length or values that are not finite.
  void setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v);
  // The size in pixels.
  OdGePoint2d imageSize() const { return m_imageSizePoint; }
  OdDbRasterImageEnums::ClipBoundaryType clipBoundaryType() const {
    // The stored number as the file gave it; one outside the enumeration gives the default.
    return OdEnumValue(m_clipBoundaryTypeCode, OdDbRasterImageEnums::kInvalid,
                       OdDbRasterImageEnums::kPoly, OdDbRasterImageEnums::kInvalid);
  }
  const std::vector<OdGePoint2d>& clipBoundary() const { return m_clipBoundary; }
  // eInvalidInput for a rectangle not of two points, a polygon of fewer than three, or a type
  // that is neither.
  void setClipBoundary(OdDbRasterImageEnums::ClipBoundaryType type,
                       const std::vector<OdGePoint2d>& points);
  // The boundary in the drawing: the clip boundary's points, else the image's corners.
  void getVertices(OdGePoint3dArray& vertices) const;

 protected:
  friend struct OdDbRasterImageCodec;
  std::vector<OdGePoint2d> m_clipBoundary;
  OdDbObjectId m_defReactor;
};

#define ODDB_WIPEOUT_FIELDS(F, B, S, H) \
  S("AcDbWipeout")                      \
  ODDB_RASTERIMAGE_SHARED_FIELDS(B, H)

class OdDbWipeout : public OdDbRasterImage {
  ODRX_DECLARE_MEMBERS(OdDbWipeout)
  ODDB_DECLARE_FIELDS(ODDB_WIPEOUT_FIELDS)
 public:
  // The masked area: the image spans the points' box, one pixel big, and the points become
  // its clip boundary (closed). eInvalidInput for fewer than three points, a box without
  // width or height or values that are not finite.
  void setBoundary(const OdGePoint3dArray& points);
};

using OdDbRasterImagePtr = OdSmartPtr<OdDbRasterImage>;
using OdDbWipeoutPtr = OdSmartPtr<OdDbWipeout>;
