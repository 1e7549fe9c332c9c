#pragma once
// A geometry sink that writes SHX text as curves: every stroke of every glyph becomes a
// polyline graph unit of its own, laid out exactly as the kernel lays out a text unit
// (alignment, rotation, mirroring, width factor, under- and overlines). TrueType text is
// written as by the plain sink. Strokes are drawn continuous whatever the traits' linetype,
// as text is. A writer that collects curves takes the strokes as pieces of curves instead,
// and TrueType glyphs as their contours.
#include "cadapi/draw/QyGiWorldGeometry.h"

class QyGiWorldGeometryImpTextToCurve : public QyGiWorldGeometryImp {
 public:
  using QyGiWorldGeometryImp::QyGiWorldGeometryImp;
  QyGiWorldGeometryImpTextToCurve(const QyGiWorldGeometryImpTextToCurve&) = default;
  QyGiWorldGeometryImpTextToCurve& operator=(const QyGiWorldGeometryImpTextToCurve&) = default;
  ~QyGiWorldGeometryImpTextToCurve() override = default;

  bool TextImp(const QyGePoint3d& position, const QyGeVector3d& normal, double rotation,
               double height, double widthFactor, double obliquingAngle, LPCTSTR text,
               bool upsideDown, bool backward, bool vertical, QyDb::TextHorzMode horz,
               QyDb::TextVertMode vert, int64_t fontId, int64_t bigFontId,
               const QyGeMatrix2d* placement, LPCTSTR trueTypeFace, bool bold, bool italic,
               int charset, int pitchAndFamily, double extra) override;

 private:
  // The contours of the TrueType glyphs, one unit of glyph outlines per character, laid out as
  // the text's extents measure it. False without a font manager, a view or traits.
  bool TrueTypeOutlines(const QyGePoint3d& position, double rotation, double height,
                        double widthFactor, double obliquingAngle, LPCTSTR text, bool upsideDown,
                        bool backward, bool vertical, QyDb::TextHorzMode horz,
                        QyDb::TextVertMode vert, const QyGeMatrix2d* placement,
                        LPCTSTR trueTypeFace, bool bold, int pitchAndFamily);
};
