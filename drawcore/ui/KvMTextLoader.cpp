/*
 * Executes the format codes standing in the edit control's text and leaves the control with the
 * remaining characters, formatted. Run works in three steps whose order matters: the starting
 * formatting comes from the entity and the control, a copy of the text is scanned once, and the
 * result replaces the text. During the scan a code only alters the current style or a paragraph
 * record; Emit ties that style to a position, so character codes with no character after them have
 * no effect on the result. Recorded positions count in the output text, not in the copy. Each new
 * piece also records which drawing height its display height came from.
 */
#include "drawcore/ui/KvMTextLoader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <limits>

#include "cadapi/database/KvColorInformation.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "drawcore/ui/KvMTextDoubleByte.h"
#include "drawcore/ui/KvMTextEditImp.h"
#include "platform/win/CodePage.h"

namespace {

// The largest size_t cannot be an index into the text, so it stands for "no character converted
// yet".
constexpr size_t kNone = std::numeric_limits<size_t>::max();

int HexDigit(TCHAR c) {
  if (c >= _T('0') && c <= _T('9')) return c - _T('0');
  if (c >= _T('a') && c <= _T('f')) return c - _T('a') + 10;
  if (c >= _T('A') && c <= _T('F')) return c - _T('A') + 10;
  return -1;
}

// Four hexadecimal digits as one number; -1 unless all four are digits.
int Hex4(const TCHAR* digits) {
  int value = 0;
  for (int i = 0; i < 4; ++i) {
    const int digit = HexDigit(digits[i]);
    if (digit < 0) return -1;
    // For "00E9" the value goes 0, 0, 14, 14 x 16 + 9 = 233.
    value = value * 16 + digit;
  }
  return value;
}

// The leading number of a text as the C library reads one; 0 when there is none.
long long Integer(const std::wstring& text) { return std::wcstoll(text.c_str(), nullptr, 10); }
// Text that reads as infinity, as not a number or as beyond the range of a double gives 0, which
// Height then ignores.
double Real(const std::wstring& text) {
  const double value = std::wcstod(text.c_str(), nullptr);
  return std::isfinite(value) ? value : 0.0;
}
float Single(const std::wstring& text) {
  const float value = std::wcstof(text.c_str(), nullptr);
  return std::isfinite(value) ? value : 0.0f;
}

// The text after the first `key` up to the next `stop` (or the end); empty without the key.
std::wstring After(const std::wstring& text, const std::wstring& key, wchar_t stop) {
  // In "Arial|b0|i0|c134|p2" the key "|c" with the stop "|" gives "134". Integer turns the empty
  // result of a missing key into 0.
  const size_t at = text.find(key);
  if (at == std::wstring::npos) return std::wstring();
  const size_t from = at + key.size();
  const size_t to = text.find(stop, from);
  return text.substr(from, to == std::wstring::npos ? std::wstring::npos : to - from);
}

// The search is bounded by the array, so a face that fills all its places without a closing zero
// is still read correctly.
CString FaceOf(const CHARFORMAT2& format) {
  const TCHAR* end = std::find(format.szFaceName, format.szFaceName + LF_FACESIZE, 0);
  return CString(format.szFaceName, static_cast<int>(end - format.szFaceName));
}

// The array is cleared first and at most LF_FACESIZE - 1 characters are copied, so a closing zero
// remains whatever the length of the name.
void SetFace(CHARFORMAT2& format, const CString& face) {
  std::memset(format.szFaceName, 0, sizeof format.szFaceName);
  const int count = std::min(face.GetLength(), LF_FACESIZE - 1);
  std::memcpy(format.szFaceName, face.GetString(), static_cast<size_t>(count) * sizeof(TCHAR));
}

bool IsBreak(TCHAR c) { return c == _T('\r') || c == _T('\n'); }

}  // namespace

// Emit starts a new piece when this is false, so a field added to Style must be compared here too,
// or a change of it alone would be lost. Heights are compared exactly.
bool KvMTextLoader::Style::operator==(const Style& other) const {
  return bold == other.bold && italic == other.italic && underline == other.underline &&
         charSet == other.charSet && pitch == other.pitch && height == other.height &&
         colour == other.colour && kept == other.kept && font == other.font;
}

// Both arguments are held by reference and must outlive the loader.
KvMTextLoader::KvMTextLoader(KvMTextEditImp& edit, std::map<int32_t, double>& heights)
    : m_edit(edit), m_heights(heights) {}

