#pragma once
// The kit's drawing interfaces: an entity draws itself into a world-draw object, which hands
// out the geometry sink its primitives go to and the traits that colour them. The kit's own
// drawing of stored proxy graphics decodes the binary primitive stream of a proxy entity into
// these calls.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dwgbridge/sdk/OdDbObjectId.h"
#include "dwgbridge/sdk/OdString.h"
#include "geometry/kit/OdGePoint3d.h"

class OdDbDatabase;

// The style a styled text is drawn with: an SHX font (file and big font file) or a TrueType
// typeface, the size and shape of the characters and how they are mirrored.
class OdGiTextStyle {
 public:
  OdString fileName;
  OdString bigFontFileName;
  // The TrueType typeface; empty for an SHX font.
  OdString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitchAndFamily = 0;
  double textSize = 0.0, xScale = 1.0, obliquingAngle = 0.0, trackingPercent = 1.0;
  bool backwards = false, upsideDown = false, vertical = false;
  bool underlined = false, overlined = false;
  bool isShxFont() const { return typeface.isEmpty(); }
};

// What the drawing of one entity knows of where it is drawn.
class OdGiContext {
 public:
  virtual ~OdGiContext() = default;
  virtual OdDbDatabase* database() const = 0;
};

class OdGiSubEntityTraits {
 public:
  virtual ~OdGiSubEntityTraits() = default;
  virtual void setColor(uint16_t colorIndex) = 0;
  // The colour word of a true colour (method byte and RGB).
  virtual void setTrueColor(uint32_t colorWord) = 0;
  virtual void setLayer(OdDbObjectId layerId) = 0;
  virtual void setLineType(OdDbObjectId linetypeId) = 0;
  virtual void setLineTypeScale(double scale) = 0;
};

class OdGiWorldGeometry {
 public:
  virtual ~OdGiWorldGeometry() = default;
  virtual void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) = 0;
  virtual void circle(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3) = 0;
  virtual void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                           const OdGeVector3d& startVector, double sweepAngle, int arcType) = 0;
  virtual void circularArc(const OdGePoint3d& start, const OdGePoint3d& point,
                           const OdGePoint3d& end, int arcType) = 0;
  virtual void polyline(std::size_t count, const OdGePoint3d* points,
                        const OdGeVector3d* normal) = 0;
  virtual void polygon(std::size_t count, const OdGePoint3d* points) = 0;
  // A face list is, per face, a vertex count (negative for a hole) and that many indices.
  virtual void shell(std::size_t vertexCount, const OdGePoint3d* vertices, std::size_t faceListSize,
                     const int32_t* faceList) = 0;
  // A row-major 4 by 4 matrix.
  virtual void pushModelTransform(const double (&matrix)[16]) = 0;
  virtual void popModelTransform() = 0;
  // A text of the given height, width factor and oblique angle (radians) along the direction.
  virtual void text(const OdGePoint3d& /*position*/, const OdGeVector3d& /*normal*/,
                    const OdGeVector3d& /*direction*/, double /*height*/, double /*width*/,
                    double /*oblique*/, const OdString& /*message*/) {}
  // A text in a style: at most length characters of message (a negative length: up to its
  // terminating zero), which is always terminated.
  virtual void text(const OdGePoint3d& /*position*/, const OdGeVector3d& /*normal*/,
                    const OdGeVector3d& /*direction*/, const wchar_t* /*message*/,
                    int32_t /*length*/, bool /*raw*/, const OdGiTextStyle* /*style*/) {}
};

class OdGiWorldDraw {
 public:
  virtual ~OdGiWorldDraw() = default;
  virtual OdGiWorldGeometry& geometry() = 0;
  virtual OdGiSubEntityTraits& subEntityTraits() = 0;
  // Null when the drawing has no context.
  virtual OdGiContext* context() { return nullptr; }
};

namespace OdGiProxyGraphics {
// Draws a proxy graphics stream: a header (total size, primitive count), then primitives of
// their own size and type. A size below a primitive's header or beyond the data left, and a
// count or index past what the primitive holds, end the stream there; primitives the kit does
// not draw are skipped. Narrow texts are in the database's code page (UTF-8 without one), wide
// texts are UTF-16; a text without its terminating zero ends the stream. Layer and linetype indices
// name the records of the database's tables in their order (null without a database or past the
// end). Gives the primitives read.
std::size_t draw(const std::vector<uint8_t>& data, OdGiWorldDraw& worldDraw,
                 OdDbDatabase* database = nullptr);
}  // namespace OdGiProxyGraphics
