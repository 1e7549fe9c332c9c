/*
 * Text becomes curves here by one of three routes, chosen from the typeface and the writer. SHX
 * text is decoded glyph by glyph and its strokes go through KvGlyphStrokeWriter; a named TrueType
 * face goes to TrueTypeOutlines when the writer collects curves and to the base class otherwise.
 * Both routes written out here first find the width of the whole text, let
 * GraphUnitOpt::ComputeText turn it into a start point and a placement matrix, and then walk the
 * glyphs with a pen. The pen moves along X in the unplaced layout, so rotation, mirroring and
 * slant come from the matrix alone.
 */
#include "cadapi/draw/QyGiWorldGeometryImpTextToCurve.h"

#include <memory>
#include <utility>
#include <vector>

#include "cadapi/draw/KvGlyphStrokeWriter.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/builder/KvTextStrokes.h"
#include "kernel/core/KernelData.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/text/KvTrueTypeMetrics.h"
#include "kernel/view/KvViewData.h"
#include "platform/win/CodePage.h"

namespace {

// The factor from a TrueType face's cell height to the height of a text, as the text's
// extents measure it.
constexpr double kTrueTypeFactor = 1.42;

// Below and above the base line, in glyph heights, where underlines and overlines run; the
// kernel's text units draw them at the same heights.
constexpr double kUnderlineAt = -0.2;
// Taken in the glyph's own units, before scaling: for a glyph 10 units high the underline runs at
// -2 and the overline at 12.
constexpr double kOverlineAt = 1.2;

}  // namespace

bool QyGiWorldGeometryImpTextToCurve::TextImp(
    const QyGePoint3d& position, const QyGeVector3d& normal, double rotation, double height,
    double widthFactor, double obliquingAngle, LPCTSTR text, bool upsideDown, bool backward,
    bool vertical, QyDb::TextHorzMode horz, QyDb::TextVertMode vert, int64_t fontId,
    int64_t bigFontId, const QyGeMatrix2d* placement, LPCTSTR trueTypeFace, bool bold, bool italic,
    int charset, int pitchAndFamily, double extra) {
  // The writer is tested here because TrueTypeOutlines uses it before it reaches Prologue. Without
  // a writer a TrueType text falls through to the base class.
  if (trueTypeFace != nullptr && *trueTypeFace != 0 && m_writer != nullptr &&
      m_writer->IsCollectCurves())
    return TrueTypeOutlines(position, rotation, height, widthFactor, obliquingAngle, text,
                            upsideDown, backward, vertical, horz, vert, placement, trueTypeFace,
                            bold, pitchAndFamily);
  if (trueTypeFace != nullptr && *trueTypeFace != 0)
    return QyGiWorldGeometryImp::TextImp(position, normal, rotation, height, widthFactor,
                                         obliquingAngle, text, upsideDown, backward, vertical, horz,
                                         vert, fontId, bigFontId, placement, trueTypeFace, bold,
                                         italic, charset, pitchAndFamily, extra);
  KvShxFilesManage* fonts = KernelData::Instance().m_shxFilesManager.get();
  // Prologue also guarantees the traits that the stroke writer dereferences below, so this test
  // must stay ahead of it.
  if (fonts == nullptr || !Prologue()) return false;
  const KvStringA t = KvShxFilesManage::ProcUnicode(
      KvStringA(CStringA(text != nullptr ? text : _T("")).GetString()));
  // An empty text counts as drawn: the answer is true and no stroke is written.
  if (t.empty()) return true;
  const double inkWidth =
      fonts->ComputeShxTextWidth(t.c_str(), fontId, bigFontId, height, widthFactor);
  QyGePoint2d start;
  QyGeMatrix2d place;
  // Alignment needs the width of the whole text, which is why it is measured before the first
  // glyph is placed.
  GraphUnitOpt::ComputeText(
      QyGePoint2d(position.x, position.y), inkWidth, static_cast<GraphUnitOpt::TextHorzMode>(horz),
      static_cast<GraphUnitOpt::TextVertMode>(vert), height, rotation, obliquingAngle, upsideDown,
      backward, vertical, placement, start, place);
  const KvText::Affine placeMap = KvText::AffineOf(place);

  KvGlyphStrokeWriter strokes(m_writer, &m_traits->GetDisplayParam(), m_writer->IsCollectCurves());
  const char* at = t.c_str();
  bool underline = false, overline = false;
  double penX = start.x, penY = start.y;
  KvText::Glyph g;
  while (KvText::NextGlyph(*fonts, fontId, bigFontId, at, underline, overline, g)) {
    // A glyph without height has no scale: it draws nothing and does not move the pen.
    if (g.height == 0.0) continue;
    // Scales the glyph to the text height. With height 5, a glyph 10 high and 6 wide and a width
    // factor of 0.8, s is 0.5 and the pen later advances 6 x 0.5 x 0.8 = 2.4.
    const double s = height / g.height;
    // The glyph is first scaled and moved to the pen, then placed; the other order would shift it
    // along the unrotated axis.
    const KvText::Affine glyph =
        placeMap.After(KvText::Frame(penX, penY, s * widthFactor, 0.0, 0.0, s));
    strokes.Strokes(g.plines, glyph);
    if (underline)
      strokes.Line(0.0, kUnderlineAt * g.height, g.width, kUnderlineAt * g.height, glyph);
    if (overline) strokes.Line(0.0, kOverlineAt * g.height, g.width, kOverlineAt * g.height, glyph);
    penX += g.width * s * widthFactor;
  }
  return true;
}

