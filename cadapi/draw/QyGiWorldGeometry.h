#pragma once
// The far end of world draw: every primitive an entity emits (lines, polylines, circles, arcs,
// ellipses, texts, fills) is written here as kernel graph units through a graph-unit writer.
// Before each primitive the sink brings the traits' kernel line property up to date and points
// the writer at the traits' display parameters, so that colour, layer state, line weight,
// linetype pattern and draw order travel with every unit. The sink owns nothing: writer,
// traits and world draw belong to the caller.
#include <cstdint>
#include <vector>

#include "cadapi/runtime/QyRxObject.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

class GraphUnitOpt;
class CDC;
class COleClientItem;
class COleDocument;
namespace Gdiplus {
class Image;
class TextureBrush;
}  // namespace Gdiplus

// The paint function of an owner-drawn unit: the device context, the unit's centre in device
// units, a device width and height, two values it need not read, the paint kind, a texture
// brush, two flags, a number it need not read and the unit's record. -1 after painting, 0 when
// there was nothing to paint.
using KvOwnerDrawProc = int (*)(CDC* dc, int x, int y, int deviceWidth, int deviceHeight, int, int,
                                int paintKind, Gdiplus::TextureBrush* brush, bool first,
                                bool second, double, void* record);
// Frees an owner-drawn unit's record; true.
using KvOwnerFreeProc = bool (*)(void* record);
class QyDbPolyline;
class QyGeMatrix3d;
class QyGiSubEntityTraitsImp;
class QyGiTextStyle;
class QyGiWorldDraw;
class QyGiWorldDrawImp;

namespace QyDb {
// Horizontal alignment of a text: 1 and 4 centre it on its position, 2 ends it there.
enum TextHorzMode : int32_t {
  kTextLeft = 0,
  kTextCenter = 1,
  kTextRight = 2,
  kTextAlign = 3,
  kTextMid = 4,
  kTextFit = 5
};
// Vertical alignment: 2 the middle of the height on the position, 3 the top, else the base.
enum TextVertMode : int32_t { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
}  // namespace QyDb

class QyGiGeometry : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyGiGeometry)
 public:
  virtual bool line(const QyGePoint2d& p1, const QyGePoint2d& p2) = 0;
  virtual bool line(const QyGePoint3d& p1, const QyGePoint3d& p2) = 0;
  // The normal is not used: circles are drawn in the XY plane.
  virtual bool circle(const QyGePoint3d& centre, double radius, const QyGeVector3d& normal) = 0;
  // Counter-clockwise from start to end (radians from the X axis).
  virtual bool Arc(const QyGePoint2d& centre, double radius, double startAngle,
                   double endAngle) = 0;
  // A text in a style; length and raw are not used.
  virtual bool text(const QyGePoint3d& position, const QyGeVector3d& normal, double rotation,
                    LPCTSTR text, int32_t length, bool raw, const QyGiTextStyle& style,
                    QyDb::TextHorzMode horz, QyDb::TextVertMode vert, double extra) = 0;
  // A text in the kernel's default fonts.
  virtual bool text(const QyGePoint3d& position, const QyGeVector3d& normal, double rotation,
                    double height, double widthFactor, double obliquingAngle, LPCTSTR text,
                    QyDb::TextHorzMode horz, QyDb::TextVertMode vert) = 0;
  // One shape of the style's shape file (its big font for numbers it does not hold), placed
  // as a one-character text.
  virtual bool shape(const QyGePoint3d& position, const QyGeVector3d& normal, double rotation,
                     double height, double widthFactor, double obliquingAngle, short shapeNumber,
                     const QyGiTextStyle& style, QyDb::TextHorzMode horz,
                     QyDb::TextVertMode vert) = 0;
  // Angles are geometric angles from the major axis, which lies at `rotation` from X.
  virtual void Ellipse(const QyGePoint3d& centre, double majorRadius, double minorRadius,
                       double rotation, double startAngle, double endAngle) = 0;
  // A point at the position in the figure of the traits' point display mode and size.
  virtual bool point(const QyGePoint3d& position) = 0;
  virtual bool xline(const QyGePoint3d& p1, const QyGePoint3d& p2) = 0;
  virtual bool ray(const QyGePoint3d& base, const QyGeVector3d& direction) = 0;
  // Points projected to XY, written as one open polyline.
  virtual bool polyline(uint32_t count, const QyGePoint3d* points, const QyGeVector3d* normal,
                        int64_t marker) = 0;
  // A length in view units as document units.
  virtual double ViewLongToDocLong(double length) = 0;
  // A lightweight polyline with its widths, in the current linetype; with `continuous` a
  // simple pattern runs on over its vertices. The whole polyline is drawn: the index and the
  // count are not used.
  virtual bool pline(const QyDbPolyline& polyline, uint32_t fromIndex, uint32_t numSegs,
                     bool continuous) = 0;

  // The text along a direction: the rotation is the direction's angle from X measured about
  // -Z; the width is not used.
  bool text(const QyGePoint3d& position, const QyGeVector3d& normal, const QyGeVector3d& direction,
            double height, double width, double obliquingAngle, LPCTSTR text);
  // A picture file centred on `centre`, (pixel width x scale) by (pixel height x scale) units,
  // turned by `rotation` and clipped to `clip`. Only the sink writes pictures: other geometries
  // draw nothing. TIFF files are not read. With `outlineOnly` the picture's four edges are drawn
  // instead of it; otherwise its two diagonals are written as select lines, so that it can be
  // picked, and the picture is handed to DrawImage. A file that cannot be read shows its name
  // ("Empty FileName" for none) at the centre, `textHeight` high, when `showNameWhenMissing`
  // asks for it. A picture of no pixels draws nothing. The server family reads no pictures:
  // there every file is one that cannot be read. True in every case.
  bool DrawImageEx(const QyGePoint3d& centre, double rotation, double scale, LPCTSTR fileName,
                   const std::vector<QyGePoint2d>& clip, bool showNameWhenMissing,
                   double textHeight, bool outlineOnly);
};

