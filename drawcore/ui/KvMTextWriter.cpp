/*
 * Turns the edit control's formatted text back into contents with format codes, the counterpart of
 * the loader. Write walks the characters once: paragraph values are checked at each paragraph
 * start, character codes where a new run begins, and each character is then escaped or encoded as
 * needed. The members remember what a reader of the output would have in force at that point, so
 * that only differences are written. Font, colour and height are handled in that order, because
 * each step may open or close the single brace group and correct the remembered values the next
 * one compares with.
 */
#include "drawcore/ui/KvMTextWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <limits>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/text/QyDbMText.h"
#include "drawcore/ui/KvMTextEditImp.h"
#include "kernel/core/KvKernel.h"
#include "platform/win/CodePage.h"

namespace {

bool Equal(double a, double b) { return KvT::IsEqual(a, b, KvBase::kDblEpsilon); }
bool Zero(double a) { return KvT::IsZero(a, KvBase::kDblEpsilon); }

// A length taken to single precision, as the loader reads it (the largest float at most).
double Single(double value) {
  // The clamp comes first because converting a double beyond the range of float is undefined.
  constexpr double kMax = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -kMax, kMax));
}

// The letters and signs after which a backslash the loader kept is a code's start.
bool IsCodeLetter(TCHAR c) {
  static constexpr TCHAR kLetters[] = _T("ACFHLMOPQSTUWacfhlmopqstuw~");
  // The search stops one short of the array's end, leaving out the literal's closing zero.
  return c != 0 &&
         std::find(std::begin(kLetters), std::end(kLetters) - 1, c) != std::end(kLetters) - 1;
}

CString FaceOf(const CHARFORMAT2& format) {
  const TCHAR* end = std::find(format.szFaceName, format.szFaceName + LF_FACESIZE, 0);
  return CString(format.szFaceName, static_cast<int>(end - format.szFaceName));
}

}  // namespace

KvMTextWriter::KvMTextWriter(KvMTextEditImp& edit, const CString& defaultFont,
                             const std::map<int32_t, double>& heights)
    : m_edit(edit), m_defaultFont(defaultFont), m_heights(heights) {}

CString KvMTextWriter::Number(const CString& text) {
  CString number = text;
  // Zeros are trimmed only behind a point, so "100" stays whole. "2.5000" becomes "2.5" and
  // "3.0000" becomes "3".
  if (number.Find(_T('.')) >= 0) {
    number.TrimRight(_T('0'));
    number.TrimRight(_T('.'));
  }
  // A value that rounds to zero from below would otherwise read "-0" and differ from "0".
  if (number == _T("-0")) number = _T("0");
  return number;
}

KvMTextWriter::Look KvMTextWriter::LookOf(const CHARFORMAT2& held) const {
  CHARFORMAT2 format = held;
  format.dwMask = CFM_ALL2;
  // Decoding comes before the face is read; otherwise a numbered SHX font would be taken for
  // "Arial".
  m_edit.DecodeShxFace(format);
  Look look;
  look.face = FaceOf(format);
  look.bold = (format.dwEffects & CFE_BOLD) != 0;
  look.italic = (format.dwEffects & CFE_ITALIC) != 0;
  look.underline = (format.dwEffects & CFE_UNDERLINE) != 0;
  look.charSet = format.bCharSet;
  look.pitch = format.bPitchAndFamily;
  look.showHeight = format.yHeight;
  look.colour = KvMTextEditImp::CodeOf(format);
  look.kept = (static_cast<WORD>(format.sStyle) & KvMTextEditImp::kKeptCodeBit) != 0;
  return look;
}

