/*
 * Lays out, measures, draws, explodes and files multi-line text. QyDbMText is the public object
 * and checks read or write access; its QyDbMTextImp holds the parameters, the fragments laid out
 * from them and two marks: m_isUpTextFragment for a stale layout and m_layoutReleased for one that
 * was given up. Setters store a value and set the stale mark, and the next worldDraw or explode
 * lays the text out through LayoutMText into a MTextFragmentOutput. EnsureLaidOut tests the
 * released mark alone, and copying, filing, moving and measuring call it first. The columns, the
 * mask and the fragments are filed only by the kinds of filer that the two Files... helpers
 * accept.
 */
#include "cadapi/text/QyDbMText.h"

#include <stdlib.h>

#include <cmath>
#include <cwctype>
#include <memory>
#include <string>
#include <type_traits>

#include "base/core/KvNumeric.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbDwgFilerAdapter.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvWorldDrawInitOCS.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiTextStyle.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/text/MTextFragmentOutput.h"
#include "cadapi/text/MTextLine.h"
#include "cadapi/text/QyDbText.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvTempMemoryBuffer.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/text/KvTextWidth.h"
#include "platform/win/KvFamily.h"

using Qycore::ErrorStatus;

namespace {

// The maker given to QYRX_DEFINE_MEMBERS below, for creating an empty text from its registered
// class.
QyRxObject* NewMText() { return new QyDbMText(); }

// The angle of a fragment's direction from the X axis; 0 for a zero vector.
double AngleOf(const QyGeVector3d& v) {
  if (v.x == 0.0 && v.y == 0.0) return 0.0;
  return std::atan2(v.y, v.x);
}

// The kernel's font and width calls take char strings, so names and text pass through here first.
std::string Narrow(const CString& text) {
  return std::string(CStringA(text.GetString()).GetString());
}

bool EqualNoCase(const CString& a, const TCHAR* b) { return a.CompareNoCase(b) == 0; }

// Whether the text holds Chinese (or other double-byte) characters.
bool HoldsHz(const CString& text) {
  // The limit depends on the character type: in the server family any byte from 0x80 up counts,
  // otherwise only units from 0x2E80 up, so an accented Latin letter such as 0xE9 does not count
  // there.
  for (int i = 0; i < text.GetLength(); ++i) {
    if constexpr (kv::kServerFamily) {
      if (static_cast<unsigned char>(text[i]) >= 0x80) return true;
    } else {
      if (static_cast<uint32_t>(text[i]) >= 0x2E80) return true;
    }
  }
  return false;
}

// The text style's fonts and settings as the drawing reads them.
struct StyleFonts {
  CString file, big, face;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  double oblique = 0.0;
};

bool ReadStyleFonts(const QyDbObjectId& id, StyleFonts& s) {
  // Only a null id or a record that cannot be opened fails. A font name the record does not give
  // stays empty in s, and PickFonts treats an empty name as not set.
  if (id.isNull()) return false;
  QyDbObjectPointer<QyDbTextStyleTableRecord> record(id, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return false;
  const TCHAR* name = nullptr;
  if (record->fileName(name) == Qycore::eOk && name != nullptr) s.file = name;
  name = nullptr;
  if (record->bigFontFileName(name) == Qycore::eOk && name != nullptr) s.big = name;
  TCHAR* face = nullptr;
  if (record->font(face, s.bold, s.italic, s.charset, s.pitch) == Qycore::eOk && face != nullptr)
    s.face = face;
  // The face name is handed over as an allocated string, so it is freed here on success and
  // failure alike; it starts as null, which free accepts.
  free(face);
  s.oblique = record->obliquingAngle();
  return true;
}

// The fonts the drawing uses for a fragment, with the width multiplier and height factor that
// go with them.
struct FragmentFonts {
  CString file, big, face;
  // The glyphs keep the width their font and width factor give them.
  double widthMultiplier = 1.0;
  // Multiplies the fragment's height when drawing: with 1.2 a height of 2.5 is drawn as 3.0.
  double heightFactor = 1.0;
};

FragmentFonts PickFonts(const QyDbMTextFragment& f, const StyleFonts& style) {
  FragmentFonts p;
  // A font named in the fragment's own formatting wins over the style's; the style only fills the
  // gaps.
  p.file = f.fontFile.IsEmpty() ? style.file : f.fontFile;
  p.big = f.bigFontFile.IsEmpty() ? style.big : f.bigFontFile;
  p.face = f.typeface;
  // A typeface that merely repeats the file name is no typeface; left in place it would keep the
  // shape file rules below from applying.
  if (EqualNoCase(p.face, p.file.GetString())) p.face.Empty();
  // The style's typeface steps in only when a shape font is missing. With a file font but no big
  // font, Latin text stays with the file font, while text for which HoldsHz is true goes to the
  // typeface.
  if (p.face.IsEmpty() && !style.face.IsEmpty() && (p.file.IsEmpty() || p.big.IsEmpty()) &&
      (HoldsHz(f.text) || p.file.IsEmpty()))
    p.face = style.face;
  if ((EqualNoCase(p.big, _T("intecad.shx")) || EqualNoCase(p.big, _T("intecad"))) &&
      (EqualNoCase(p.file, _T("isocp.shx")) || EqualNoCase(p.file, _T("isocp"))))
    p.widthMultiplier = 1.1;
  // The big font is replaced by gbcbig.shx, drawn 1.2 times as high. This applies only to text
  // without a typeface, since a typeface does not use the big font.
  if (p.face.IsEmpty() &&
      (EqualNoCase(p.big, _T("bigfont.shx")) || EqualNoCase(p.big, _T("bigfont")))) {
    p.big = _T("gbcbig.shx");
    p.widthMultiplier = 1.0;
    p.heightFactor = 1.2;
  }
  return p;
}

bool FontsReady() { return Kv::HasShxFilesManager(); }

// The font's id; 0 (no font) for no name and before the kernel has a font manager.
int64_t FontIdOf(const CString& name) {
  if (name.IsEmpty() || !FontsReady()) return 0;
  return Kv::ShxFilesManager().GetIdForShxFileName(KvStringA(Narrow(name).c_str()));
}

// Holds the kernel's scratch block for one layout and gives it back (cleared) at the end.
class ScratchHold {
 public:
  // m_buffer is declared before m_bytes and so is set before this body runs. A null block means
  // that there is no buffer or that its use was not granted; callers must ask granted() before
  // they use scratch().
  ScratchHold() : m_buffer(Kv::GetTempMemoryBuffer()) {
    m_bytes = m_buffer != nullptr ? m_buffer->GetUseRight(MTextScratch::kBlockSize) : nullptr;
  }
  ~ScratchHold() {
    // Only a granted use is given back, so a hold that got nothing does not release a block it
    // never had.
    if (m_bytes != nullptr) m_buffer->FreeUseRight();
  }
  // A copy would give the same block back twice.
  ScratchHold(const ScratchHold&) = delete;
  ScratchHold& operator=(const ScratchHold&) = delete;
  MTextScratch scratch() const { return MTextScratch{m_bytes, MTextScratch::kBlockSize}; }
  bool granted() const { return m_bytes != nullptr; }

 private:
  KvTempMemoryBuffer* m_buffer;
  char* m_bytes = nullptr;
};

// The background mask behind the text, drawn before its glyphs: each rectangle filled in the
// mask's colour, or masking in the drawing's background, and framed when the mask asks for a
// frame (in the text's own colour).
void DrawMask(QyGiWorldGeometryImp& geometry, QyGiSubEntityTraits* traits,
              const QyDbMTextBackground& mask, const std::vector<QyGePoint3d>& corners) {
  // Fill and frame are independent flags: a mask may have both, only one, or neither, and then
  // nothing is drawn.
  const bool fill = (mask.flags & QyDbMTextBackground::kFill) != 0;
  const bool frame = (mask.flags & QyDbMTextBackground::kFrame) != 0;
  const bool viewColour = (mask.flags & QyDbMTextBackground::kDrawingBackground) != 0;
  // A mask in the drawing's background takes the view's colour (black without a host).
  QyCmColor colour = mask.color;
  if (viewColour) {
    unsigned char red = 0, green = 0, blue = 0;
    Kv::GetViewColor(red, green, blue);
    colour.setRGB(red, green, blue);
  }
  // Four corners make one rectangle and an incomplete group at the end is left out: 10 corners
  // give two rectangles.
  for (size_t at = 0; at + 4 <= corners.size(); at += 4) {
    const std::vector<QyGePoint3d> box(corners.begin() + static_cast<std::ptrdiff_t>(at),
                                       corners.begin() + static_cast<std::ptrdiff_t>(at) + 4);
    if (fill) {
      QyCmColor saved;
      if (traits != nullptr) {
        saved = traits->trueColor();
        traits->setTrueColor(colour);
      }
      if (viewColour)
        geometry.Wiepout(box, false);
      else
        geometry.Solid(box[0].convertXYPlanar2d(), box[1].convertXYPlanar2d(),
                       box[2].convertXYPlanar2d(), box[3].convertXYPlanar2d());
      // Restored before the frame is drawn, not after the loop, so that the frame lines get the
      // text's colour instead of the mask's.
      if (traits != nullptr) traits->setTrueColor(saved);
    }
    if (frame)
      for (size_t k = 0; k < 4; ++k) geometry.line(box[k], box[(k + 1) % 4]);
  }
}

CString Trimmed(const CString& text) {
  // Trim works in place, so it is done on a copy. It takes off spaces only; tabs stay.
  CString t(text);
  t.Trim(_T(' '));
  return t;
}

}  // namespace

QYRX_DEFINE_MEMBERS(QyDbMText, QyDbEntity, &NewMText)

// --- Implementation object ---

void QyDbMTextImp::CopyFrom(const QyDbMTextImp& o) {
  // The layout, its marks and the cached extents are copied with the parameters, so the copy
  // stands exactly where the source does, whether laid out, stale or released. A field added to
  // the class has to be added here as well.
  m_fragments = o.m_fragments;
  m_location = o.m_location;
  m_direction = o.m_direction;
  m_rotation = o.m_rotation;
  m_width = o.m_width;
  m_textHeight = o.m_textHeight;
  m_attachment = o.m_attachment;
  m_flowDirection = o.m_flowDirection;
  m_contents = o.m_contents;
  m_lineSpacingFactor = o.m_lineSpacingFactor;
  m_lineSpacingStyle = o.m_lineSpacingStyle;
  m_columns = o.m_columns;
  m_background = o.m_background;
  m_maskCorners = o.m_maskCorners;
  m_isUpTextFragment = o.m_isUpTextFragment;
  m_layoutReleased = o.m_layoutReleased;
  for (int i = 0; i < 4; ++i) m_cachedExtents[i] = o.m_cachedExtents[i];
#ifdef KV_SERVER_FAMILY
  m_disableObjectCloseProc = o.m_disableObjectCloseProc;
#endif
}

// Each carriage return and line feed pair becomes the paragraph code of multi-line text, a
// backslash and P. A line feed on its own stays as it is.
void QyDbMTextImp::relpaceLineBreak() { m_contents.Replace(_T("\r\n"), _T("\\P")); }

QyGePoint3d QyDbMTextImp::getOCSPostion() const {
  // The first fragment's location, or the text's own location while there are no fragments. The
  // answer can therefore change when the text is laid out.
  return m_fragments.empty() ? m_location : m_fragments.front().location;
}

bool QyDbMTextImp::compareContent(QyDbMText* other) const {
  // True means the texts differ. The fragments are joined without the spaces at their ends, so the
  // same words broken into lines at other places still count as equal. Fonts, colours and
  // positions play no part, and a null text compares as an empty one. Nothing is laid out here;
  // the fragments are taken as they stand.
  CString mine, theirs;
  for (const QyDbMTextFragment& f : m_fragments) mine += Trimmed(f.text);
  if (other != nullptr)
    for (const QyDbMTextFragment& f : other->mtextImp()->m_fragments) theirs += Trimmed(f.text);
  return mine != theirs;
}

bool QyDbMTextImp::ModifyMtextColor(const CString& in, CString& out) {
  // Empty input leaves out untouched. For other input out is always written, also when nothing was
  // removed and the result is false.
  if (in.IsEmpty()) return false;
  const int n = in.GetLength();
  CString result;
  bool removed = false;
  int i = 0;
  while (i < n) {
    if (in[i] == _T('\\') && i + 1 < n && (in[i + 1] == _T('C') || in[i + 1] == _T('c'))) {
      if (i + 2 >= n) {
        // A colour code with nothing after it is dropped.
        removed = true;
        break;
      }
      // Skips the number and one closing semicolon. For \C1;Red, j starts at the 1, stops at the
      // semicolon and steps over it, so the copy goes on at R and the result is Red.
      int j = i + 2;
      while (j < n && ((in[j] >= _T('0') && in[j] <= _T('9')) || in[j] == _T('+') ||
                       in[j] == _T('-') || in[j] == _T('.')))
        ++j;
      if (j < n && in[j] == _T(';')) ++j;
      removed = true;
      i = j;
      // The character after a removed code is taken as it is.
      if (i < n) result += in[i++];
      continue;
    }
    result += in[i++];
  }
  out = result;
  return removed;
}

void QyDbMTextImp::RecomputeMText(QyDbMText* owner) {
  // The old layout goes first, because the sink below is to fill an empty list.
  m_fragments.clear();
  m_maskCorners.clear();
  if (owner == nullptr) return;
  ScratchHold hold;
  if (!hold.granted()) return;  // laid out on a later occasion
  MTextFragmentOutput sink(owner);
  LayoutMText(sink, owner, hold.scratch());
  // Both marks are cleared only here, after the layout ran. The early returns above leave them as
  // they were, so a stale or released text is still known to need a layout.
  m_isUpTextFragment = false;
  m_layoutReleased = false;
}

void QyDbMTextImp::ReleaseLayout() {
  // Swapping with an empty vector gives the memory back, whereas clear() would keep the capacity.
  std::vector<QyDbMTextFragment>().swap(m_fragments);
  std::vector<QyGePoint3d>().swap(m_maskCorners);
  // Both marks are needed: worldDraw and explode test this one, EnsureLaidOut tests the other.
  m_isUpTextFragment = true;
  m_layoutReleased = true;
}

void QyDbMTextImp::EnsureLaidOut(QyDbMText* owner) {
  // Only a released layout is made again here. A layout that is merely stale is kept, and is
  // renewed by worldDraw, explode or reCompute.
  if (m_layoutReleased) RecomputeMText(owner);
}

int ComputeMTextFragments(QyDbMText* text) {
  // Runs a layout without clearing the old fragments or touching the marks, unlike RecomputeMText.
  // The result is what LayoutMText returns, or 0 for a null text or when the scratch block is not
  // granted.
  if (text == nullptr) return 0;
  ScratchHold hold;
  if (!hold.granted()) return 0;
  MTextFragmentOutput sink(text);
  return LayoutMText(sink, text, hold.scratch());
}

ErrorStatus QyDbMTextImp::getGeomExtents(QyDbExtents& extents, const QyDbObjectId& style,
                                         QyGePoint3d* c1, QyGePoint3d* c2, QyGePoint3d* c3,
                                         QyGePoint3d* c4) const {
  // Fails with 163 when the style cannot be read, before any corner is written.
  StyleFonts s;
  if (!ReadStyleFonts(style, s)) return static_cast<ErrorStatus>(163);
  const bool wantCorners = c1 != nullptr || c2 != nullptr || c3 != nullptr || c4 != nullptr;
  KvExtents box;
  std::vector<QyGePoint2d> corners;
  double keptAngle = 0.0;
  bool measured = false;
  // Every fragment is measured by itself and its four turned corners are added to one box. A
  // fragment that cannot be measured is skipped, and without a font manager nothing is measured at
  // all.
  for (const QyDbMTextFragment& f : m_fragments) {
    if (!FontsReady()) break;
    const FragmentFonts fonts = PickFonts(f, s);
    // A fragment's direction does not include the text's rotation, so the two are added here, just
    // as in worldDraw and explode.
    const double angle = AngleOf(f.direction) + m_rotation;
    const std::string text = Narrow(f.text);
    const std::string face = Narrow(fonts.face);
    // Measured along the X axis from the origin, then turned and moved into place.
    KvExtents local;
    if (!KvT::CalcTextWidth(
            local, QyGePoint3d(0, 0, 0), QyGeVector3d(0, 0, 1), 0.0, f.height, f.widthFactor, 0.0,
            text.c_str(), false, false, false, GraphUnitOpt::kTextHorzStart,
            static_cast<GraphUnitOpt::TextVertMode>(1), FontIdOf(fonts.file), FontIdOf(fonts.big),
            nullptr, face.empty() ? nullptr : face.c_str(), f.bold, f.italic, s.charset, s.pitch) ||
        !local.isValid())
      continue;
    const double x0 = local.minPoint().x, y0 = local.minPoint().y;
    const double x1 = local.maxPoint().x, y1 = local.maxPoint().y;
    const double c = std::cos(angle), sn = std::sin(angle);
    auto place = [&](double x, double y) {
      return QyGePoint2d(f.location.x + x * c - y * sn, f.location.y + x * sn + y * c);
    };
    // Baseline start, top start, baseline end, top end.
    const QyGePoint2d four[4] = {place(x0, y0), place(x0, y1), place(x1, y0), place(x1, y1)};
    for (const QyGePoint2d& p : four) box.addPoint(p);
    if (wantCorners) {
      corners.insert(corners.end(), four, four + 4);
      // Overwritten by each fragment, so the last measured one decides the angle of the corner
      // rectangle.
      keptAngle = std::atan2(four[2].y - four[0].y, four[2].x - four[0].x);
    }
    measured = true;
  }
  if (wantCorners) {
    QyGePoint3d out[4];
    if (!measured) {
      // Without a measured fragment the corners all fall on the text's location, and the call
      // still ends with 291 below.
      for (QyGePoint3d& p : out) p.set(m_location.x, m_location.y, 0.0);
    } else {
      const double c = std::cos(keptAngle), sn = std::sin(keptAngle);
      double lx = 0, ly = 0, hx = 0, hy = 0;
      for (size_t i = 0; i < corners.size(); ++i) {
        // Turns each corner back by the kept angle, so that the smallest and largest values run
        // along and across the text. At 90 degrees c is 0 and sn is 1, so the point (-1, 5)
        // becomes x = 5 along the line and y = 1 above it.
        const double x = corners[i].x * c + corners[i].y * sn;
        const double y = -corners[i].x * sn + corners[i].y * c;
        if (i == 0 || x < lx) lx = x;
        if (i == 0 || y < ly) ly = y;
        if (i == 0 || x > hx) hx = x;
        if (i == 0 || y > hy) hy = y;
      }
      // In the text's own directions the order is lower left, upper left, upper right, lower
      // right; the next line turns them back into the drawing.
      const double xs[4] = {lx, lx, hx, hx}, ys[4] = {ly, hy, hy, ly};
      for (int i = 0; i < 4; ++i) out[i].set(xs[i] * c - ys[i] * sn, xs[i] * sn + ys[i] * c, 0.0);
    }
    if (c1 != nullptr) *c1 = out[0];
    if (c2 != nullptr) *c2 = out[1];
    if (c3 != nullptr) *c3 = out[2];
    if (c4 != nullptr) *c4 = out[3];
  }
  if (!measured) return static_cast<ErrorStatus>(291);
  // Only x and y are replaced; the z range is whatever the caller's extents held.
  QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  low.x = box.minPoint().x;
  low.y = box.minPoint().y;
  high.x = box.maxPoint().x;
  high.y = box.maxPoint().y;
  return extents.set(low, high);
}

bool QyDbMTextImp::worldDraw(QyGiWorldDraw* draw, const QyDbObjectId& style, QyDbMText* owner) {
  if (draw == nullptr) return false;
  // In server mode the text is shown as a point at its location; neither the style nor a layout is
  // needed for it.
  if (CEnableServeMode::isServerMode()) {
    draw->geometry().point(m_location);
    return true;
  }
  if (style.isNull()) return false;
  // Has to come before the coordinate system is set up, since getOCSPostion reads the first
  // fragment's location.
  if (m_isUpTextFragment) RecomputeMText(owner);
  StyleFonts s;
  if (!ReadStyleFonts(style, s)) return false;
  const QyGeVector3d normal = owner != nullptr ? owner->normal() : QyGeVector3d(0, 0, 1);
  const KvWorldDrawInitOCS ocs(normal, draw, getOCSPostion());
  QyGiWorldGeometryImp* geometry = QyGiWorldGeometryImp::cast(&draw->geometry());
  if (geometry == nullptr) return false;
  auto* drawImp = QyGiWorldDrawImp::cast(draw);
  QyGiSubEntityTraits* traits =
      drawImp != nullptr ? static_cast<QyGiSubEntityTraits*>(drawImp->subEntityTraitsImp())
                         : &draw->subEntityTraits();

  DrawMask(*geometry, traits, m_background, m_maskCorners);
  QyGeVector3d shift(0, 0, 0);
  bool substituted = false;
  const bool arialRule = !Kv::isCallMtextOdaExplodeFragments();
  for (size_t index = 0; index < m_fragments.size(); ++index) {
    const QyDbMTextFragment& f = m_fragments[index];
    // An angle of practically 0 means that the fragment sets none, and the style's slant applies.
    // Italic overrides both with 0.083 pi, about 0.26 radians or 15 degrees.
    double oblique = std::fabs(f.obliqueAngle) <= KvBase::kDblEpsilon ? s.oblique : f.obliqueAngle;
    if (f.italic) oblique = KvBase::kPI * 0.083;
    const double angle = AngleOf(f.direction) + m_rotation;
    double w = f.widthFactor;
    CString file = f.fontFile.IsEmpty() ? s.file : f.fontFile;
    CString big = f.bigFontFile.IsEmpty() ? s.big : f.bigFontFile;
    CString face = f.typeface;
    if (EqualNoCase(face, file.GetString())) face.Empty();
    const bool hz = HoldsHz(f.text);
    // The character goes through its unsigned type before it is widened. Where TCHAR is a signed
    // char, 0xB0 would otherwise become 0xFFFFFFB0 and never match the comparison below.
    const uint32_t first =
        f.text.IsEmpty()
            ? 0
            : static_cast<uint32_t>(static_cast<std::make_unsigned_t<TCHAR>>(f.text[0]));
    if (arialRule && EqualNoCase(face, _T("Arial")) && hz && first != 0xB1 && first != 0xB0) {
      face.Empty();
      // Both fonts get a name here, so PickFonts finds no missing one and does not put the style's
      // typeface in place of the one just emptied.
      if (file.IsEmpty()) file = _T("txt.shx");
      if (big.IsEmpty()) big = _T("hztxt.shx");
      w *= 0.9;
      const QyGeVector3d v(0.3 * m_textHeight * std::cos(angle),
                           0.3 * m_textHeight * std::sin(angle), 0);
      if (index == 0)
        shift += v;
      else if (substituted)
        shift -= v;
      substituted = true;
    }
    // The remaining choices are those the extents make too.
    QyDbMTextFragment chosen;
    chosen.fontFile = file;
    chosen.bigFontFile = big;
    chosen.typeface = face;
    chosen.text = f.text;
    StyleFonts forChoice = s;
    const FragmentFonts fonts = PickFonts(chosen, forChoice);
    const double h = f.height * fonts.heightFactor;
    QyGiTextStyle textStyle(fonts.file.GetString(), fonts.big.GetString(), h,
                            w * fonts.widthMultiplier, oblique, 1.0, false, false, false, false,
                            false, nullptr);
    textStyle.setFont(fonts.face.GetString(), f.bold, f.italic, s.charset, s.pitch);
    QyCmColor saved;
    if (traits != nullptr) {
      saved = traits->trueColor();
      // A fragment coloured by layer keeps the colour the traits already hold. The old colour is
      // set again after the underline, so that the underline gets the fragment's colour and the
      // next fragment does not inherit it.
      if (!f.color.isByLayer()) traits->setTrueColor(f.color);
    }
    // Shape fonts are loaded only when no typeface is used, and before MText draws with them.
    if (fonts.face.IsEmpty() && FontsReady()) {
      KvShxFilesManage& manager = Kv::ShxFilesManager();
      if (!fonts.file.IsEmpty())
        manager.LoadShxFile(Narrow(fonts.file).c_str(), false, false, nullptr);
      if (!fonts.big.IsEmpty())
        manager.LoadShxFile(Narrow(fonts.big).c_str(), true, false, nullptr);
    }
    const QyGePoint3d at = f.location + shift;
    geometry->MText(at, QyGeVector3d(0, 0, 1), angle, f.text.GetString(), -1, true, textStyle,
                    QyDb::kTextLeft, static_cast<QyDb::TextVertMode>(1), nullptr);
    // The line moves by the same shift as the glyphs, or it would no longer lie under them.
    if (f.underlined()) geometry->line(f.underlineStart + shift, f.underlineEnd + shift);
    if (traits != nullptr) traits->setTrueColor(saved);
  }
  return true;
}

ErrorStatus QyDbMTextImp::explode(QyArray<void*>& entitySet, const QyDbObjectId& style,
                                  QyDbMText* owner) {
  // Testing the stale mark is enough for a released layout too, because ReleaseLayout sets both
  // marks.
  if (m_isUpTextFragment) RecomputeMText(owner);
  for (const QyDbMTextFragment& f : m_fragments) {
    const double rotation = AngleOf(f.direction) + m_rotation;
    // The point moves along the text by a fifth of the text's height, not of the fragment's: with
    // height 10 and rotation 0 it lies 2 further in x.
    const QyGePoint3d at(f.location.x + 0.2 * m_textHeight * std::cos(rotation),
                         f.location.y + 0.2 * m_textHeight * std::sin(rotation), f.location.z);
    auto* text = new QyDbText();
    text->setWidthFactor(f.widthFactor);
    text->setColor(f.color);
    text->setTextString(f.text.GetString());
    text->setTextStyle(style);
    text->setHorizontalMode(QyDb::kTextLeft);
    text->setVerticalMode(static_cast<QyDb::TextVertMode>(1));
    text->setRotation(rotation);
    text->setHeight(f.height);
    text->setPosition(at);
    text->setAlignmentPoint(at);
    // Ownership goes to the caller with the pointer; nothing here frees the new texts.
    entitySet.append(text);
  }
  return entitySet.isEmpty() ? Qycore::eInvalidInput : Qycore::eOk;
}

ErrorStatus QyDbMTextImp::InnerTransformBy(const QyGeMatrix3d& matrix) {
  // Turn and scale are read off the image of a stretch of length 10 on the X axis. A matrix that
  // turns by 90 degrees and doubles sends it to (0, 20), so b is half pi and k is 2, and a width
  // of 50 becomes 100. Stretching in y alone does not change the height.
  const QyGePoint3d o = matrix * QyGePoint3d(0, 0, 0);
  const QyGePoint3d t = matrix * QyGePoint3d(10, 0, 0);
  const double dx = t.x - o.x, dy = t.y - o.y, dz = t.z - o.z;
  const double b = std::atan2(dy, dx);
  const double k = std::sqrt(dx * dx + dy * dy + dz * dz) / 10.0;
  m_location = matrix * m_location;
  const double old = AngleOf(m_direction);
  m_direction = QyGeVector3d(std::cos(old + b), std::sin(old + b), 0.0);
  // The fragments' directions are not turned below: drawing, measuring and exploding add
  // m_rotation to them, so this line turns them all.
  m_rotation += b;
  m_width *= k;
  m_textHeight *= k;
  for (QyGePoint3d& corner : m_maskCorners) corner = matrix * corner;
  for (QyDbMTextFragment& f : m_fragments) {
    f.location = matrix * f.location;
    f.height *= k;
    if (f.underlined()) {
      f.underlineStart = matrix * f.underlineStart;
      f.underlineEnd = matrix * f.underlineEnd;
    }
  }
  // The finished layout was moved along, so no new one is needed. This holds only if there was a
  // layout, which is why callers run EnsureLaidOut first: an empty released layout would be taken
  // as current and worldDraw would draw no glyphs.
  m_isUpTextFragment = false;
  return Qycore::eOk;
}

// --- Public object ---

QyDbMText::QyDbMText() : m_mtextImp(new QyDbMTextImp()) {}

// The implementation object is made with the text and belongs to it alone, so raw copies of this
// pointer must not outlive the text.
QyDbMText::~QyDbMText() { delete m_mtextImp; }

void QyDbMText::Change() {
  AssertWrite(ChangeKind::kGraphics);
  // A text outside a database hears no notice; it is marked here as well.
  m_mtextImp->m_isUpTextFragment = true;
}

QyRxObject* QyDbMText::clone() const {
  // A released layout is made first, so that there are fragments and mask corners to copy below.
  m_mtextImp->EnsureLaidOut(const_cast<QyDbMText*>(this));
  QyRxObject* made = QyDbEntity::clone();
  if (QyDbMText* copy = QyDbMText::cast(made)) {
    copy->m_mtextImp->m_fragments = m_mtextImp->m_fragments;
    // The filer carries no columns and no mask: they are copied as they are.
    copy->m_mtextImp->m_columns = m_mtextImp->m_columns;
    copy->m_mtextImp->m_background = m_mtextImp->m_background;
    copy->m_mtextImp->m_maskCorners = m_mtextImp->m_maskCorners;
    // The copy has the fragments now; cleared last, the mark does not make it lay them out again
    // on its first drawing.
    copy->m_mtextImp->m_isUpTextFragment = false;
  }
  return made;
}

ErrorStatus QyDbMText::deepClone(QyDbObject* owner, QyDbObject*& clone, QyDbIdMapping& mapping,
                                 bool isPrimary) const {
  // The same steps as in clone, around the database's own cloning; a field that one of them copies
  // by hand is needed in the other too.
  m_mtextImp->EnsureLaidOut(const_cast<QyDbMText*>(this));
  const ErrorStatus status = QyDbEntity::deepClone(owner, clone, mapping, isPrimary);
  if (QyDbMText* copy = QyDbMText::cast(clone)) {
    copy->m_mtextImp->m_fragments = m_mtextImp->m_fragments;
    // The filer carries no columns and no mask: they are copied as they are.
    copy->m_mtextImp->m_columns = m_mtextImp->m_columns;
    copy->m_mtextImp->m_background = m_mtextImp->m_background;
    copy->m_mtextImp->m_maskCorners = m_mtextImp->m_maskCorners;
    copy->m_mtextImp->m_isUpTextFragment = false;
  }
  return status;
}

void QyDbMText::objectClose(const QyDbObject* object) {
  QyDbEntity::objectClose(object);
  // While data are read with this option on, closing the object clears the stale mark, so the
  // fragments at hand are drawn as they are. Notices about other objects are passed over.
  if (object == this && ArxData::Get().callReadOpt) m_mtextImp->m_isUpTextFragment = false;
}

void QyDbMText::modified(const QyDbObject* object) {
  QyDbEntity::modified(object);
  // Marks the layout stale after any change notice about this text. Code that keeps the layout
  // valid through a change, such as InnerTransformBy, has to clear the mark afterwards.
  if (object == this) m_mtextImp->m_isUpTextFragment = true;
}

bool QyDbMText::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  return m_mtextImp->worldDraw(worldDraw, textStyle(), this);
}

