#include "cadapi/draw/QyGiWorldGeometryImpTextToCurve.h"

#include "cadapi/draw/KvGlyphStrokeWriter.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/builder/KvTextStrokes.h"
#include "kernel/core/KernelData.h"
#include "kernel/fonts/KvShxFilesManage.h"

namespace {

// Below and above the base line, in glyph heights, where underlines and overlines run; the
// kernel's text units draw them at the same heights.
constexpr double kUnderlineAt = -0.2;
constexpr double kOverlineAt = 1.2;

}  // namespace

bool QyGiWorldGeometryImpTextToCurve::TextImp(
    const QyGePoint3d& position, const QyGeVector3d& normal, double rotation, double height,
    double widthFactor, double obliquingAngle, LPCTSTR text, bool upsideDown, bool backward,
    bool vertical, QyDb::TextHorzMode horz, QyDb::TextVertMode vert, int64_t fontId,
    int64_t bigFontId, const QyGeMatrix2d* placement, LPCTSTR trueTypeFace, bool bold, bool italic,
    int charset, int pitchAndFamily, double extra) {
  if (trueTypeFace != nullptr && *trueTypeFace != 0)
    return QyGiWorldGeometryImp::TextImp(position, normal, rotation, height, widthFactor,
                                         obliquingAngle, text, upsideDown, backward, vertical, horz,
                                         vert, fontId, bigFontId, placement, trueTypeFace, bold,
                                         italic, charset, pitchAndFamily, extra);
  KvShxFilesManage* fonts = KernelData::Instance().m_shxFilesManager.get();
  if (fonts == nullptr || !Prologue()) return false;
  const KvStringA t = KvShxFilesManage::ProcUnicode(
      KvStringA(CStringA(text != nullptr ? text : _T("")).GetString()));
  if (t.empty()) return true;
  const double inkWidth =
      fonts->ComputeShxTextWidth(t.c_str(), fontId, bigFontId, height, widthFactor);
  QyGePoint2d start;
  QyGeMatrix2d place;
  GraphUnitOpt::ComputeText(
      QyGePoint2d(position.x, position.y), inkWidth, static_cast<GraphUnitOpt::TextHorzMode>(horz),
      static_cast<GraphUnitOpt::TextVertMode>(vert), height, rotation, obliquingAngle, upsideDown,
      backward, vertical, placement, start, place);
  const KvText::Affine placeMap = KvText::AffineOf(place);

  KvGlyphStrokeWriter strokes(m_writer, &m_traits->GetDisplayParam());
  const char* at = t.c_str();
  bool underline = false, overline = false;
  double penX = start.x, penY = start.y;
  KvText::Glyph g;
  while (KvText::NextGlyph(*fonts, fontId, bigFontId, at, underline, overline, g)) {
    // A glyph without height has no scale: it draws nothing and does not move the pen.
    if (g.height == 0.0) continue;
    const double s = height / g.height;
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