// The reference points into m_seen and holds only until the next call, which may move the vector's
// elements or overwrite the slot. Write uses it for one run at a time.
const KvMTextWriter::Look& KvMTextWriter::CachedLookOf(const CHARFORMAT2& format) {
  // Every field LookOf reads has to be compared here. The whole face array is compared, so
  // differing leftovers behind the closing zero only cost a new entry.
  const auto same = [&format](const Seen& seen) {
    const CHARFORMAT2& f = seen.format;
    return f.dwEffects == format.dwEffects && f.yHeight == format.yHeight &&
           f.crTextColor == format.crTextColor && f.sStyle == format.sStyle &&
           f.bCharSet == format.bCharSet && f.bPitchAndFamily == format.bPitchAndFamily &&
           std::memcmp(f.szFaceName, format.szFaceName, sizeof f.szFaceName) == 0;
  };
  for (const Seen& seen : m_seen)
    if (same(seen)) return seen.look;
  constexpr size_t kKept = 16;
  if (m_seen.size() < kKept) {
    m_seen.push_back(Seen{format, LookOf(format)});
    return m_seen.back().look;
  }
  // Once 16 formats are held, the slots are overwritten in turn.
  Seen& slot = m_seen[m_nextSeen++ % kKept];
  slot = Seen{format, LookOf(format)};
  return slot.look;
}

// Keeps the last answer, as neighbouring runs often share a height. It depends on m_base, so Write
// settles that before the first call.
double KvMTextWriter::HeightOf(int32_t shown) {
  if (shown != m_lastShown) {
    m_lastShown = shown;
    m_lastHeight = m_edit.DrawingHeightOf(shown, m_heights, m_base);
  }
  return m_lastHeight;
}

int KvMTextWriter::IndexOf(uint32_t rgb, bool nearest) {
  // Exact and nearest answers for one colour can differ, hence two maps. A failed exact search
  // (-1) is kept as well and not repeated.
  auto& known = nearest ? m_nearestIndex : m_exactIndex;
  const auto found = known.find(rgb);
  if (found != known.end()) return found->second;
  const int index = Kv::qyedRGB2Index(rgb, nearest);
  known.emplace(rgb, index);
  return index;
}

bool KvMTextWriter::IsDefault(const CString& face) const {
  return face == m_defaultFont || face.CompareNoCase(m_defaultFont) == 0;
}

bool KvMTextWriter::IsShx(const CString& face) const {
  if (m_defaultFont.GetLength() >= 4 && m_defaultFont.Right(4) == _T(".SHP")) return true;
  CString end = face.Right(4);
  end.MakeUpper();
  return face.GetLength() >= 4 && end == _T(".SHX");
}

void KvMTextWriter::OpenGroup() {
  // Groups are never nested: a call inside an open group changes nothing.
  if (m_groupOpen) return;
  m_out += _T("{");
  m_groupOpen = true;
  // A closing brace makes the loader return to the height it had at the opening one, so that
  // height is saved along with the underline for whoever closes the group.
  m_savedHeight = m_height;
  m_savedUnderline = m_underline;
}

// Only writes the brace. The caller must set the remembered height, colour and underline to what
// holds after it.
void KvMTextWriter::CloseGroup() {
  m_out += _T("}");
  m_groupOpen = false;
}

CString KvMTextWriter::Write(double& height) {
  const CString& text = m_edit.Text();
  const LONG length = text.GetLength();
  // For an empty text `height` keeps the value the caller passed in.
  if (length == 0) return CString();
  QyDbMText* entity = m_edit.m_entity;
  // The lower limit keeps the base above zero, since WriteHeight may divide by it.
  m_base = std::max(entity != nullptr ? entity->textHeight() : height, 0.000001);
  const std::vector<CRichEditCtrl::Run>& runs = m_edit.Runs();
  // A known drawing height of the first character becomes the base. It is handed back through
  // `height`, because the relative heights in the result start from it.
  const auto first = m_heights.find(m_edit.FormatAt(0).yHeight);
  if (first != m_heights.end()) m_base = first->second;
  height = m_base;
  QyDbDatabase* database = entity != nullptr ? entity->database() : nullptr;
  m_codePage =
      static_cast<UINT>(database != nullptr ? database->getCodePage() : Kv::SystemCodePage());
  m_ansi = GetACP();
  // These are the values in force before any code, so text in the default font, the base height
  // and the editor's colour gets no font, height or colour code.
  m_face = m_defaultFont;
  m_showHeight = m_edit.TextHeightToShowHeight(m_base);
  m_colour = m_editorColour = m_edit.m_colourCode;

  size_t next = 0;
  // runs.size() is no valid run index and here means that no run has been entered.
  size_t current = runs.size();
  const Look* look = nullptr;
  for (LONG at = 0; at < length;) {
    const TCHAR c = text[at];
    // In a carriage return and line feed pair only the place after the line feed counts as a
    // start, so the pair opens one paragraph, not two.
    const bool starts =
        at == 0 || text[at - 1] == _T('\n') || (text[at - 1] == _T('\r') && c != _T('\n'));
    if (starts) WriteParagraph(at);
    while (next < runs.size() && runs[next].start <= at) ++next;
    // Within one run every value is the previous character's: only a run's first character
    // can need codes.
    if (next == 0 || next - 1 != current || at == 0) {
      // Text before the first run has no run format and takes the one the control reports at that
      // place.
      look = &CachedLookOf(next == 0 ? m_edit.FormatAt(at) : runs[next - 1].format);
      current = next == 0 ? runs.size() : next - 1;
      WriteFont(*look);
      WriteColour(*look);
      WriteHeight(*look);
      const int underline = look->underline ? 1 : 0;
      // Underline comes last because the steps before may have changed the remembered state. An
      // unset state forces the code out.
      if (!m_underline || *m_underline != underline) m_out += underline ? _T("\\L") : _T("\\l");
      m_face = look->face;
      m_bold = look->bold;
      m_italic = look->italic;
      m_underline = underline;
      m_showHeight = look->showHeight;
      m_height = HeightOf(look->showHeight);
      m_colour = look->colour;
    }
    at = WriteChar(text, at, *look);
  }
  // The last group may still be open at the end of the text and needs its brace.
  if (m_groupOpen) CloseGroup();
  return m_out;
}

