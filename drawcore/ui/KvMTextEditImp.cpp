#include "drawcore/ui/KvMTextEditImp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "cadapi/database/KvColorInformation.h"

namespace {

CString FaceOf(const CHARFORMAT2& format) {
  const TCHAR* end = std::find(format.szFaceName, format.szFaceName + LF_FACESIZE, 0);
  return CString(format.szFaceName, static_cast<int>(end - format.szFaceName));
}

void SetFace(CHARFORMAT2& format, const CString& face) {
  // The control holds 31 characters and a terminator: a longer name keeps its end, where an
  // SHX file name has its telling part.
  const CString kept = face.GetLength() >= LF_FACESIZE ? face.Right(LF_FACESIZE - 1) : face;
  std::memset(format.szFaceName, 0, sizeof format.szFaceName);
  std::memcpy(format.szFaceName, kept.GetString(),
              static_cast<size_t>(kept.GetLength()) * sizeof(TCHAR));
}

// A double made a 32-bit count without overflowing it (NaN: 0).
int32_t ToLong(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(std::clamp(value, kMin, kMax));
}

}  // namespace

uint32_t KvMTextEditImp::CodeOf(const CHARFORMAT2& format) {
  const uint32_t rgb = format.crTextColor & 0xFFFFFFu;
  const auto style = static_cast<WORD>(format.sStyle);
  if (style & kByLayerBit) return rgb + kByLayerFlag;
  if (style & kByBlockBit) return rgb + kByBlockFlag;
  return rgb;
}

WORD KvMTextEditImp::ColourBitsOf(uint32_t code) {
  if (IsByLayer(code)) return kByLayerBit;
  if (IsByBlock(code)) return kByBlockBit;
  return 0;
}

namespace {

// Whether the face holds ".shx" in any case, asked without making a copy of it.
bool HasShxPart(const TCHAR* face) {
  for (const TCHAR* c = face; *c != 0 && c < face + LF_FACESIZE - 3; ++c) {
    if (*c != _T('.')) continue;
    if ((c[1] | 0x20) == _T('s') && (c[2] | 0x20) == _T('h') && (c[3] | 0x20) == _T('x'))
      return true;
  }
  return false;
}

}  // namespace

void KvMTextEditImp::EncodeShxFace(CHARFORMAT2& format, WORD colourBits) const {
  if (!(format.dwMask & CFM_FACE)) return;
  WORD number = 0;
  if (!HasShxPart(format.szFaceName)) {
    format.dwMask |= CFM_STYLE;
    format.sStyle = static_cast<SHORT>(colourBits & kColourBits);
    return;
  }
  CString face = FaceOf(format);
  CString lower = face;
  lower.MakeLower();
  if (lower.Find(_T(".shx")) >= 0) {
    auto found = m_shxNames.find(lower);
    if (found == m_shxNames.end() && m_lastShx < 255) {
      ++m_lastShx;
      found = m_shxNames.emplace(lower, m_lastShx).first;
      m_shxNumbers.emplace(m_lastShx, lower);
    }
    if (found != m_shxNames.end() && found->second <= kShxBits - 1) {
      number = found->second;
      SetFace(format, CString(_T("Arial")));
    }
  }
  format.dwMask |= CFM_STYLE;
  format.sStyle = static_cast<SHORT>((colourBits & kColourBits) | number);
}

void KvMTextEditImp::DecodeShxFace(CHARFORMAT2& format) const {
  if (!(format.dwMask & CFM_FACE)) return;
  const auto number = static_cast<WORD>(static_cast<WORD>(format.sStyle) & kShxBits);
  if (number == 0) return;
  const auto found = m_shxNumbers.find(number);
  if (found != m_shxNumbers.end()) SetFace(format, found->second);
}

int32_t KvMTextEditImp::TextHeightToShowHeight(double height) const {
  const double shown = 197.0 + std::trunc(31.5556 * (std::fabs(height * m_zoom) - 4.5));
  return ToLong(std::fabs(shown));
}

double KvMTextEditImp::DrawingHeightOf(int32_t showHeight, const std::map<int32_t, double>& heights,
                                       double base) const {
  const auto found = heights.find(showHeight);
  if (found != heights.end()) return found->second;
  if (TextHeightToShowHeight(base) == showHeight) return base;
  // The middle of the heights that show at this size: 197 + trunc(31.5556 x (h - 4.5)) is
  // showHeight for h x zoom in [4.5 + (s - 197) / 31.5556, 4.5 + (s - 196) / 31.5556) at and
  // above 197 twips, and in the interval one lower below them.
  const double steps = showHeight >= 197 ? showHeight - 196.5 : showHeight - 197.5;
  const double height = (4.5 + steps / 31.5556) / m_zoom;
  if (!(height > 0) || !std::isfinite(height)) return base;
  return height;
}