namespace {

bool FilesFragments(QyDbDwgFiler* filer) {
  // Both dwgOutFields and dwgInFields ask this, so changing the set of types changes the data that
  // are written as well as the data that are expected.
  const int type = static_cast<int>(filer->filerType());
  return type == 0 || type == 1 || type == 6 || type == 11;
}

// The columns and the mask go wherever the fragments go, and with undo too: undo must bring
// back the layout they give, and the layout is made again from them. Only filers of typed items
// carry them: data without them are told apart there, not in a stream of bare bytes (a file's
// container, an archive), whose older data end nowhere a reader could see.
bool FilesColumns(QyDbDwgFiler* filer) {
  // Asked before the type, so an adapter is refused whatever type it reports.
  if (dynamic_cast<const QyDbDwgFilerAdapter*>(filer) != nullptr) return false;
  return FilesFragments(filer) || filer->filerType() == QyDb::kUndoFiler;
}

ErrorStatus ReadColumns(QyDbDwgFiler* filer, QyDbMTextImp& m) {
  // A filer that carries no columns is not read from; the columns and the mask keep their values.
  if (!FilesColumns(filer)) return filer->filerStatus();
  const ErrorStatus status = Kv::ReadMTextColumns(filer, m.m_columns, m.m_background);
  return status != Qycore::eOk ? status : filer->filerStatus();
}

}  // namespace