CString KvMTextWriter::Length(double units, int32_t twips,
                              const std::function<int32_t(float)>& read) {
  // Four decimals, unless the loader would read them back to another length: then a few more,
  // or the next number up in the last decimal (the loader truncates), so that indents and tabs
  // do not creep by a twip on every save.
  for (int decimals = 4; decimals <= 9; ++decimals) {
    CString format;
    format.Format(_T("%%.%df"), decimals);
    const double step = std::pow(10.0, -decimals);
    // At zoom 1 a tab of 50 twips is 0.10965 units. "0.1096" reads back as 49.98, cut to 49, so
    // the next candidate "0.1097" is tried; it gives 50.02, cut to 50, and is taken.
    for (double candidate : {units, units + step}) {
      CString text;
      text.Format(format.GetString(), candidate);
      if (read(std::wcstof(text.GetString(), nullptr)) == twips) return Number(text);
    }
  }
  // When no candidate reads back exactly, plain four decimals are used.
  CString text;
  text.Format(_T("%.4f"), units);
  return Number(text);
}

void KvMTextWriter::WriteParagraph(LONG position) {
  const PARAFORMAT2 format = m_edit.ParaFormatAt(position);
  // The same format as the paragraph before forms the same values, which were written then.
  if (m_lastParagraph && m_lastParagraph->dxOffset == format.dxOffset &&
      m_lastParagraph->dxStartIndent == format.dxStartIndent &&
      m_lastParagraph->cTabCount == format.cTabCount &&
      std::equal(format.rgxTabs,
                 format.rgxTabs + std::clamp<int>(format.cTabCount, 0, MAX_TAB_STOPS),
                 m_lastParagraph->rgxTabs))
    return;
  m_lastParagraph = format;
  const double zoom = m_edit.m_zoom;
  // Reverses the loader's sums: an offset and a start indent of 912 each at zoom 1 give "i-2" and
  // "l4".
  const CString firstNumber =
      Length(Single(-static_cast<double>(format.dxOffset) / zoom / 456), format.dxOffset,
             [zoom](float i) { return KvMTextEditImp::LengthTwips(-i, zoom); });
  // The loader adds the first-line value as written, so the left indent is fitted to that rounded
  // number and not to the exact one.
  const float i = std::wcstof(firstNumber.GetString(), nullptr);
  const CString first = _T("i") + firstNumber;
  const CString left =
      _T("l") +
      Length(Single((static_cast<double>(format.dxOffset) + format.dxStartIndent) / zoom / 456),
             format.dxStartIndent,
             [zoom, i](float l) { return KvMTextEditImp::LengthTwips(l + i, zoom); });
  CString tabs;
  // The count comes from the control's format and is limited so that the array is not read out of
  // bounds.
  const int count = std::clamp<int>(format.cTabCount, 0, MAX_TAB_STOPS);
  for (int k = 0; k < count; ++k) {
    if (k > 0) tabs += _T(",");
    tabs += Length(format.rgxTabs[k] / zoom / 456, format.rgxTabs[k],
                   [zoom](float p) { return KvMTextEditImp::LengthTwips(p, zoom); });
  }
  CString parts;
  const auto add = [&parts](const CString& part) {
    if (!parts.IsEmpty()) parts += _T(",");
    parts += part;
  };
  if (first != m_indentFirst) add(m_indentFirst = first);
  if (left != m_indentLeft) add(m_indentLeft = left);
  if (tabs != m_tabs) add(_T("t") + (m_tabs = tabs));
  if (!parts.IsEmpty()) m_out += _T("\\p") + parts + _T(";");
}

