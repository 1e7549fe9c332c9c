// The mark-up text of the tooltip: one walk over the text that either measures it (recording
// every line's width and height) or draws it with the recorded lines.
#include "cadapi/editor/CPPToolTip.h"

#include <algorithm>
#include <cwctype>

namespace {

int MulDiv(int64_t a, int64_t b, int64_t c) {
  if (c == 0) return -1;
  int64_t product = a * b;
  const int64_t half = (c < 0 ? -c : c) / 2;
  product += (product < 0) == (c < 0) ? half : -half;
  return static_cast<int>(product / c);
}

bool IsDigitOf(TCHAR c, int base) {
  if (c >= '0' && c <= '9') return c - '0' < base;
  if (base == 16) return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  return false;
}

// An unsigned number with the C prefixes as far as there are digits; 0 without any.
uint32_t ReadNumber(const CString& text) {
  int i = 0;
  const int n = text.GetLength();
  int base = 10;
  if (n > 0 && text[0] == '0') {
    // "0x" counts only when a hexadecimal digit follows; else the 0 is an octal number.
    if (n > 2 && (text[1] == 'x' || text[1] == 'X') && IsDigitOf(text[2], 16)) {
      base = 16;
      i = 2;
    } else {
      base = 8;
    }
  }
  uint64_t value = 0;
  for (; i < n && IsDigitOf(text[i], base); ++i) {
    const TCHAR c = text[i];
    const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    value = std::min<uint64_t>(value * base + digit, 0xFFFFFFFFull);
  }
  return static_cast<uint32_t>(value);
}

// One tag as read from the text.
struct Tag {
  CString name;  // lower case, without the slash
  bool closing = false;
  bool hasValue = false;
  CString value;
  // Image attributes.
  int cx = 0;
  int cy = 0;
  bool hasMask = false;
  COLORREF mask = 0;
};

class Reader {
 public:
  explicit Reader(const CString& text) : m_text(text), m_n(text.GetLength()) {}
  bool AtEnd() const { return m_i >= m_n; }
  TCHAR Peek() const { return m_i < m_n ? m_text[m_i] : 0; }
  TCHAR PeekAt(int k) const { return m_i + k < m_n ? m_text[m_i + k] : 0; }
  void Skip(int k = 1) { m_i += k; }

  void SkipSpaces() {
    while (!AtEnd() && Peek() == ' ') Skip();
  }
  // A word up to a space, '=', '>', or a tab or line feed (which end the tag).
  CString Word() {
    CString word;
    while (!AtEnd()) {
      const TCHAR c = Peek();
      if (c == ' ' || c == '=' || c == '>' || c == '\t' || c == '\n') break;
      word += c;
      Skip();
    }
    return word;
  }
  // After a name: an equals sign with its value, if any.
  bool Value(CString& value) {
    const int saved = m_i;
    SkipSpaces();
    if (Peek() != '=') {
      m_i = saved;
      return false;
    }
    Skip();
    SkipSpaces();
    value.Empty();
    while (!AtEnd()) {
      const TCHAR c = Peek();
      if (c == ' ' || c == '>' || c == '\t' || c == '\n') break;
      value += c;
      Skip();
    }
    return true;
  }
  // The rest of the tag: up to and including '>', or up to a tab or line feed, which is read
  // next.
  void EndTag() {
    while (!AtEnd()) {
      const TCHAR c = Peek();
      if (c == '\t' || c == '\n') return;
      Skip();
      if (c == '>') return;
    }
  }