// The caller must have checked that m_writer is not null. Works in two passes, since the start
// point depends on the summed advances: the first collects codes and widths, the second fetches
// and places the contours.
bool QyGiWorldGeometryImpTextToCurve::TrueTypeOutlines(
    const QyGePoint3d& position, double rotation, double height, double widthFactor,
    double obliquingAngle, LPCTSTR text, bool upsideDown, bool backward, bool vertical,
    QyDb::TextHorzMode horz, QyDb::TextVertMode vert, const QyGeMatrix2d* placement,
    LPCTSTR trueTypeFace, bool bold, int pitchAndFamily) {
  KvShxFilesManage* fonts = KernelData::Instance().m_shxFilesManager.get();
  KvViewData* view = m_writer->GetViewData();
  if (fonts == nullptr || view == nullptr || !Prologue()) return false;
  const CStringA narrow(text != nullptr ? text : _T(""));
  const CStringA face(trueTypeFace);
  const int charset = KvText::CharsetOfCodePage(GetACP());
  const int pitch = pitchAndFamily & 0xFF;
  // The characters and their advances, laid out as the text's extents measure them.
  std::vector<uint32_t> codes;
  std::vector<double> advances;
  double inkWidth = 0.0;
  // A text height of 10 asks for a cell height of 14.2; advances and outlines must use the same
  // cell, or the glyphs would drift from their measured places.
  const double cell = height * kTrueTypeFactor;
  for (const char* at = narrow.GetString(); *at != 0;) {
    int consumed = 0;
    bool doubleByte = false;
    const int code = fonts->GetCharCode(at, KvShxFile::kBigfontVersion, consumed, doubleByte, true);
    // A code of -1 or a step of no bytes ends the text; without the second test the loop could
    // stay on one byte for good.
    if (code == -1 || consumed <= 0) break;
    at += consumed;
    // Other negative codes are skipped, but only after the pointer has moved past them.
    if (code < 0) continue;
    codes.push_back(static_cast<uint32_t>(code));
    advances.push_back(
        KvText::TrueTypeAdvance(face.GetString(), codes.back(), bold, charset, pitch, cell) *
        widthFactor);
    inkWidth += advances.back();
  }
  QyGePoint2d start;
  QyGeMatrix2d place;
  GraphUnitOpt::ComputeText(
      QyGePoint2d(position.x, position.y), inkWidth, static_cast<GraphUnitOpt::TextHorzMode>(horz),
      static_cast<GraphUnitOpt::TextVertMode>(vert), height, rotation, obliquingAngle, upsideDown,
      backward, vertical, placement, start, place);
  double penX = start.x;
  for (size_t i = 0; i < codes.size(); ++i) {
    std::vector<KvText::TrueTypeContour> contours;
    KvText::TrueTypeOutline(face.GetString(), codes[i], bold, charset, pitch, cell, contours);
    auto outlines = std::make_unique<SpaceData::stuGlyphOutlinesPropery>();
    for (const KvText::TrueTypeContour& contour : contours) {
      SpaceData::stuGlyphOutlinesPropery::Path path;
      for (const auto& [x, y] : contour) {
        // The width factor stretches X only and is applied before placement, so it acts along the
        // text's own base line even when the text is rotated.
        const QyGePoint2d drawing = place * QyGePoint2d(penX + x * widthFactor, start.y + y);
        const QyGePoint3d device = view->DToV(QyGePoint3d(drawing.x, drawing.y, 0.0));
        path.x.push_back(device.x);
        path.y.push_back(device.y);
      }
      outlines->paths.push_back(std::move(path));
    }
    // A character without contours still hands over a unit, one with no paths. Ownership passes to
    // the writer, so a new object is made for each character.
    m_writer->GlyphOutlines(std::move(outlines));
    penX += advances[i];
  }
  return true;
}