ErrorStatus QyDbMText::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbEntity::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  // Without this a released text would be filed with a count of 0 fragments.
  if (FilesFragments(filer)) m_mtextImp->EnsureLaidOut(const_cast<QyDbMText*>(this));
  const QyDbMTextImp& m = *m_mtextImp;
  // The order and kind of these items are the data format: dwgInFields reads them one for one, so
  // a change here needs the same change there.
  filer->writePoint3d(m.m_location);
  filer->writeVector3d(m.m_direction);
  filer->writeDouble(m.m_rotation);
  filer->writeDouble(m.m_width);
  filer->writeDouble(m.m_textHeight);
  filer->writeInt32(m.m_attachment);
  filer->writeInt32(m.m_flowDirection);
  filer->writeString(m.m_contents.GetString());
  filer->writeDouble(m.m_lineSpacingFactor);
  filer->writeInt32(m.m_lineSpacingStyle);
  if (FilesFragments(filer)) {
    filer->writeInt32(static_cast<int32_t>(m.m_fragments.size()));
    for (const QyDbMTextFragment& f : m.m_fragments) {
      filer->writePoint3d(f.location);
      filer->writeVector3d(f.normal);
      filer->writeVector3d(f.direction);
      filer->writeString(f.text.GetString());
      filer->writeString(f.fontFile.GetString());
      filer->writeString(f.bigFontFile.GetString());
      filer->writePoint2d(f.extents);
      filer->writeDouble(f.height);
      filer->writeDouble(f.widthFactor);
      filer->writeDouble(f.obliqueAngle);
      filer->writeDouble(f.trackingFactor);
      filer->writeColor(f.color);
      // Each flag is filed as a number of its own, 0 or 1: flags of 5 go out as 1, 0, 1, 0. The
      // reader puts them together again.
      for (int32_t bit : {1, 2, 4, 8}) filer->writeInt32((f.flags & bit) != 0 ? 1 : 0);
      filer->writePoint3d(f.underlineStart);
      filer->writePoint3d(f.underlineEnd);
      filer->writePoint3d(f.overlineStart);
      filer->writePoint3d(f.overlineEnd);
      filer->writeString(f.typeface.GetString());
      filer->writeBoolean(f.bold);
      filer->writeBoolean(f.italic);
    }
  }
  // After all the text filed before them: older data end where these begin.
  if (FilesColumns(filer)) Kv::WriteMTextColumns(filer, m.m_columns, m.m_background);
  return filer->filerStatus();
}