class QyDbSplineImp;

class QyGiWorldGeometry : public QyGiGeometry {
  QYRX_DECLARE_MEMBERS(QyGiWorldGeometry)
};

class QyGiWorldGeometryImp : public QyGiWorldGeometry {
  QYRX_DECLARE_MEMBERS(QyGiWorldGeometryImp)
 public:
  explicit QyGiWorldGeometryImp(GraphUnitOpt* writer);
  QyGiWorldGeometryImp(const QyGiWorldGeometryImp&) = default;
  QyGiWorldGeometryImp& operator=(const QyGiWorldGeometryImp&) = default;
  ~QyGiWorldGeometryImp() override = default;

  bool line(const QyGePoint2d& p1, const QyGePoint2d& p2) override;
  bool line(const QyGePoint3d& p1, const QyGePoint3d& p2) override;
  bool circle(const QyGePoint3d& centre, double radius, const QyGeVector3d& normal) override;
  bool Arc(const QyGePoint2d& centre, double radius, double startAngle, double endAngle) override;
  bool text(const QyGePoint3d& position, const QyGeVector3d& normal, double rotation, LPCTSTR text,
            int32_t length, bool raw, const QyGiTextStyle& style, QyDb::TextHorzMode horz,
            QyDb::TextVertMode vert, double extra) override;
  bool text(const QyGePoint3d& position, const QyGeVector3d& normal, double rotation, double height,
            double widthFactor, double obliquingAngle, LPCTSTR text, QyDb::TextHorzMode horz,
            QyDb::TextVertMode vert) override;
  using QyGiGeometry::text;
  // This kernel has no shape units: the shape's strokes are written as polylines.
  bool shape(const QyGePoint3d& position, const QyGeVector3d& normal, double rotation,
             double height, double widthFactor, double obliquingAngle, short shapeNumber,
             const QyGiTextStyle& style, QyDb::TextHorzMode horz, QyDb::TextVertMode vert) override;
  void Ellipse(const QyGePoint3d& centre, double majorRadius, double minorRadius, double rotation,
               double startAngle, double endAngle) override;
  // Prepares the writer with the traits' display parameters and draws the point's figure
  // (DrawPointFigure) through the world draw's geometry. False without a writer or traits.
  bool point(const QyGePoint3d& position) override;
  bool xline(const QyGePoint3d& p1, const QyGePoint3d& p2) override;
  bool ray(const QyGePoint3d& base, const QyGeVector3d& direction) override;
  bool polyline(uint32_t count, const QyGePoint3d* points, const QyGeVector3d* normal,
                int64_t marker) override;
  double ViewLongToDocLong(double length) override;
  // Prepares the writer with the traits' display parameters (the linetype pattern among them)
  // and lets the polyline draw itself through the hook, with no transform, arcs as arcs and
  // widths as they are. False without a writer, traits or hook.
  bool pline(const QyDbPolyline& polyline, uint32_t fromIndex, uint32_t numSegs,
             bool continuous) override;