 private:
  const CString& m_text;
  int m_n;
  int m_i = 0;
};

Tag ReadTag(Reader& reader) {
  Tag tag;
  reader.Skip();  // '<'
  reader.SkipSpaces();
  CString name = reader.Word();
  if (!name.IsEmpty() && name[0] == '/') {
    tag.closing = true;
    name = name.Mid(1);
  }
  tag.name = name;
  tag.name.MakeLower();
  tag.hasValue = reader.Value(tag.value);
  int attributes = tag.name == _T("bmp")                               ? 3
                   : (tag.name == _T("img") || tag.name == _T("icon")) ? 2
                                                                       : 0;
  while (attributes-- > 0) {
    reader.SkipSpaces();
    CString attribute = reader.Word();
    if (attribute.IsEmpty()) break;
    attribute.MakeLower();
    CString value;
    const bool hasValue = reader.Value(value);
    if (attribute == _T("cx")) {
      tag.cx = static_cast<int>(ReadNumber(value));
    } else if (attribute == _T("cy")) {
      tag.cy = static_cast<int>(ReadNumber(value));
    } else if (attribute == _T("mask") && tag.name == _T("bmp")) {
      tag.hasMask = true;
      tag.mask = hasValue ? ReadNumber(value) : 0xFF00FF;
    } else if (hasValue) {
      break;  // an unknown attribute with a value ends the list
    }
  }
  reader.EndTag();
  return tag;
}

}  // namespace

// One pass over the mark-up: the pen position, the line being laid out and the font in force.
class CPPToolTip::MarkupPass {
 public:
  MarkupPass(CPPToolTip& tip, CDC* dc, const CRect& rect, bool measureOnly)
      : tip(tip), dc(dc), rect(rect), measureOnly(measureOnly) {}

  CSize Draw(const CString& source);

 private:
  std::unique_ptr<CFont> MakeFont() const;
  void RebuildFont();
  int RecordedHeight() const {
    return line < tip.m_lineHeights.size() ? static_cast<int>(tip.m_lineHeights[line]) : baseHeight;
  }
  int RecordedWidth() const {
    return line < tip.m_lineWidths.size() ? static_cast<int>(tip.m_lineWidths[line]) : 0;
  }
  void StartLine();
  void LineBreak(int count);
  void Tab(int count);
  void Run(const CString& chars);
  void Image(int kind, uint32_t id, COLORREF mask, int cx, int cy, bool listImage);
  void Rule(const Tag& tag);
  void Apply(const Tag& tag);

  CPPToolTip& tip;
  CDC* dc;
  const CRect rect;
  const bool measureOnly;
  bool bold = false, italic = false, underline = false, strike = false;
  std::unique_ptr<CFont> font;
  int baseHeight = 0;
  int averageWidth = 0;
  std::vector<uint32_t> percents;
  int x = 0;
  int y = 0;
  size_t line = 0;
  int lineHeight = 0;
  int maxWidth = 0;
  int percentSum = 0;
  int align = 0;  // 0 left, 1 centred, 2 right
  bool lineStart = true;
};

std::unique_ptr<CFont> CPPToolTip::MarkupPass::MakeFont() const {
  LOGFONT lf = tip.m_baseFont;
  if (bold) lf.lfWeight = std::min<LONG>(2 * tip.m_baseFont.lfWeight, 900);
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strike;
  auto made = std::make_unique<CFont>();
  made->CreateFontIndirect(&lf);
  return made;
}

void CPPToolTip::MarkupPass::RebuildFont() {
  std::unique_ptr<CFont> next = MakeFont();
  dc->SelectObject(next.get());
  font = std::move(next);
}

// The first run or image of a line starts where the alignment in force puts it.
void CPPToolTip::MarkupPass::StartLine() {
  if (!lineStart) return;
  lineStart = false;
  if (measureOnly) return;
  if (align == 1)
    x = rect.left + (rect.Width() - RecordedWidth()) / 2;
  else if (align == 2)
    x = rect.left + rect.Width() - RecordedWidth();
  else
    x = rect.left;
}

void CPPToolTip::MarkupPass::LineBreak(int count) {
  if (measureOnly) {
    tip.m_lineWidths.push_back(static_cast<uint32_t>(std::max(0, x - rect.left)));
    tip.m_lineHeights.push_back(static_cast<uint32_t>(lineHeight));
    percents.push_back(static_cast<uint32_t>(percentSum));
  }
  maxWidth = std::max(maxWidth, measureOnly ? x - static_cast<int>(rect.left) : RecordedWidth());
  y += count * RecordedHeight();
  ++line;
  x = rect.left;
  lineHeight = baseHeight;
  percentSum = 0;
  lineStart = true;
}

void CPPToolTip::MarkupPass::Tab(int count) {
  const int width = 4 * averageWidth;
  if (width <= 0) return;
  const int offset = x - rect.left;
  if (offset % width != 0) {
    x = rect.left + (offset / width + (offset > 0 ? 1 : 0)) * width;
    --count;
  }
  x += count * width;
}