TCHAR KvMTextLoader::UnicodeChar(const TCHAR* code) {
  // A code for U+0000 would end the text wherever it is read as a string: it stays as text.
  const int value = Hex4(code + 3);
  // Both -1 (not four digits) and 0 (the character zero) come out as 0, which Code takes as "not a
  // code" and leaves as text.
  return value > 0 ? static_cast<TCHAR>(value) : 0;
}

void KvMTextLoader::Run() {
  Prepare();
  if (!m_raw.empty()) {
    Scan();
    Apply();
  }
  // The caret goes to the start, and the undo buffer is emptied last so that undo cannot bring the
  // unprocessed codes back.
  m_edit.SetSel(0, 0);
  m_edit.EmptyUndoBuffer();
}

// Sets the colours, the control's overall format and the style the scan starts from. The entity is
// used at once, so m_entity must be set before Run.
void KvMTextLoader::Prepare() {
  QyDbMText* entity = m_edit.m_entity;
  // White stands in when the layer cannot be opened. The layer colour has to be settled before
  // CodeOfColour below, because a ByLayer entity takes its code from it.
  m_edit.m_layerColour = 0xFFFFFF;
  QyDbObjectPointer<QyDbLayerTableRecord> layer(entity->layerId(), QyDb::kForRead);
  if (layer.openStatus() == Qycore::eOk) {
    CString name;
    uint32_t rgb = 0xFFFFFF;
    Kv::qyedGetColorInformation(layer->color(), name, rgb);
    m_edit.m_layerColour = rgb & 0xFFFFFFu;
  }
  m_entityColour = m_edit.CodeOfColour(entity->color());
  m_edit.m_colourCode = m_entityColour;
  m_edit.m_blockColour = m_edit.m_layerColour;

  CHARFORMAT2 held{};
  m_edit.GetDefaultCharFormat(held);
  // The control may hold an SHX font as "Arial" with a number in the style word. The real name is
  // restored for m_defaultFont, and the format given to the control is encoded again further down.
  m_edit.DecodeShxFace(held);
  m_defaultFont = FaceOf(held);
  CHARFORMAT2 whole{};
  whole.cbSize = sizeof whole;
  whole.dwMask = CFM_COLOR | CFM_STYLE | CFM_FACE | CFM_SIZE;
  whole.crTextColor = m_entityColour & 0xFFFFFFu;
  whole.yHeight = held.yHeight;
  whole.bPitchAndFamily = held.bPitchAndFamily;
  SetFace(whole, m_defaultFont);
  m_edit.EncodeShxFace(whole, KvMTextEditImp::ColourBitsOf(m_entityColour));
  // Selection-change events are off while the whole text is selected and formatted; the former
  // mask is put back right after.
  const DWORD mask = m_edit.GetEventMask();
  m_edit.SetEventMask(mask & ~ENM_SELCHANGE);
  m_edit.SetSel(0, -1);
  m_edit.SetSelectionCharFormat(whole);
  m_edit.SetEventMask(mask);
  m_edit.SetBackgroundColor(FALSE, 0);
  m_edit.m_backColour = 0;

  // The scan needs its own copy because Code overwrites places in it and Apply replaces the
  // control's text.
  const CString& text = m_edit.Text();
  m_raw.assign(text.GetString(), static_cast<size_t>(text.GetLength()));
  // Index 0 is reserved for the default font; ResetGroup and the starting style rely on it.
  m_fonts.assign(1, m_defaultFont);
  m_fontIndex = {{m_defaultFont, 0}};
  m_style.font = 0;
  m_style.height = entity->textHeight();
  m_style.colour = m_entityColour;
  m_groupHeight = m_style.height;
}

// Height, colour and underline are not touched here. Scan deals with height and colour itself at a
// closing brace, and an opening brace lets both carry on into the group.
void KvMTextLoader::ResetGroup() {
  m_style.bold = m_style.italic = false;
  m_style.charSet = m_style.pitch = 0;
  m_style.font = 0;
}