ErrorStatus QyDbMText::dwgInFields(QyDbDwgFiler* filer) {
  ErrorStatus status = QyDbEntity::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  QyDbMTextImp& m = *m_mtextImp;
  // Keeps the first error and answers whether all went well so far. In the chains below the ||
  // stops at the first failure, so nothing more is read after it.
  auto ok = [&status](ErrorStatus s) {
    if (status == Qycore::eOk) status = s;
    return status == Qycore::eOk;
  };
  if (!ok(filer->readPoint3d(&m.m_location)) || !ok(filer->readVector3d(&m.m_direction)) ||
      !ok(filer->readDouble(&m.m_rotation)) || !ok(filer->readDouble(&m.m_width)) ||
      !ok(filer->readDouble(&m.m_textHeight)) || !ok(filer->readInt32(&m.m_attachment)) ||
      !ok(filer->readInt32(&m.m_flowDirection)) ||
      !ok(Kv::ReadFilerTextOrEmpty(filer, m.m_contents)) ||
      !ok(filer->readDouble(&m.m_lineSpacingFactor)) ||
      !ok(filer->readInt32(&m.m_lineSpacingStyle)))
    return status;
  // Such a filer brings no fragments, so the ones at hand stay, and reading goes on with the
  // columns where the filer has them.
  if (!FilesFragments(filer)) return ReadColumns(filer, m);
  m.m_fragments.clear();
  // The fragments now come from the data. With the released mark left on, EnsureLaidOut would
  // throw them away and lay the text out anew.
  m.m_layoutReleased = false;
  int32_t count = 0;
  if (!ok(filer->readInt32(&count))) return status;
  // The count comes from the data: a chain filer's read of the wrong kind does not move, so
  // only what is left bounds the loop.
  if (!Kv::FiledCountFits(filer, count)) return Qycore::eInvalidInput;
  for (int32_t i = 0; i < count; ++i) {
    QyDbMTextFragment f;
    int32_t bits[4] = {0, 0, 0, 0};
    if (!ok(filer->readPoint3d(&f.location)) || !ok(filer->readVector3d(&f.normal)) ||
        !ok(filer->readVector3d(&f.direction)) || !ok(Kv::ReadFilerTextOrEmpty(filer, f.text)) ||
        !ok(Kv::ReadFilerTextOrEmpty(filer, f.fontFile)) ||
        !ok(Kv::ReadFilerTextOrEmpty(filer, f.bigFontFile)) ||
        !ok(filer->readPoint2d(&f.extents)) || !ok(filer->readDouble(&f.height)) ||
        !ok(filer->readDouble(&f.widthFactor)) || !ok(filer->readDouble(&f.obliqueAngle)) ||
        !ok(filer->readDouble(&f.trackingFactor)) || !ok(filer->readColor(f.color)) ||
        !ok(filer->readInt32(&bits[0])) || !ok(filer->readInt32(&bits[1])) ||
        !ok(filer->readInt32(&bits[2])) || !ok(filer->readInt32(&bits[3])) ||
        !ok(filer->readPoint3d(&f.underlineStart)) || !ok(filer->readPoint3d(&f.underlineEnd)) ||
        !ok(filer->readPoint3d(&f.overlineStart)) || !ok(filer->readPoint3d(&f.overlineEnd)) ||
        !ok(Kv::ReadFilerTextOrEmpty(filer, f.typeface)) || !ok(filer->readBoolean(&f.bold)) ||
        !ok(filer->readBoolean(&f.italic)))
      return status;
    const int32_t flagBits[4] = {1, 2, 4, 8};
    for (int b = 0; b < 4; ++b)
      if (bits[b] != 0) f.flags |= flagBits[b];
    // Added only once all its fields were read, so a read that breaks off leaves whole fragments
    // in the list and no partly filled one.
    m.m_fragments.push_back(f);
  }
  return ReadColumns(filer, m);
}