void CPPToolTip::MarkupPass::Run(const CString& chars) {
  if (chars.IsEmpty()) return;
  StartLine();
  const CSize size = dc->GetTextExtent(chars.GetString(), chars.GetLength());
  if (measureOnly)
    lineHeight = std::max<int>(lineHeight, size.cy);
  else
    dc->TextOut(x, y + RecordedHeight() - baseHeight, chars.GetString(), chars.GetLength());
  x += size.cx;
}

void CPPToolTip::MarkupPass::Image(int kind, uint32_t id, COLORREF mask, int cx, int cy,
                                   bool listImage) {
  if (id == 0 && !listImage) return;
  StartLine();
  const CSize size = tip.DrawResourceImage(dc, kind, id, mask, cx, cy, x, y, true);
  if (size.cx == 0 && size.cy == 0) return;
  if (measureOnly) {
    lineHeight = std::max<int>(lineHeight, size.cy);
  } else {
    const int top = listImage ? y : y + RecordedHeight() - size.cy;
    tip.DrawResourceImage(dc, kind, id, mask, cx, cy, x, top, false);
  }
  x += size.cx;
}

// A horizontal rule: a length, or a share of the widest line.
void CPPToolTip::MarkupPass::Rule(const Tag& tag) {
  const bool percent =
      tag.hasValue && !tag.value.IsEmpty() && tag.value[tag.value.GetLength() - 1] == '%';
  const int value = tag.hasValue ? static_cast<int>(ReadNumber(tag.value)) : 100;
  if (measureOnly) {
    if (percent)
      percentSum += value;
    else
      x += value;
  } else {
    // A share of the width the measuring pass took it of (the drawing rectangle before
    // any measuring): against the rectangle it ran past the window.
    const int base = tip.m_percentWidth >= 0 ? tip.m_percentWidth : rect.Width();
    const int length = percent ? MulDiv(base, value, 100) : value;
    const int middle = y + RecordedHeight() / 2;
    // The window is made as wide as the measure; a rule is kept inside the rectangle, so one
    // drawn into a narrower rectangle than it was measured for does not paint past the window.
    const int from = std::max<int>(x, rect.left);
    const int to = std::min<int>(x + length, rect.right);
    if (from < to) {
      CPen pen(PS_SOLID, 1, dc->GetTextColor());
      CPen* oldPen = dc->SelectObject(&pen);
      dc->MoveTo(from, middle);
      dc->LineTo(to, middle);
      dc->SelectObject(oldPen);
    }
    x += length;
  }
}

