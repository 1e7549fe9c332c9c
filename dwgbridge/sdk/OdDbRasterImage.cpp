#include "dwgbridge/sdk/OdDbRasterImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "dwgbridge/sdk/OdDbCurve.h"
#include "dwgbridge/sdk/OdDxfCodec.h"

namespace {

bool Finite(const OdGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
bool Finite(const OdGeVector3d& v) { return Finite(OdGePoint3d(v.x, v.y, v.z)); }
bool Null(const OdGeVector3d& v) { return v.length() <= 1e-10; }
// A size in pixels that divides: at least a pixel.
double Pixels(double n) { return n > 0.0 && std::isfinite(n) ? n : 1.0; }
OdGeVector3d Scaled(const OdGeVector3d& v, double s) {
  return OdGeVector3d(v.x * s, v.y * s, v.z * s);
}
OdGePoint3d Moved(const OdGePoint3d& p, const OdGeVector3d& v) {
  return OdGePoint3d(p.x + v.x, p.y + v.y, p.z + v.z);
}

}  // namespace

// The clip boundary: its count, checked against the data left, and its points; the reactor
// the image's definition knows it by.
struct OdDbRasterImageCodec {
  static bool read(OdDbObject* obj, const OdDxfTag& tag, OdDxfIn& in) {
    auto* image = static_cast<OdDbRasterImage*>(obj);
    switch (tag.code) {
      case 91: {
        const int32_t count = in.toInt32(tag);
        if (count < 0 || static_cast<std::size_t>(count) > in.groupsLeft(tag))
          in.fail(tag, "a count beyond the data left");
        image->m_clipBoundary.clear();
        image->m_clipBoundary.reserve(static_cast<std::size_t>(count));
        return true;
      }
      case 14:
        if (tag.dims == 0) in.fail(tag, "a point expected");
        image->m_clipBoundary.emplace_back(tag.point.x, tag.point.y);
        return true;
      case 360:
        in.deferReference(&image->m_defReactor, tag.value);
        return true;
      default:
        return false;
    }
  }
  static void write(const OdDbObject* obj, OdDxfOut& out) {
    const auto* image = static_cast<const OdDbRasterImage*>(obj);
    if (out.isWritten(image->m_defReactor)) out.writeReference(360, image->m_defReactor);
    out.writeInt(91, static_cast<long long>(image->m_clipBoundary.size()));
    for (const OdGePoint2d& p : image->m_clipBoundary)
      out.writePoint(14, OdGePoint3d(p.x, p.y, 0.0), 2);
  }
};

#define ODDB_CURRENT_CLASS OdDbRasterImage
ODDB_DEFINE_FIELDS(OdDbRasterImage, ODDB_RASTERIMAGE_FIELDS, &OdDbRasterImageCodec::read,
                   &OdDbRasterImageCodec::write)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbRasterImage, OdDbEntity, 0, "IMAGE", OdDbRasterImage::fieldTable())

#define ODDB_CURRENT_CLASS OdDbWipeout
ODDB_DEFINE_FIELDS(OdDbWipeout, ODDB_WIPEOUT_FIELDS, &OdDbRasterImageCodec::read,
                   &OdDbRasterImageCodec::write)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbWipeout, OdDbRasterImage, 0, "WIPEOUT", OdDbWipeout::fieldTable())

void OdDbRasterImage::setDisplayOpt(OdDbRasterImageEnums::ImageDisplayOpt option, bool on) {
  m_displayOptions = static_cast<int16_t>(on ? (m_displayOptions | option)
                                             : (m_displayOptions & ~static_cast<int>(option)));
}

void OdDbRasterImage::getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const {
  origin = m_insertionPoint;
  u = Scaled(m_uPixel, Pixels(m_imageSizePoint.x));
  v = Scaled(m_vPixel, Pixels(m_imageSizePoint.y));
}

void OdDbRasterImage::setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u,
                                     const OdGeVector3d& v) {
  if (!Finite(origin) || !Finite(u) || !Finite(v) || Null(u) || Null(v))
    throw OdError(eInvalidInput, "image orientation");
  m_insertionPoint = origin;
  m_uPixel = Scaled(u, 1.0 / Pixels(m_imageSizePoint.x));
  m_vPixel = Scaled(v, 1.0 / Pixels(m_imageSizePoint.y));
}

void OdDbRasterImage::setClipBoundary(OdDbRasterImageEnums::ClipBoundaryType type,
                                      const std::vector<OdGePoint2d>& points) {
  const bool fits = (type == OdDbRasterImageEnums::kRect && points.size() == 2) ||
                    (type == OdDbRasterImageEnums::kPoly && points.size() >= 3);
  const bool finite = std::all_of(points.begin(), points.end(), [](const OdGePoint2d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
  });
  if (!fits || !finite) throw OdError(eInvalidInput, "clip boundary");
  m_clipBoundaryTypeCode = static_cast<int16_t>(type);
  m_clipBoundary = points;
}

void OdDbRasterImage::getVertices(OdGePoint3dArray& vertices) const {
  vertices.clear();
  // Pixel coordinates run right and down from the image's top left corner; pixel centres
  // sit at whole numbers.
  const double height = Pixels(m_imageSizePoint.y);
  const OdGePoint3d origin =
      Moved(Moved(m_insertionPoint, Scaled(m_uPixel, 0.5)), Scaled(m_vPixel, -0.5));
  auto place = [&](double x, double y) {
    vertices.push_back(Moved(Moved(origin, Scaled(m_uPixel, x)), Scaled(m_vPixel, height - y)));
  };
  std::vector<OdGePoint2d> path = m_clipBoundary;
  if (m_clipBoundaryTypeCode == OdDbRasterImageEnums::kInvalid || path.size() < 2) {
    path = {OdGePoint2d(-0.5, -0.5), OdGePoint2d(Pixels(m_imageSizePoint.x) - 0.5, height - 0.5)};
  }
  if (path.size() == 2) {
    const OdGePoint2d a = path[0], b = path[1];
    path = {a, OdGePoint2d(b.x, a.y), b, OdGePoint2d(a.x, b.y), a};
  }
  for (const OdGePoint2d& p : path) place(p.x, p.y);
}

void OdDbWipeout::setBoundary(const OdGePoint3dArray& points) {
  if (points.size() < 3 ||
      !std::all_of(points.begin(), points.end(), [](const OdGePoint3d& p) { return Finite(p); }))
    throw OdError(eInvalidInput, "wipeout boundary");
  double minX = points[0].x, minY = points[0].y, maxX = minX, maxY = minY;
  for (const OdGePoint3d& p : points) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  const double width = maxX - minX, height = maxY - minY;
  if (!(width > 1e-10) || !(height > 1e-10)) throw OdError(eInvalidInput, "wipeout boundary");
  std::vector<OdGePoint2d> path;
  path.reserve(points.size() + 1);
  for (const OdGePoint3d& p : points)
    path.emplace_back((p.x - minX) / width - 0.5, 0.5 - (p.y - minY) / height);
  if (path.front().x != path.back().x || path.front().y != path.back().y)
    path.push_back(path.front());
  m_insertionPoint = OdGePoint3d(minX, minY, points[0].z);
  m_imageSizePoint = OdGePoint2d(1, 1);
  m_uPixel = OdGeVector3d(width, 0, 0);
  m_vPixel = OdGeVector3d(0, height, 0);
  m_clipBoundaryTypeCode = OdDbRasterImageEnums::kPoly;
  m_clipBoundary = std::move(path);
  m_isClipped = true;
}