ErrorStatus QyDbMText::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                     QyArray<int>&) const {
  assertReadEnabled();
  // The location is the only grip and so has index 0, the one index that moveGripPointsAt answers
  // to.
  points.append(m_mtextImp->m_location);
  return Qycore::eOk;
}

ErrorStatus QyDbMText::moveGripPointsAt(const QyArray<int>& indices, const QyGeVector3d& offset) {
  // Only the first index is looked at. Anything but grip 0 is no error, and it changes nothing and
  // asks for no write access.
  if (indices.isEmpty() || indices[0] != 0) return Qycore::eOk;
  AssertWrite(ChangeKind::kGraphics);
  // The move shifts the finished layout instead of making a new one, so there has to be one.
  m_mtextImp->EnsureLaidOut(this);
  return InnerTransformBy(QyGeMatrix3d::translation(offset));
}

ErrorStatus QyDbMText::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  QyDbMTextImp& m = *m_mtextImp;
  QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  // During fast reading the box is just the location, with no style opened and no fonts measured.
  // It is not cached, so the true size is found later.
  if (ArxData::Get().fastReading) {
    low.x = high.x = m.m_location.x;
    low.y = high.y = m.m_location.y;
    return extents.set(low, high);
  }
  QyDbIdRecord* record = imp()->record();
  // The valid mark sits on the id record and the values in the text. A text without a record is
  // therefore measured on every call.
  if (record != nullptr && record->has(KvIdFlag::kExtentsValid)) {
    low.x = m.m_cachedExtents[0];
    low.y = m.m_cachedExtents[1];
    high.x = m.m_cachedExtents[2];
    high.y = m.m_cachedExtents[3];
    return extents.set(low, high);
  }
  // Measured into a copy: on failure the caller's extents and the cache stay as they were.
  QyDbExtents box(low, high);
  // Laying out again fills a cache; the text itself does not change.
  m.EnsureLaidOut(const_cast<QyDbMText*>(this));
  const ErrorStatus status = m.getGeomExtents(box, textStyle());
  if (status != Qycore::eOk) return status;
  m.m_cachedExtents[0] = box.minPoint().x;
  m.m_cachedExtents[1] = box.minPoint().y;
  m.m_cachedExtents[2] = box.maxPoint().x;
  m.m_cachedExtents[3] = box.maxPoint().y;
  // Set only after all four values are stored, since the mark vouches for them.
  if (record != nullptr) record->flags |= KvIdFlag::kExtentsValid;
  extents = box;
  return Qycore::eOk;
}