void KvMTextWriter::WriteFont(const Look& look) {
  if (look.bold == m_bold && look.italic == m_italic &&
      (look.face == m_face || look.face.CompareNoCase(m_face) == 0))
    return;
  // Underlining is ended before the font changes. The last line of this method notes it as off,
  // which makes Write start it again after the new font code.
  if (!m_out.IsEmpty() && look.underline) m_out += _T("\\l");
  const bool shx = IsShx(look.face);
  if (!IsDefault(look.face)) {
    OpenGroup();
    CString code;
    if (shx)
      code.Format(_T("\\F%s|i%d;"), look.face.GetString(), look.italic ? 1 : 0);
    else
      code.Format(_T("\\f%s|b%d|i%d|c%d|p%d;"), look.face.GetString(), look.bold ? 1 : 0,
                  look.italic ? 1 : 0, static_cast<int>(look.charSet),
                  static_cast<int>(look.pitch));
    m_out += code;
  } else if (look.italic && shx) {
    OpenGroup();
    m_out += _T("\\F") + look.face + _T("|i1;");
  } else if (m_groupOpen) {
    CloseGroup();
    m_colour = m_editorColour;
    m_height = m_savedHeight;
    m_showHeight.reset();
  }
  if (look.underline) m_underline = 0;
}

void KvMTextWriter::WriteColour(const Look& look) {
  const uint32_t x = look.colour;
  if (x == m_colour) return;
  if (m_groupOpen) {
    // Closing is enough only when nothing else needs the group: the font must be the default as
    // well as the colour the editor's.
    if (x == m_editorColour && IsDefault(look.face)) {
      CloseGroup();
      m_height = m_savedHeight;
      m_showHeight.reset();
      m_underline = m_savedUnderline;
    }
  } else {
    // Another colour is confined to a group, so that a closing brace can end it.
    OpenGroup();
  }
  if (KvMTextEditImp::IsByLayer(x)) {
    m_out += _T("\\C256;");
  } else if (KvMTextEditImp::IsByBlock(x)) {
    m_out += _T("\\C0;");
  } else if (x != m_editorColour || m_groupOpen) {
    const int index = IndexOf(x, false);
    if (index != -1) {
      m_out.AppendFormat(_T("\\C%d;"), index);
      if (x == 0) m_out += _T("\\c0;");
    } else {
      // A colour without an index gets the nearest one followed by its true value; the loader
      // executes both and the later one stands. 0x123456 ends in "\c1193046;".
      m_out.AppendFormat(_T("\\C%d;\\c%d;"), IndexOf(x, true), static_cast<int>(x));
    }
  }
}

void KvMTextWriter::WriteHeight(const Look& look) {
  if (m_showHeight && *m_showHeight == look.showHeight) return;
  const double h = HeightOf(look.showHeight);
  if (m_groupOpen) {
    // The group may end only if font and colour are back to their defaults too; otherwise the base
    // height is written as a factor inside it.
    if (Equal(h, m_base) && IsDefault(look.face) && look.colour == m_editorColour) {
      CloseGroup();
      m_height = m_savedHeight;
      m_underline = m_savedUnderline;
    }
  } else if (!Equal(h, m_base)) {
    OpenGroup();
  }
  // The height in force may already be right, for instance after the group was closed above.
  if (Equal(h, m_height)) return;
  // Heights are written relative to the one in force. With 2.5 in force, 5 gives "\H2x;", and
  // going back to 2.5 inside the group gives "\H0.5x;".
  const double factor = h / (Zero(m_height) ? m_base : m_height);
  if (Equal(factor, 1) || Zero(factor)) return;
  CString number;
  number.Format(_T("%.6lf"), factor);
  m_out += _T("\\H");
  m_out += Number(number);
  m_out += _T("x;");
}