  // Prepares the writer with the traits' display parameters and lets the spline draw itself
  // through the hook, with no transform. False without a spline, writer, traits or hook.
  virtual bool Spline(const QyDbSplineImp* spline);
  // One open polyline; fewer than two points write nothing. With dashes, the polyline is laid
  // with that simple pattern instead of the traits' one.
  virtual bool lines(const std::vector<QyGePoint2d>& points, const std::vector<double>* dashes);
  // The text primitive every text form ends in. A TrueType face is drawn in the kernel's
  // default SHX fonts, since this kernel has no TrueType units.
  virtual bool TextImp(const QyGePoint3d& position, const QyGeVector3d& normal, double rotation,
                       double height, double widthFactor, double obliquingAngle, LPCTSTR text,
                       bool upsideDown, bool backward, bool vertical, QyDb::TextHorzMode horz,
                       QyDb::TextVertMode vert, int64_t fontId, int64_t bigFontId,
                       const QyGeMatrix2d* placement, LPCTSTR trueTypeFace, bool bold, bool italic,
                       int charset, int pitchAndFamily, double extra);
  // A filled quadrilateral, corners in the given order.
  virtual bool Solid(const QyGePoint2d& p1, const QyGePoint2d& p2, const QyGePoint2d& p3,
                     const QyGePoint2d& p4);
  // A filled polygon that masks what lies below, with its closed outline when `flag` is set;
  // fewer than three points write nothing.
  virtual bool Wiepout(const std::vector<QyGePoint3d>& points, bool flag);
  // A paper-space viewport: the display holding what it shows, drawn into the sheet rectangle
  // from `lowerLeft` to `upperRight` (clipped to the polygon when one is given) at the content
  // scale. The display is handed over in every case: it becomes the content of the sheet's
  // viewport unit, which draws it turned and scaled onto the frame; false (the display
  // released) when there is no builder to take it.
  virtual bool ViewProt(const QyGePoint3d& lowerLeft, const QyGePoint3d& upperRight,
                        const std::vector<QyGePoint3d>& clip, void* display, double scale);
  // A picture on the parallelogram of its corners (p0 the picture's lower-left corner, p1 its
  // upper-left, p2 its upper-right, p3 its lower-right), clipped to the polygon when that has
  // more than two points. The picture is handed over in every case: the picture unit keeps it
  // and deletes it when it goes; without a writer or traits it is deleted at once and false
  // answered.
  virtual bool DrawImage(const QyGePoint2d& p0, const QyGePoint2d& p1, const QyGePoint2d& p2,
                         const QyGePoint2d& p3, Gdiplus::Image* image,
                         const std::vector<QyGePoint2d>& clip);
  // The frame of an embedded object on the same parallelogram; the document and item are not
  // owned. No embedded object can be shown on this platform, so the frame paints nothing.
  virtual bool OleDraw(const QyGePoint2d& p0, const QyGePoint2d& p1, const QyGePoint2d& p2,
                       const QyGePoint2d& p3, COleDocument* document, COleClientItem* item);
  // A line never shown, along which the entity can be picked.
  virtual bool SelectLine(const QyGePoint2d& p1, const QyGePoint2d& p2);
  // A permanent grip marker at the point: `size` pixels either side, in the colour
  // (0x00BBGGRR), whatever the zoom.
  virtual bool PermanentGrid(const QyGePoint3d& point, unsigned long color, int size);
  // A unit over the rectangle from the lower-left to the upper-right corner that the kernel
  // paints by calling `draw` with the record and frees with `free`; the two flags travel with
  // it. The record is handed over in every case (freed at once, and false answered, without a
  // writer or traits).
  virtual bool OwnerDraw(const QyGePoint2d& lowerLeft, const QyGePoint2d& upperRight, void* record,
                         KvOwnerDrawProc draw, KvOwnerFreeProc free, bool cdcDraw, bool drawFlag);
  // A text in a style under a placement matrix.
  virtual bool MText(const QyGePoint3d& position, const QyGeVector3d& normal, double rotation,
                     LPCTSTR text, int32_t length, bool raw, const QyGiTextStyle& style,
                     QyDb::TextHorzMode horz, QyDb::TextVertMode vert,
                     const QyGeMatrix2d* placement);