ErrorStatus QyDbMText::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  // Needed before the transform, which clears the stale mark and would pass off an empty released
  // layout as current.
  m_mtextImp->EnsureLaidOut(this);
  return m_mtextImp->InnerTransformBy(transform);
}

ErrorStatus QyDbMText::InnerTransformBy(const QyGeMatrix3d& transform) {
  // Neither asks for write access nor makes a layout; a caller has to do both first, as
  // moveGripPointsAt does.
  return m_mtextImp->InnerTransformBy(transform);
}

ErrorStatus QyDbMText::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  // The const is cast away because a stale layout is renewed on the way; the text's parameters do
  // not change.
  return m_mtextImp->explode(entitySet, textStyle(), const_cast<QyDbMText*>(this));
}

ErrorStatus QyDbMText::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                      const QyGePoint3d&, const QyGeMatrix3d&,
                                      QyArray<QyGePoint3d>& snapPoints, QyArray<int>&) const {
  assertReadEnabled();
  // Only the insertion mode has a point, the location. Other modes add nothing and still succeed.
  if (mode == QyDb::kOsModeIns) snapPoints.append(m_mtextImp->m_location);
  return Qycore::eOk;
}

ErrorStatus QyDbMText::reCompute() {
  AssertWrite(ChangeKind::kGraphics);
  // Lays out at once, whatever the marks say, for callers that need current fragments before the
  // next drawing.
  m_mtextImp->RecomputeMText(this);
  return Qycore::eOk;
}