void KvMTextLoader::Scan() {
  // Each place read gives at most one character, so the output never outgrows the copy.
  m_out.reserve(m_raw.size());
  // The control's own paragraph format is read before Apply changes any; breaks in the contents go
  // back to it.
  PARAFORMAT2 plain{};
  m_edit.SetSel(0, 0);
  m_edit.GetParaFormat(plain);
  size_t i = 0;
  m_convertedAt = kNone;
  while (i < m_raw.size()) {
    const TCHAR c = m_raw[i];
    if (c == _T('{')) {
      ResetGroup();
      // The height in force is noted here because heights inside the group may be relative; the
      // closing brace brings it back.
      m_groupHeight = m_style.height;
      m_changed = true;
      ++i;
    } else if (c == _T('}')) {
      m_style.height = m_groupHeight;
      ResetGroup();
      m_style.colour = m_entityColour;
      m_changed = true;
      ++i;
    } else if (c == _T('\\') && !m_pairOpen && i + 1 < m_raw.size()) {
      i = Code(i);
    } else {
      Emit(c);
      if (IsBreak(c) && i != m_convertedAt && !m_paragraphs.empty()) {
        // A break that was in the contents as it is ends the paragraph that paragraph codes
        // before it reached: the next one starts with the control's plain format.
        ParaChange& last = m_paragraphs.back();
        if (last.start == m_paragraphStart)
          last.format = plain;
        else
          m_paragraphs.push_back(ParaChange{m_paragraphStart, plain});
      }
      ++i;
    }
  }
}

// The result refers to m_argument and holds until the next call. For "\H2.5x;" at position 0 the
// letter is at 1 and the semicolon at 6, giving "2.5x" and 7 as the next position. Without a
// semicolon the rest of the text is the argument.
const std::wstring& KvMTextLoader::Argument(size_t letter, size_t& after) {
  const size_t end = m_raw.find(_T(';'), letter + 1);
  after = end == std::wstring::npos ? m_raw.size() : end + 1;
  // One buffer for every argument: a text of many codes then makes no copy of each.
  m_argument.assign(m_raw, letter + 1,
                    (end == std::wstring::npos ? m_raw.size() : end) - letter - 1);
  return m_argument;
}

// Every return lies beyond `at`, which is what makes Scan end.
size_t KvMTextLoader::Code(size_t at) {
  const TCHAR d = m_raw[at + 1];
  const size_t left = m_raw.size() - at;
  size_t after = at + 2;
  switch (d) {
    case _T('C'):
    case _T('c'):
      Colour(Argument(at + 1, after), d == _T('c'));
      return after;
    case _T('F'):
    case _T('f'):
      Font(Argument(at + 1, after));
      return after;
    case _T('H'):
    case _T('h'):
      Height(Argument(at + 1, after));
      return after;
    case _T('p'): {
      const std::wstring& argument = Argument(at + 1, after);
      if (!argument.empty()) Paragraph(argument);
      return after;
    }
    case _T('L'):
    case _T('l'):
      m_style.underline = d == _T('L');
      m_changed = true;
      return at + 2;
    case _T('P'):
      // The break goes straight to Emit and bypasses the check in Scan, so the next paragraph
      // keeps the current paragraph format.
      Emit(_T('\r'));
      return at + 2;
    case _T('~'):
      Emit(_T(' '));
      return at + 2;
    // Emitted directly, an escaped brace never reaches the group handling in Scan.
    case _T('{'):
    case _T('}'):
      Emit(d);
      return at + 2;
    case _T('\\'):
      // Only the first backslash is emitted and marked. Scan then meets the second with m_pairOpen
      // set and emits it as text, so both stay visible and the letter after them starts no code.
      Emit(_T('\\'), true);
      m_pairOpen = true;
      return at + 1;
    case _T('M'):
    case _T('m'):
    case _T('U'):
    case _T('u'): {
      const bool unicode = d == _T('U') || d == _T('u');
      // The lengths count the backslash, the letter and all that follows them. A code cut off by
      // the end of the text gives 0 and stays as text.
      const size_t length = unicode ? 7 : 8;
      const TCHAR c = left < length ? 0
                      : unicode     ? UnicodeChar(m_raw.data() + at)
                                    : KvMTextDoubleByte::Decode(m_raw.data() + at, m_style.charSet);
      if (c != 0) {
        // The character takes the code's place and is handled again like any other. A
        // character beyond the four digits comes as the two halves of its UTF-16 form.
        size_t end = at + length - 1;
        TCHAR whole = c;
        const size_t low = at + 7;
        if (unicode && sizeof(TCHAR) > 2 && c >= 0xD800 && c <= 0xDBFF && low + 7 <= m_raw.size() &&
            m_raw[low] == _T('\\') && (m_raw[low + 1] == _T('U') || m_raw[low + 1] == _T('u'))) {
          const TCHAR second = UnicodeChar(m_raw.data() + low);
          if (second >= 0xDC00 && second <= 0xDFFF) {
            // "\U+D83D\U+DE00" gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and `end` moves to
            // the last digit of the second code. Where TCHAR has two bytes the halves are
            // converted one by one.
            whole = static_cast<TCHAR>(0x10000 + ((c - 0xD800) << 10) + (second - 0xDC00));
            end = low + 6;
          }
        }
        // Writing over the code's last place avoids moving the rest of the text: "\U+00E9" at
        // position 0 leaves its character at 6, where Scan goes on.
        m_raw[end] = whole;
        m_convertedAt = end;
        return end;
      }
      break;
    }
    default:
      break;
  }
  // A code the editor does not execute stays as text, its backslash marked for the writer.
  Emit(_T('\\'), true);
  return at + 1;
}