  // One block reference as an instance of its block's display data: the matrix maps that data
  // into the drawing, the handles name the reference and the block, the box (document
  // coordinates) is the reference's and the clip points (null: none) are in the block data's
  // coordinates, inverted when the clip keeps what lies outside them. The pending traits are
  // resolved first. False without a writer or traits.
  bool BlockReference(const QyGeMatrix3d& transform, uint64_t referenceHandle, uint64_t blockHandle,
                      bool fromExternalReference, double minX, double minY, double minZ,
                      double maxX, double maxY, double maxZ, const QyArray<QyGePoint3d>* clipPoints,
                      bool clipInverted = false);

  // The figure, then the square, then the circle of the traits' point display mode around the
  // position, drawn with the world draw's line and circle; on the layer "Defpoints" always a
  // dot. A size of 0 means 27 pixels of the writer's view (1 without one). True.
  static bool DrawPointFigure(QyGiWorldDraw* worldDraw, GraphUnitOpt* writer,
                              const QyGePoint3d& position);

  // Stores the world draw and takes its traits.
  void SetWordDraw(QyGiWorldDrawImp* draw);
  QyGiWorldDrawImp* GetWorldDraw() const { return m_draw; }
  GraphUnitOpt* GetWriter() const { return m_writer; }
  QyGiSubEntityTraitsImp* GetTraits() const { return m_traits; }

 protected:
  // Brings the line property up to date and points the writer at the traits' block; false
  // when the sink has no writer or no traits.
  bool Prologue();
  bool TextUseStyleImp(const QyGePoint3d& position, const QyGeVector3d& normal, double rotation,
                       LPCTSTR text, const QyGiTextStyle& style, QyDb::TextHorzMode horz,
                       QyDb::TextVertMode vert, const QyGeMatrix2d* placement,
                       QyGiWorldGeometryImp* target, double extra);
  // The shape's strokes placed at the position under the outer matrix; false without a font
  // manager. A number the fonts do not hold writes nothing.
  bool ShapeImp(const QyGePoint3d& position, double rotation, double height, double widthFactor,
                double obliquingAngle, short shapeNumber, const QyGiTextStyle& style,
                QyDb::TextHorzMode horz, QyDb::TextVertMode vert, const QyGeMatrix2d* outer);
  // Chord points of an elliptical arc written as one polyline.
  static bool ImpEllipseArc(const QyGePoint3d& centre, double a, double b, double rotation,
                            double startAngle, double endAngle, GraphUnitOpt* writer,
                            const QyGeMatrix2d* matrix, double scale);
  // The length that reaches across the whole logic square, in document units.
  double DocumentReach() const;

  QyGiWorldDrawImp* m_draw = nullptr;
  GraphUnitOpt* m_writer;
  QyGiSubEntityTraitsImp* m_traits = nullptr;
};