int32_t KvMTextEditImp::LengthTwips(float units, double zoom) {
  return ToLong(std::trunc(static_cast<double>(units * 456.0f) * zoom));
}

uint32_t KvMTextEditImp::CodeOfColour(const QyCmColor& colour) const {
  const uint16_t index = colour.colorIndex();
  if (index == 256) return m_layerColour + kByLayerFlag;
  if (index == 0) return m_layerColour + kByBlockFlag;
  return Kv::qyedGetRGB(colour) & 0xFFFFFFu;
}

void KvMTextEditImp::SetFormatPerRun(const CHARFORMAT2& format, WORD keep) {
  LONG start = 0;
  LONG end = 0;
  GetSel(start, end);
  CHARFORMAT2 piece = format;
  piece.dwMask |= CFM_STYLE;
  if (start == end) {
    CHARFORMAT2 held{};
    GetDefaultCharFormat(held);
    piece.sStyle = static_cast<SHORT>((static_cast<WORD>(format.sStyle) & ~keep) |
                                      (static_cast<WORD>(held.sStyle) & keep));
    SetDefaultCharFormat(piece);
    return;
  }
  // A style word is one value for the whole selection in the control; the bits each character
  // keeps (its SHX number, a kept code) are therefore given run by run.
  std::vector<std::pair<LONG, WORD>> pieces;
  const std::vector<Run>& runs = Runs();
  for (size_t i = 0; i < runs.size() && runs[i].start < end; ++i) {
    const LONG next = i + 1 < runs.size() ? runs[i + 1].start : GetWindowTextLength();
    if (next <= start) continue;
    const auto held = static_cast<WORD>(static_cast<WORD>(runs[i].format.sStyle) & keep);
    if (pieces.empty() || pieces.back().second != held)
      pieces.emplace_back(std::max(runs[i].start, start), held);
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    const LONG to = i + 1 < pieces.size() ? pieces[i + 1].first : end;
    piece.sStyle =
        static_cast<SHORT>((static_cast<WORD>(format.sStyle) & ~keep) | pieces[i].second);
    SetSel(pieces[i].first, to);
    SetSelectionCharFormat(piece);
  }
  SetSel(start, end);
}

void KvMTextEditImp::ClearKeptMarks(LONG from, LONG to) {
  const std::vector<Run>& runs = Runs();
  bool marked = false;
  // From the run holding `from`: typing asks this at every key.
  const auto first = std::upper_bound(runs.begin(), runs.end(), from,
                                      [](LONG p, const Run& run) { return p < run.start; });
  const size_t at = first == runs.begin() ? 0 : static_cast<size_t>(first - runs.begin()) - 1;
  for (size_t i = at; i < runs.size() && runs[i].start < to && !marked; ++i) {
    const LONG next = i + 1 < runs.size() ? runs[i + 1].start : GetWindowTextLength();
    marked = next > from && (static_cast<WORD>(runs[i].format.sStyle) & kKeptCodeBit) != 0;
  }
  if (!marked) return;
  LONG start = 0;
  LONG end = 0;
  GetSel(start, end);
  CHARFORMAT2 format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_STYLE;
  SetSel(from, to);
  SetFormatPerRun(format, static_cast<WORD>(~kKeptCodeBit));
  SetSel(start, end);
}

LRESULT KvMTextEditImp::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR && wParam == _T('\t')) {
    // Tab types a tab stop's character instead of moving the focus.
    ReplaceSel(_T("\t"), FALSE);
    return 0;
  }
  LONG before = 0;
  LONG ignored = 0;
  GetSel(before, ignored);
  const LRESULT result = CRichEditCtrl::WindowProc(message, wParam, lParam);
  if (message == WM_CHAR || message == WM_PASTE || message == EM_REPLACESEL) {
    // What the user types or pastes is the user's text: it takes the format of the character
    // before it, but never the mark of a code the loader kept.
    LONG caret = 0;
    LONG end = 0;
    GetSel(caret, end);
    if (caret > before) ClearKeptMarks(before, caret);
  }
  if (message == WM_KEYUP || message == WM_LBUTTONUP || message == WM_RBUTTONUP) {
    if (CWnd* parent = GetParent()) parent->SendMessage(0x11E0, 0, 0);
  }
  return result;
}