void KvMTextLoader::Colour(const std::wstring& argument, bool trueColour) {
  // An argument without a number reads as 0: ByBlock for the capital letter, black for the small
  // one. The layer and block colours have 24 bits, so adding a flag cannot carry; a white layer
  // gives 0xF0FFFFFF for ByLayer and 0x0FFFFFFF for ByBlock.
  const long long value = Integer(argument);
  if (trueColour)
    m_style.colour = static_cast<uint32_t>(value) & 0xFFFFFFu;
  else if (value == 256)
    m_style.colour = m_edit.m_layerColour + KvMTextEditImp::kByLayerFlag;
  else if (value == 0)
    m_style.colour = m_edit.m_blockColour + KvMTextEditImp::kByBlockFlag;
  else if (value >= 1 && value <= 255)
    m_style.colour = Kv::qyedGetRGB(static_cast<int>(value)) & 0xFFFFFFu;
  else
    m_style.colour = static_cast<uint32_t>(value) & 0xFFFFFFu;
  m_changed = true;
}

void KvMTextLoader::Font(const std::wstring& argument) {
  if (argument.empty()) return;
  const std::wstring face = argument.substr(0, argument.find(_T('|')));
  const CString font(face.c_str(), static_cast<int>(face.size()));
  // The index offered is the one push_back is about to fill, which keeps the map and the vector in
  // step. A font met before returns its old index.
  const auto known = m_fontIndex.try_emplace(font, m_fonts.size());
  if (known.second) m_fonts.push_back(font);
  m_style.font = known.first->second;
  // Attributes not given are switched off, not inherited: "Romans.shx|i1" is italic, not bold,
  // with character set and pitch 0.
  m_style.bold = argument.find(_T("|b1")) != std::wstring::npos;
  m_style.italic = argument.find(_T("|i1")) != std::wstring::npos;
  m_style.charSet = static_cast<BYTE>(Integer(After(argument, _T("|c"), _T('|'))));
  m_style.pitch = static_cast<BYTE>(Integer(After(argument, _T("|p"), _T('|'))));
  m_changed = true;
}

void KvMTextLoader::Height(const std::wstring& argument) {
  const double value = Real(argument);
  // Zero, negative and unreadable heights leave the current one in force.
  if (!(value > 0)) return;
  const TCHAR last = argument.empty() ? 0 : argument.back();
  // With a current height of 2.5, "2x" gives 5 and "2" gives 2. A product that overflows or falls
  // to zero is dropped by the next check.
  const double height = (last == _T('x') || last == _T('X')) ? m_style.height * value : value;
  if (std::isfinite(height) && height > 0) m_style.height = height;
  m_changed = true;
}

void KvMTextLoader::Paragraph(const std::wstring& argument) {
  std::wstring lower = argument;
  for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
  const float first = Single(After(lower, _T("i"), _T(',')));
  const float left = Single(After(lower, _T("l"), _T(',')));
  const double zoom = m_edit.m_zoom;
  PARAFORMAT2 format{};
  // The new format builds on the last recorded one, or on the control's when there is none, so
  // values the code does not mention, such as alignment, carry over.
  if (!m_paragraphs.empty()) {
    format = m_paragraphs.back().format;
  } else {
    m_edit.SetSel(0, 0);
    m_edit.GetParaFormat(format);
  }
  format.cbSize = sizeof format;
  format.dwMask = PFM_ALL2;
  const size_t t = lower.find(_T('t'));
  if (t != std::wstring::npos && t + 1 < lower.size()) {
    const std::wstring list = lower.substr(t + 1);
    SHORT count = 0;
    size_t from = 0;
    // Positions beyond MAX_TAB_STOPS are dropped, as the array has no room for them.
    while (count < MAX_TAB_STOPS) {
      const size_t comma = list.find(_T(','), from);
      const std::wstring piece =
          list.substr(from, comma == std::wstring::npos ? std::wstring::npos : comma - from);
      format.rgxTabs[count++] = KvMTextEditImp::LengthTwips(Single(piece), zoom);
      if (comma == std::wstring::npos) break;
      from = comma + 1;
    }
    format.cTabCount = count;
  }
  // The code gives the first line relative to the left indent, while the control keeps the first
  // line's indent and the offset of the other lines from it. "i-2,l4" at zoom 1 gives a start of
  // (4 - 2) x 456 = 912 and an offset of 912. The writer reverses this.
  format.dxStartIndent = KvMTextEditImp::LengthTwips(left + first, zoom);
  format.dxOffset = KvMTextEditImp::LengthTwips(-first, zoom);
  // The record belongs to the start of the paragraph even when the code stands in its middle, and
  // a second code in the same paragraph replaces the first.
  if (!m_paragraphs.empty() && m_paragraphs.back().start == m_paragraphStart)
    m_paragraphs.back().format = format;
  else
    m_paragraphs.push_back(ParaChange{m_paragraphStart, format});
}