// Tells whether a character can be written as it is or needs a Unicode code. The answers are
// cached per character, which holds because Write sets both code pages before the first character.
bool KvMTextWriter::Survives(TCHAR c) {
  if (c < 0x80) return true;
  const auto known = m_survives.find(c);
  if (known != m_survives.end()) return known->second;
  const WCHAR wide = static_cast<WCHAR>(c);
  char bytes[2] = {0, 0};
  BOOL lost = FALSE;
  const int count =
      WideCharToMultiByte(m_codePage, WC_COMPOSITECHECK, &wide, 1, bytes, 2, nullptr, &lost);
  bool survives = count > 0 && !lost;
  if (survives) {
    WCHAR back[2] = {0, 0};
    // The conversion may put a similar character in place of one the code page lacks without
    // reporting a loss; converting back and comparing finds that.
    survives = MultiByteToWideChar(m_codePage, MB_PRECOMPOSED, bytes, count, back, 2) == 1 &&
               back[0] == wide;
  }
  if (survives && m_codePage != m_ansi) {
    char ansi[2] = {0, 0};
    BOOL ansiLost = FALSE;
    const int ansiCount =
        WideCharToMultiByte(m_ansi, WC_COMPOSITECHECK, &wide, 1, ansi, 2, nullptr, &ansiLost);
    // When the system's code page differs from the drawing's, the bytes must be equal in both, or
    // the character would read differently under the other.
    survives = ansiCount == count && !ansiLost && std::memcmp(ansi, bytes, 2) == 0;
  }
  m_survives.emplace(c, survives);
  return survives;
}

// Returns the position of the next character, which is two further on for a marked pair of
// backslashes.
LONG KvMTextWriter::WriteChar(const CString& text, LONG at, const Look& look) {
  const TCHAR c = text[at];
  const TCHAR next = at + 1 < text.GetLength() ? text[at + 1] : 0;
  switch (c) {
    case _T('\r'):
      m_out += _T("\\P");
      return at + 1;
    case _T('\n'):
      // The second half of a carriage return and line feed pair is the same break.
      if (at == 0 || text[at - 1] != _T('\r')) m_out += _T("\\P");
      return at + 1;
    case _T('{'):
      // Without the backslash the loader would take the brace as the start of a group.
      m_out += _T("\\{");
      return at + 1;
    case _T('}'):
      m_out += _T("\\}");
      return at + 1;
    case _T('\\'):
      // A marked pair is one escaped backslash the loader left whole. Both are consumed here, as
      // handling them singly would double the second.
      if (look.kept && next == _T('\\')) {
        m_out += _T("\\\\");
        return at + 2;
      }
      // Only a backslash the loader left standing before a code letter starts a code; any
      // other is the user's text.
      m_out += look.kept && IsCodeLetter(next) ? _T("\\") : _T("\\\\");
      return at + 1;
    // A zero character is left out, since it would end the contents wherever they are read as a
    // string.
    case 0:
      return at + 1;
    default:
      break;
  }
  if (Survives(c)) {
    m_out.AppendChar(c);
  } else if (static_cast<uint32_t>(c) > 0xFFFF) {
    // Beyond the four digits of the code: as the two halves of its UTF-16 form.
    const uint32_t v = static_cast<uint32_t>(c) - 0x10000;
    CString code;
    // For U+1F600 the rest is 0xF600, which gives D83D and DE00, the pair the loader joins again.
    code.Format(_T("\\U+%04X\\U+%04X"), 0xD800 + (v >> 10), 0xDC00 + (v & 0x3FF));
    m_out += code;
  } else {
    CString code;
    code.Format(_T("\\U+%04X"), static_cast<unsigned>(c));
    m_out += code;
  }
  return at + 1;
}