// Asks for no write access, as only derived data go; the parameters stay and the layout is made
// again when needed.
void QyDbMText::releaseLayout() { m_mtextImp->ReleaseLayout(); }

// --- Properties ---

QyGePoint3d QyDbMText::location() const {
  assertReadEnabled();
  return m_mtextImp->m_location;
}

ErrorStatus QyDbMText::setLocation(const QyGePoint3d& point) {
  Change();
  m_mtextImp->m_location = point;
  return Qycore::eOk;
}

QyGeVector3d QyDbMText::direction() const {
  assertReadEnabled();
  return QyGeVector3d(std::cos(m_mtextImp->m_rotation), std::sin(m_mtextImp->m_rotation), 0.0);
}

ErrorStatus QyDbMText::setDirection(const QyGeVector3d& direction) {
  Change();
  m_mtextImp->m_direction = direction;
  return Qycore::eOk;
}

double QyDbMText::rotation() const {
  assertReadEnabled();
  return m_mtextImp->m_rotation;
}

ErrorStatus QyDbMText::setRotation(double angle) {
  Change();
  m_mtextImp->m_rotation = angle;
  return Qycore::eOk;
}

double QyDbMText::width() const {
  assertReadEnabled();
  return m_mtextImp->m_width;
}

ErrorStatus QyDbMText::setWidth(double width) {
  Change();
  m_mtextImp->m_width = width;
  return Qycore::eOk;
}