void KvMTextLoader::Emit(TCHAR c, bool kept) {
  const LONG at = static_cast<LONG>(m_out.size());
  // Styles are compared only where one can have changed. A marked backslash needs the check on
  // both sides: to start its own piece and to end it at the next character.
  if (m_changed || kept || m_lastKept || m_pieces.empty()) {
    m_style.kept = kept;
    // Codes that cancel out, such as underline on and off again, start no new piece.
    if (m_pieces.empty() || !(m_pieces.back().style == m_style)) {
      m_pieces.push_back(Piece{at, m_style});
      const int32_t shown = m_edit.TextHeightToShowHeight(m_style.height);
      // Several drawing heights can share one display height; the first one met keeps the entry.
      if (shown != m_lastShown) m_heights.try_emplace(shown, m_style.height);
      m_lastShown = shown;
    }
    m_style.kept = false;
    m_changed = false;
    m_lastKept = kept;
  }
  m_out.push_back(c);
  m_pairOpen = false;
  if (IsBreak(c)) m_paragraphStart = at + 1;
}

CHARFORMAT2 KvMTextLoader::FormatOf(const Style& style) const {
  CHARFORMAT2 format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_FACE | CFM_SIZE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_COLOR |
                  CFM_UNDERLINE | CFM_STYLE;
  const CString& font = m_fonts[style.font];
  // A name of LF_FACESIZE characters or more does not fit, and the default font is used rather
  // than a cut name.
  SetFace(format, font.GetLength() < LF_FACESIZE ? font : m_defaultFont);
  format.yHeight = m_edit.TextHeightToShowHeight(style.height);
  format.bCharSet = style.charSet;
  format.bPitchAndFamily = style.pitch;
  format.dwEffects = (style.bold ? CFE_BOLD : 0) | (style.italic ? CFE_ITALIC : 0) |
                     (style.underline ? CFE_UNDERLINE : 0);
  format.crTextColor = style.colour & 0xFFFFFFu;
  m_edit.EncodeShxFace(format, KvMTextEditImp::ColourBitsOf(style.colour));
  // This has to follow EncodeShxFace, which sets the style word anew and would wipe the mark.
  if (style.kept)
    format.sStyle =
        static_cast<SHORT>(static_cast<WORD>(format.sStyle) | KvMTextEditImp::kKeptCodeBit);
  return format;
}

void KvMTextLoader::Apply() {
  const DWORD mask = m_edit.GetEventMask();
  m_edit.SetEventMask(mask & ~ENM_SELCHANGE);
  const CString text(m_out.c_str(), static_cast<int>(m_out.size()));
  // The text goes in before the formats, since piece and paragraph positions are offsets into it.
  m_edit.SetWindowText(text.GetString());
  const LONG length = static_cast<LONG>(m_out.size());
  // The first character emitted always starts a piece, so the pieces cover the text without gaps,
  // each up to the start of the next.
  for (size_t k = 0; k < m_pieces.size(); ++k) {
    const LONG to = k + 1 < m_pieces.size() ? m_pieces[k + 1].start : length;
    m_edit.SetSel(m_pieces[k].start, to);
    m_edit.SetSelectionCharFormat(FormatOf(m_pieces[k].style));
  }
  // A record holds until the next one, so paragraphs made by paragraph codes share it. One made
  // after the final break starts at the text's end and gets an empty selection.
  for (size_t k = 0; k < m_paragraphs.size(); ++k) {
    const LONG to = k + 1 < m_paragraphs.size() ? m_paragraphs[k + 1].start : length;
    m_edit.SetSel(m_paragraphs[k].start, std::max(m_paragraphs[k].start, to));
    m_edit.SetParaFormat(m_paragraphs[k].format);
  }
  m_edit.SetEventMask(mask);
}