void CPPToolTip::MarkupPass::Apply(const Tag& tag) {
  const CString& name = tag.name;
  auto count = [&] {
    const uint32_t n = tag.hasValue ? ReadNumber(tag.value) : 1;
    return static_cast<int>(std::min<uint32_t>(n == 0 ? 1 : n, 10000));
  };
  if (name == _T("b")) {
    bold = !tag.closing;
    RebuildFont();
  } else if (name == _T("i")) {
    italic = !tag.closing;
    RebuildFont();
  } else if (name == _T("u")) {
    underline = !tag.closing;
    RebuildFont();
  } else if (name == _T("s")) {
    strike = !tag.closing;
    RebuildFont();
  } else if (name == _T("br")) {
    LineBreak(count());
  } else if (name == _T("t")) {
    Tab(count());
  } else if (name == _T("ct")) {
    dc->SetTextColor(tag.hasValue ? ReadNumber(tag.value) : tip.m_colors[kColorText]);
  } else if (name == _T("cti")) {
    const uint32_t index = tag.hasValue ? ReadNumber(tag.value) : uint32_t{kColorText};
    if (index < kColorCount) dc->SetTextColor(tip.m_colors[index]);
  } else if (name == _T("cb")) {
    dc->SetBkColor(tag.hasValue ? ReadNumber(tag.value) : tip.m_colors[kColorBkBegin]);
    dc->SetBkMode(tag.closing ? TRANSPARENT : OPAQUE);
  } else if (name == _T("cbi")) {
    const uint32_t index = tag.hasValue ? ReadNumber(tag.value) : uint32_t{kColorBkBegin};
    if (index < kColorCount) {
      dc->SetBkColor(tip.m_colors[index]);
      dc->SetBkMode(tag.closing ? TRANSPARENT : OPAQUE);
    }
  } else if (name == _T("al") || name == _T("al_l")) {
    align = 0;
  } else if (name == _T("al_c")) {
    align = 1;
  } else if (name == _T("al_r")) {
    align = 2;
  } else if (name == _T("hr")) {
    Rule(tag);
  } else if (name == _T("img")) {
    for (const tagPPTOOLTIP_NAME_RES& entry : tip.m_namedImages) {
      if (entry.sName.CompareNoCase(tag.value) != 0 || entry.nID == 0) continue;
      if (entry.nTypeRes <= 2)
        Image(entry.nTypeRes, entry.nID, entry.crMask, tag.cx, tag.cy, false);
      break;
    }
  } else if (name == _T("ilst")) {
    const uint32_t index = tag.hasValue ? ReadNumber(tag.value) : 0;
    if (tip.m_imageList.IsCreated() &&
        index < static_cast<uint32_t>(tip.m_imageList.GetImageCount()))
      Image(kImageListImage, index, 0, 0, 0, true);
  } else if (name == _T("icon")) {
    Image(0, tag.hasValue ? ReadNumber(tag.value) : 0, 0, tag.cx, tag.cy, false);
  } else if (name == _T("bmp")) {
    Image(tag.hasMask ? 2 : 1, tag.hasValue ? ReadNumber(tag.value) : 0, tag.mask, tag.cx, tag.cy,
          false);
  }
}

CSize CPPToolTip::MarkupPass::Draw(const CString& source) {
  // Carriage returns are dropped everywhere.
  CString text;
  for (int i = 0; i < source.GetLength(); ++i)
    if (source[i] != '\r') text += source[i];

  font = MakeFont();
  CFont* oldFont = dc->SelectObject(font.get());
  TEXTMETRIC tm{};
  dc->GetTextMetrics(&tm);
  baseHeight = tm.tmHeight;
  averageWidth = tm.tmAveCharWidth;
  if (measureOnly) {
    tip.m_lineWidths.clear();
    tip.m_lineHeights.clear();
  }
  x = rect.left;
  y = rect.top;
  lineHeight = baseHeight;

  Reader reader(text);
  CString pending;
  while (!reader.AtEnd()) {
    const TCHAR c = reader.Peek();
    if (c == '<' && (reader.PeekAt(1) == '<' || reader.PeekAt(1) == 0)) {
      pending += '<';
      reader.Skip(reader.PeekAt(1) == '<' ? 2 : 1);
      continue;
    }
    if (c != '<' && c != '\t' && c != '\n') {
      pending += c;
      reader.Skip();
      continue;
    }
    Run(pending);
    pending.Empty();
    if (c == '\t') {
      reader.Skip();
      Tab(1);
      continue;
    }
    if (c == '\n') {
      reader.Skip();
      LineBreak(1);
      continue;
    }
    Apply(ReadTag(reader));
  }
  Run(pending);
  LineBreak(1);

  dc->SelectObject(oldFont);
  font.reset();
  // A percentage rule is a share of the widest line without rules of that kind; the block is
  // as wide as its widest line with them, so the window holds every rule drawn after text.
  int blockWidth = maxWidth;
  if (measureOnly) {
    tip.m_percentWidth = maxWidth;
    for (size_t i = 0; i < tip.m_lineWidths.size(); ++i) {
      tip.m_lineWidths[i] += static_cast<uint32_t>(MulDiv(percents[i], maxWidth, 100));
      blockWidth = std::max(blockWidth, static_cast<int>(tip.m_lineWidths[i]));
    }
  }
  return CSize(blockWidth, y - rect.top);
}

CSize CPPToolTip::DrawMarkup(CDC* dc, CRect rect, const CString& source, bool measureOnly) {
  if (dc == nullptr || source.IsEmpty()) return CSize(0, 0);
  return MarkupPass(*this, dc, rect, measureOnly).Draw(source);
}