double QyDbMText::textHeight() const {
  assertReadEnabled();
  return m_mtextImp->m_textHeight;
}

ErrorStatus QyDbMText::setTextHeight(double height) {
  Change();
  m_mtextImp->m_textHeight = height;
  return Qycore::eOk;
}

QyDbMText::AttachmentPoint QyDbMText::attachment() const {
  assertReadEnabled();
  // Kept as a plain 32-bit number, the form in which the filer reads and writes it, and turned
  // into the enum only here.
  return static_cast<AttachmentPoint>(m_mtextImp->m_attachment);
}

ErrorStatus QyDbMText::setAttachment(AttachmentPoint point) {
  Change();
  m_mtextImp->m_attachment = point;
  return Qycore::eOk;
}

QyDbMText::FlowDirection QyDbMText::flowDirection() const {
  assertReadEnabled();
  return static_cast<FlowDirection>(m_mtextImp->m_flowDirection);
}

ErrorStatus QyDbMText::setFlowDirection(FlowDirection direction) {
  Change();
  m_mtextImp->m_flowDirection = direction;
  return Qycore::eOk;
}

double QyDbMText::lineSpacingFactor() const {
  assertReadEnabled();
  return m_mtextImp->m_lineSpacingFactor;
}

ErrorStatus QyDbMText::setLineSpacingFactor(double factor) {
  Change();
  m_mtextImp->m_lineSpacingFactor = factor;
  return Qycore::eOk;
}

QyDb::LineSpacingStyle QyDbMText::lineSpacingStyle() const {
  assertReadEnabled();
  return static_cast<QyDb::LineSpacingStyle>(m_mtextImp->m_lineSpacingStyle);
}

ErrorStatus QyDbMText::setLineSpacingStyle(QyDb::LineSpacingStyle style) {
  Change();
  m_mtextImp->m_lineSpacingStyle = style;
  return Qycore::eOk;
}

const QyDbMTextColumns& QyDbMText::columns() const {
  assertReadEnabled();
  // A reference into the text itself: it shows later changes and must not be used after the text
  // is gone.
  return m_mtextImp->m_columns;
}

ErrorStatus QyDbMText::setColumns(const QyDbMTextColumns& columns) {
  Change();
  m_mtextImp->m_columns = columns;
  return Qycore::eOk;
}

const QyDbMTextBackground& QyDbMText::background() const {
  assertReadEnabled();
  return m_mtextImp->m_background;
}

ErrorStatus QyDbMText::setBackground(const QyDbMTextBackground& background) {
  Change();
  m_mtextImp->m_background = background;
  return Qycore::eOk;
}

CString QyDbMText::contents() const {
  assertReadEnabled();
  return m_mtextImp->m_contents;
}

int QyDbMText::setContents(LPCTSTR text) {
  Change();
  // Null is stored as an empty text. The string is kept as given, line breaks included; turning
  // them into paragraph codes is left to relpaceLineBreak.
  m_mtextImp->m_contents = text != nullptr ? text : _T("");
  // A plain 1, not an ErrorStatus as in the other setters, so it must not be compared with eOk.
  return 1;
}
