/*
 * Turns the contents of a multi-line text into runs in a single pass. The contents are narrowed to
 * bytes first; the parser then copies the bytes of a run into the scratch block and closes the run
 * with a copy of the format in force. Formatting codes close the pending run before they change
 * that format, so a run keeps the format its bytes were read under. Runs refer to their bytes by
 * offset, which ties them to the caller's block. The start format comes from the text style, then
 * flow direction, height and colour word are laid over it.
 */
#include "cadapi/text/MTextFormat.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <utility>

#include "base/core/KvBaseDll.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/MarkCjkLineBreaks.h"
#include "cadapi/text/QyDbMText.h"
#include "platform/win/CodePage.h"
#include "platform/win/KvFamily.h"

namespace {

// Limit for both names of a font code together, counted in bytes with the comma between them.
constexpr size_t kMaxFontName = 2048;

// A number truncated to 32 bits; one outside that range (or not a number) gives the smallest
// value, as the system's own conversion does.
int32_t TruncatedInt(double value) {
  // Not-a-number fails both comparisons and so takes the fallback. The \c code then ignores it as
  // negative, and a charset or pitch masked to its low byte becomes 0.
  if (value >= -2147483648.0 && value < 2147483648.0) return static_cast<int32_t>(value);
  return INT32_MIN;
}

bool IsCjkCodePage(int codePage) { return codePage == 932 || codePage == 936 || codePage == 950; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Byte count of the character at `at`: a byte with the high bit followed by one of 0x40 or
// more is a pair; "%%" with one to three digits counts them plus 2, with anything else 3.
int CharLength(const char* at) {
  // The text ends with a zero byte, so at[1] can be read even for the last character, and at[2] is
  // read only once at[1] is known to be "%". "%%c" counts 3 bytes, "%%65" 4 and "%%1234" 5, which
  // leaves the "4" as a character of its own.
  const auto first = static_cast<unsigned char>(at[0]);
  if (first >= 0x80 && static_cast<unsigned char>(at[1]) >= 0x40) return 2;
  if (first == '%' && at[1] == '%' && at[2] != 0) {
    int digits = 0;
    while (digits < 3 && IsDigit(at[2 + digits])) ++digits;
    return digits > 0 ? digits + 2 : 3;
  }
  return 1;
}

// Byte count of a character taken as it stands after a backslash or inside a stack: a
// double-byte pair, else one byte ("%%" sequences are read only where a character begins).
int PairLength(const char* at) {
  const auto first = static_cast<unsigned char>(at[0]);
  return first >= 0x80 && static_cast<unsigned char>(at[1]) >= 0x40 ? 2 : 1;
}

CString WideOf(const std::string& bytes, int codePage) {
  // The server family's text is the bytes themselves.
  if constexpr (kv::kServerFamily) {
    return CString(bytes.c_str());
  } else {
    return CString(WinMultiByteToWide(bytes, static_cast<UINT>(codePage)).c_str());
  }
}

std::string NarrowOf(const CString& text, unsigned int codePage) {
#ifdef KV_SERVER_FAMILY
  (void)codePage;
  return std::string(text.GetString());
#else
  std::wstring wide(text.GetString());
  std::wstring replaced;
  replaced.reserve(wide.size());
  // The diameter sign becomes "%%c", which CharLength later takes as one three-byte character, and
  // a no-break space becomes a plain space. This has to happen on the wide text, before the
  // conversion to the code page.
  for (wchar_t c : wide) {
    if (c == 0x2205)
      replaced += L"%%c";
    else if (c == 0x00A0)
      replaced += L' ';
    else
      replaced += c;
  }
  return WinWideToMultiByte(replaced, codePage);
#endif
}

// One parse: the narrow text, the scratch block, the run list and the group stack.
class Parser {
 public:
  // The three vectors are appended to and must arrive empty: Run files the first paragraph under
  // format 0, and m_paragraphIndex counts from 0.
  Parser(std::vector<MTextRun>& runs, std::vector<MTextParagraphFormat>& formats,
         std::vector<MTextParagraph>& paragraphs, const MTextScratch& scratch, int codePage)
      : m_runs(runs),
        m_formats(formats),
        m_paragraphs(paragraphs),
        m_scratch(scratch),
        m_codePage(codePage) {}

  int Run(const std::string& text, const MTextFormat& start);

 private:
  // Adds one byte to the pending run; false (and the parse ends) when the block is full. The
  // last byte of the block is kept for the run's terminating zero.
  bool Put(char byte) {
    // Once set, m_full stays set, so a later and shorter piece cannot slip in after a refused one.
    // In a block of 10 bytes the last text byte goes to index 8 and index 9 is left for the zero.
    if (m_full || m_write + 1 >= m_scratch.size) {
      m_full = true;
      return false;
    }
    m_scratch.bytes[m_write++] = byte;
    return true;
  }
  bool PutBytes(const char* bytes, int count) {
    for (int i = 0; i < count; ++i)
      if (!Put(bytes[i])) return false;
    return true;
  }
  void EndRun(int32_t kind = MTextRun::kPlain, uint8_t bar = 0);
  bool Stopped() const { return m_full || m_at >= m_length; }
  void ParseCode();
  // The codes that stand for bytes of the text; false for a formatting code.
  bool ParseTextCode(char code);
  void ParseColour(char code);
  void ParseSize(char code);
  void ParseStack();
  void ParseParagraphFormat();
  // Skips the byte that follows an argument (normally its ";").
  void SkipTerminator() {
    if (m_at < m_length) ++m_at;
  }
  int Number(double& value) {
    // The value is always overwritten: with no number at this place it becomes 0 and nothing is
    // consumed. "\A;" therefore sets alignment 0.
    const int used = ReadMTextNumber(m_text + m_at, m_length - m_at, value);
    m_at += used;
    return used;
  }
  // Copies a stack part up to one of the stop bytes; the stop byte, or 0 at the end.
  char StackPart(const char* stops);

  std::vector<MTextRun>& m_runs;
  std::vector<MTextParagraphFormat>& m_formats;
  std::vector<MTextParagraph>& m_paragraphs;
  const MTextScratch& m_scratch;
  const int m_codePage;
  const char* m_text = nullptr;
  int m_length = 0;
  int m_at = 0;
  // m_start and m_write are equal when no bytes are pending; EndRun relies on this to tell an
  // empty run.
  int32_t m_start = MTextScratch::kFirstRun;  // where the pending run begins
  int32_t m_write = MTextScratch::kFirstRun;  // where its next byte goes
  bool m_full = false;
  MTextFormat m_format;
  std::vector<MTextFormat> m_stack;
  // Carried from one "\p" code to the next, so an indent that a code leaves out keeps its earlier
  // value.
  MTextParagraphFormat m_working;
  // The number counts from 1 and the index from 0; "\P" and "\N" advance them together.
  int32_t m_paragraphNumber = 1;
  int32_t m_paragraphIndex = 0;
  // The next run follows a double-byte line-break mark.
  bool m_breakNext = false;
};

void Parser::EndRun(int32_t kind, uint8_t bar) {
  // With nothing pending this does nothing, so callers may end a run at any point without creating
  // empty ones. A waiting break mark is kept for the next real run.
  if (m_write <= m_start) return;
  m_scratch.bytes[m_write] = 0;
  MTextRun run;
  run.start = m_start;
  // For a lone "A" at offset 6 the zero goes to 7, the length is 2 and the next run starts at 7 +
  // 1 + 6 = 14.
  run.length = m_write - m_start + 1;
  run.line = m_paragraphNumber;
  run.paragraph = m_paragraphIndex;
  run.kind = kind;
  run.format = m_format;
  run.fractionBar = bar;
  run.breakBefore = m_breakNext ? 1 : 0;
  m_breakNext = false;
  m_runs.push_back(std::move(run));
  m_start = m_write = m_write + 1 + MTextScratch::kRunGap;
  // The gap may reach past the block. Parking both offsets on the last byte leaves nothing
  // pending, so the closing EndRun in Run writes nothing there.
  if (m_write >= m_scratch.size) {
    m_full = true;
    m_start = m_write = m_scratch.size - 1;
  }
}

int Parser::Run(const std::string& text, const MTextFormat& start) {
  // Only a pointer is kept, so the string must outlive the parse.
  m_text = text.c_str();
  m_length = static_cast<int>(text.size());
  // A run uses up at least one byte of the contents, so this room is enough without growing the
  // vector.
  m_runs.reserve(m_runs.size() + text.size());
  m_format = start;
  // The default format and the first paragraph are added before the block is checked, so both
  // vectors hold an entry even when 0 is returned for a missing or tiny block.
  m_formats.push_back(m_working);
  m_paragraphs.push_back(MTextParagraph{0, -1});
  if (m_scratch.bytes == nullptr || m_scratch.size <= MTextScratch::kFirstRun + 1) return 0;
  // The limit is tested between characters. A single-byte character takes 8 bytes of the block
  // (itself, the zero and the gap), so in a full-sized block such text ends after 3584 runs: the
  // next would start at 6 + 8 * 3584 = 28678, past 28672.
  while (!Stopped() && m_write < MTextScratch::kParseLimit) {
    const char c = m_text[m_at];
    switch (c) {
      case '\t':
        EndRun();
        while (m_at < m_length && m_text[m_at] == '\t') {
          ++m_at;
          // A tab run holds one space as its byte, since a run without bytes would not be
          // recorded. Its real width is set while lines are broken.
          if (!Put(' ')) break;
          EndRun(MTextRun::kTab);
        }
        break;
      case '\r':
      case '\n':
        // Raw line ends are dropped and do not end a paragraph; only the "\P" and "\N" codes do.
        ++m_at;
        break;
      case ' ':
        // Neighbouring spaces form one run, which lets the layout recognise a place where a line
        // may break.
        while (m_at < m_length && m_text[m_at] == ' ') {
          if (!Put(' ')) break;
          ++m_at;
        }
        EndRun();
        break;
      case '{':
        ++m_at;
        // The run must end before the format is saved or restored, because EndRun copies m_format
        // as it stands at that moment.
        EndRun();
        m_stack.push_back(m_format);
        break;
      case '}':
        ++m_at;
        // A "}" with no open group is dropped and leaves the format alone.
        if (!m_stack.empty()) {
          EndRun();
          m_format = m_stack.back();
          m_stack.pop_back();
        }
        break;
      case '\\':
        ++m_at;
        // A backslash that ends the contents is dropped.
        if (m_at < m_length) ParseCode();
        break;
      default: {
        const int count = std::min(CharLength(m_text + m_at), m_length - m_at);
        PutBytes(m_text + m_at, count);
        m_at += count;
        EndRun();
        break;
      }
    }
  }
  // Bytes may still be pending here, for example when the contents end with an escaped brace.
  EndRun();
  if (m_runs.empty()) return 0;
  // Counts paragraphs without runs too: "A\P" gives 2.
  return m_paragraphNumber;
}

void Parser::ParseCode() {
  const char code = m_text[m_at];
  // Codes for text are tried first because they must not end the pending run; the codes below
  // change the format or the paragraph and do.
  if (ParseTextCode(code)) return;
  EndRun();
  ++m_at;  // past the letter
  const bool atEnd = m_at >= m_length;
  switch (code) {
    case 'A':
    case 'a': {
      if (atEnd) return;
      double n = 0;
      Number(n);
      // The range is checked before the fraction is cut off: 1.9 gives 1, while 2.5 is ignored and
      // the old alignment stays.
      if (n >= 0 && n <= 2) m_format.alignment = static_cast<int32_t>(n);
      SkipTerminator();
      return;
    }
    case 'C':
    case 'c':
      ParseColour(code);
      return;
    case 'F':
    case 'f': {
      if (atEnd) return;
      m_at += ParseMTextFontCode(m_text + m_at, m_length - m_at, m_format, m_codePage);
      SkipTerminator();
      return;
    }
    case 'H':
    case 'h':
    case 'W':
    case 'w':
      ParseSize(code);
      return;
    case 'L':
      m_format.flags |= MTextFormat::kUnderline;
      return;
    case 'l':
      m_format.flags &= ~MTextFormat::kUnderline;
      return;
    case 'O':
      m_format.flags |= MTextFormat::kOverline;
      return;
    case 'o':
      m_format.flags &= ~MTextFormat::kOverline;
      return;
    case 'P':
    case 'N':
      // A column break ends the paragraph too; the next one opens the next column.
      ++m_paragraphNumber;
      ++m_paragraphIndex;
      // The new paragraph shares the latest format entry until a "\p" code of its own replaces it.
      // Run has already added one entry, so the index is never negative. A paragraph without runs
      // leaves a hole in the line numbers, which LayoutMText fills with an empty line.
      m_paragraphs.push_back(
          MTextParagraph{static_cast<int32_t>(m_formats.size()) - 1, -1, code == 'N'});
      return;
    case 'p':
      if (!atEnd) ParseParagraphFormat();
      return;
    case 'Q':
    case 'q': {
      if (atEnd) return;
      double n = 0;
      Number(n);
      // fmod keeps the sign: 370 becomes 10 and -370 becomes -10. Slants from just above 85 up to
      // 274.9 degrees become 0, so 90 gives upright text while 280 is kept as it is.
      double q = std::fmod(n, 360.0);
      if (std::fabs(q) > 85 + 1e-10 && std::fabs(q) < 274.9 + 1e-10) q = 0;
      m_format.obliqueAngle = q * std::numbers::pi / 180.0;
      SkipTerminator();
      return;
    }
    case 'S':
    case 's':
      if (!atEnd) ParseStack();
      return;
    case 'T':
    case 't': {
      if (atEnd) return;
      double n = 0;
      Number(n);
      // A factor outside 0.25 to 4 is ignored and the one in force stays.
      if (n >= 0.25 && n <= 4) m_format.tracking = n;
      SkipTerminator();
      return;
    }
    default: {
      // An unknown code stands for its own byte (or double-byte pair): "\%%c" is a "%"
      // followed by "%c".
      --m_at;
      const int count = std::min(PairLength(m_text + m_at), m_length - m_at);
      // A backslash before a double-byte character is a line-break mark.
      if (count == 2) m_breakNext = true;
      PutBytes(m_text + m_at, count);
      m_at += count;
      EndRun();
      return;
    }
  }
}

// Leaves the bytes pending, so they share a run with the character that follows: "\{a" gives the
// one run "{a". In the same way "\~b" gives " b", which is not a run of spaces, so no line can
// break between the two.
bool Parser::ParseTextCode(char code) {
  switch (code) {
    case '\\':
    case '{':
    case '}':
      ++m_at;
      Put(code);
      return true;
    case 'M':
    case 'U':
    case 'm':
    case 'u': {
      ++m_at;
      // The code is kept as written, backslash included, for later stages to decode. After "+" up
      // to four hex digits are copied; in "\M+1A2B3" the fifth is read as an ordinary character
      // but still lands in the same run, because nothing has ended it.
      if (!Put('\\') || !Put(code)) return true;
      if (m_at < m_length && m_text[m_at] == '+') {
        if (!Put('+')) return true;
        ++m_at;
        for (int i = 0; i < 4 && m_at < m_length && IsHex(m_text[m_at]); ++i)
          if (!Put(m_text[m_at++])) return true;
      }
      return true;
    }
    case '~':
      ++m_at;
      Put(' ');
      return true;
    default:
      return false;
  }
}

// A colour by index (\C) or by its red, green and blue (\c).
void Parser::ParseColour(char code) {
  const bool atEnd = m_at >= m_length;
  switch (code) {
    case 'C': {
      if (atEnd) return;
      double n = 0;
      Number(n);
      if (n >= 0 && n <= 256) {
        m_format.colorIndex = static_cast<int32_t>(n);
        // -1 makes the index count; a later "\c" puts an rgb value back over it.
        m_format.rgb = -1;
      }
      SkipTerminator();
      return;
    }
    case 'c': {
      if (atEnd) return;
      double n = 0;
      Number(n);
      const int32_t whole = TruncatedInt(n);
      // The number must be followed directly by ";" to take effect. The lowest byte is red:
      // "\c255;" is pure red and "\c65280;" pure green. Negative or oversized numbers are ignored,
      // though the byte after them is still skipped.
      if (whole >= 0 && m_at < m_length && m_text[m_at] == ';') {
        const auto bits = static_cast<uint32_t>(whole);
        QyCmColor colour;
        colour.setRGB(static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                      static_cast<uint8_t>(bits >> 16));
        // The mask clears the top byte, so the result can never be the -1 that stands for "use the
        // index".
        m_format.rgb = static_cast<int32_t>(colour.color() & 0xFFFFFF);
        m_format.colorIndex = Kv::qyedRGB2Index(bits & 0xFFFFFF, true);
      }
      SkipTerminator();
      return;
    }
    default:
      return;
  }
}

// A text height or width factor, absolute or relative ("x").
void Parser::ParseSize(char code) {
  if (m_at >= m_length) return;
  double n = 0;
  Number(n);
  // A size at the very end of the contents is not applied, as no run could follow it.
  if (m_at >= m_length) return;
  const bool isHeight = code == 'H' || code == 'h';
  // With "x" a height scales the current one, so "\H2x;" turns 2.5 into 5, while "\H2;" sets 2. A
  // width factor is replaced in both forms. Zero and negative sizes change nothing.
  if (m_text[m_at] == 'x' || m_text[m_at] == 'X') {
    ++m_at;
    if (n > 0) {
      if (isHeight)
        m_format.height *= n;
      else
        m_format.widthFactor = n;
    }
  } else if (n > 0) {
    if (isHeight)
      m_format.height = n;
    else
      m_format.widthFactor = n;
  }
  // Only a real ";" is consumed here, unlike SkipTerminator, so the text after a size without one
  // loses no character.
  if (m_at < m_length && m_text[m_at] == ';') ++m_at;
}

char Parser::StackPart(const char* stops) {
  while (m_at < m_length && !m_full) {
    const char c = m_text[m_at];
    // strchr would also match a zero byte; the contents hold none, because ParseMTextContents cuts
    // them at the first one.
    if (std::strchr(stops, c) != nullptr) return c;
    if (c == '\\' && m_at + 1 < m_length) {
      const char next = m_text[m_at + 1];
      // An escaped stop byte becomes text: in "\S1\/2/3;" the top is "1/2". The codes named here
      // keep their backslash, so a character code reaches the run whole.
      if (std::strchr("MUmu~", next) == nullptr) {
        m_at += 1;  // the backslash is dropped and the byte taken as it is
        const int count = std::min(PairLength(m_text + m_at), m_length - m_at);
        PutBytes(m_text + m_at, count);
        m_at += count;
        continue;
      }
    }
    // Byte by byte (pairs whole): a "%%" here is two bytes, so that a backslash after it is
    // read as a code of the stack.
    const int count = std::min(PairLength(m_text + m_at), m_length - m_at);
    PutBytes(m_text + m_at, count);
    m_at += count;
  }
  return 0;
}

void Parser::ParseStack() {
  const char separator = StackPart("#/^;");
  // With no stop byte the copied bytes stay pending, and the closing EndRun in Run makes a plain
  // run of them.
  if (separator == 0) return;
  ++m_at;
  // "\S1/2;" gives a top "1" with a bar and a bottom "2"; "^" gives the same without a bar and "#"
  // a diagonal bottom. A part without bytes adds no run, so the layout can meet a bottom that has
  // no top before it.
  EndRun(MTextRun::kStackTop, separator == '^' ? 0 : 1);
  if (StackPart(";") == 0) return;
  ++m_at;
  EndRun(separator == '#' ? MTextRun::kDiagonalBottom : MTextRun::kStackBottom);
}

void Parser::ParseParagraphFormat() {
  // Tab stops are not inherited from the code before, unlike the indents.
  m_working.tabCount = 0;
  // True means the ";" was reached and the code is complete. Otherwise one separator after the
  // number is passed over and the next part is tried.
  auto indent = [this](char letter, double& value) -> bool {
    if (m_at >= m_length || m_text[m_at] != letter) return false;
    ++m_at;
    Number(value);
    if (m_at < m_length && m_text[m_at] == ';') return true;
    if (m_at < m_length) ++m_at;
    return false;
  };
  auto tabs = [this]() {
    while (m_at < m_length && m_text[m_at] != ';') {
      double value = 0;
      const int used = Number(value);
      // Stops beyond the 32nd are read, so that the position moves on, but not stored.
      if (m_working.tabCount < MTextParagraphFormat::kMaxTabs)
        m_working.tabs[m_working.tabCount++] = value;
      if (m_at < m_length && m_text[m_at] == ',') {
        ++m_at;
      } else if (used == 0) {
        // Neither a number nor a separator: the rest of the code is dropped.
        while (m_at < m_length && m_text[m_at] != ';') ++m_at;
      }
    }
  };
  // The parts are tried once and in this order: "\pi1,l2,t4,8;" sets first indent 1, left indent 2
  // and stops at 4 and 8. In "\pl2,i1;" the part after "l2" is dropped.
  bool finished = indent('i', m_working.firstIndent);
  if (!finished) finished = indent('l', m_working.leftIndent);
  if (!finished && m_at < m_length) {
    if (m_text[m_at] == 't') {
      ++m_at;
      tabs();
    } else if (m_text[m_at] == 'x' && m_at + 1 < m_length && m_text[m_at + 1] == 't') {
      m_at += 2;
      tabs();
    } else {
      while (m_at < m_length && m_text[m_at] != ';') ++m_at;
    }
  }
  if (m_at < m_length && m_text[m_at] == ';') ++m_at;
  // A new entry is added and the old one left unchanged, because earlier paragraphs may still
  // refer to it.
  m_paragraphs[m_paragraphIndex].format = static_cast<int32_t>(m_formats.size());
  m_formats.push_back(m_working);
}

}  // namespace

int ReadMTextNumber(const char* bytes, int length, double& value) {
  int used = 0;
  while (used < length &&
         (IsDigit(bytes[used]) || bytes[used] == '+' || bytes[used] == '-' || bytes[used] == '.'))
    ++used;
  // The copy keeps atof to the collected bytes, so "2e3" reads as 2 and uses one byte. All
  // collected bytes count as used even where atof stops sooner: "1.5-2" gives 1.5 and uses five.
  const std::string prefix(bytes, static_cast<size_t>(used));
  value = std::atof(prefix.c_str());
  return used;
}

int ParseMTextFontCode(const char* bytes, int length, MTextFormat& format, int codePage) {
  int at = 0;
  std::string name, bigName;
  bool inBig = false;
  size_t nameBytes = 0;
  while (at < length && bytes[at] != ';' && bytes[at] != '|') {
    // Names are kept to their limit; the rest of the name part is passed over.
    if (nameBytes < kMaxFontName) {
      // The first comma separates the font file from the big font file; any later one belongs to
      // the second name.
      if (bytes[at] == ',' && !inBig)
        inBig = true;
      else
        (inBig ? bigName : name).push_back(bytes[at]);
    }
    ++nameBytes;
    ++at;
  }
  // Without options these four become 0 in the format, whereas the bold and italic bits in its
  // flags change only when their option is present.
  int bold = 0, italic = 0, charset = 0, pitch = 0;
  if (at < length && bytes[at] == '|') {
    while (at < length && bytes[at] == '|') {
      ++at;
      if (at >= length) break;
      const char letter = bytes[at++];
      if (letter == 'b' || letter == 'i') {
        const bool on = at < length && bytes[at] == '1';
        (letter == 'b' ? bold : italic) = on ? 1 : 0;
        const int32_t bit = letter == 'b' ? MTextFormat::kBold : MTextFormat::kItalic;
        if (on)
          format.flags |= bit;
        else
          format.flags &= ~bit;
      } else if (letter == 'c' || letter == 'p') {
        double value = 0;
        at += ReadMTextNumber(bytes + at, length - at, value);
        (letter == 'c' ? charset : pitch) = TruncatedInt(value) & 0xFF;
      } else {
        // An unknown letter clears the options read so far; those after it still count.
        bold = italic = charset = pitch = 0;
      }
      while (at < length && bytes[at] != '|' && bytes[at] != ';') ++at;
    }
  }
  auto endsWith = [](const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
  };
  if (!bigName.empty()) {
    // A name of fewer than five bytes cannot be a stem plus ".shx", so it gets the ending as well.
    if (name.size() < 5 || !endsWith(name, ".shx")) name += ".shx";
    if (bigName.size() < 5 || !endsWith(bigName, ".shx")) bigName += ".shx";
    format.fontFile = WideOf(name, codePage);
    format.bigFontFile = WideOf(bigName, codePage);
    // Either the font files or the typeface is filled, never both: the layout takes an empty
    // typeface to mean an SHX font.
    format.typeface.Empty();
  } else if (name.size() > 4 && (endsWith(name, ".shx") || endsWith(name, ".shp"))) {
    format.fontFile = WideOf(name, codePage);
    format.bigFontFile.Empty();
    format.typeface.Empty();
  } else {
    format.fontFile.Empty();
    format.bigFontFile.Empty();
    format.typeface = WideOf(name, codePage);
  }
  format.bold = static_cast<uint8_t>(bold);
  format.italic = static_cast<uint8_t>(italic);
  format.charset = charset;
  format.pitchAndFamily = pitch;
  return at;
}

// When it returns false the format is left as it was.
bool ReadMTextStyleFormat(const QyDbObjectId& style, MTextFormat& format) {
  if (style.isNull()) return false;
  QyDbObjectPointer<QyDbTextStyleTableRecord> record(style, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return false;
  const TCHAR* name = nullptr;
  format.fontFile = (record->fileName(name) == Qycore::eOk && name != nullptr) ? name : _T("");
  name = nullptr;
  format.bigFontFile =
      (record->bigFontFileName(name) == Qycore::eOk && name != nullptr) ? name : _T("");
  TCHAR* face = nullptr;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  if (record->font(face, bold, italic, charset, pitch) == Qycore::eOk) {
    format.typeface = face != nullptr ? face : _T("");
    format.bold = bold ? 1 : 0;
    format.italic = italic ? 1 : 0;
    format.charset = charset;
    format.pitchAndFamily = pitch;
  }
  // Releases the face name handed out by font(); free accepts the null that remains if there was
  // none.
  free(face);
  // Only ever switches vertical on; the caller settles it from the flow direction.
  if (record->isVertical()) format.vertical = 1;
  format.widthFactor = record->xScale();
  format.obliqueAngle = record->obliquingAngle();
  format.height = record->textSize();
  return true;
}

CString MTextRunText(const char* bytes, int codePage) {
  if (bytes == nullptr) return CString();
  // Plain ASCII reads the same in every code page.
  const char* at = bytes;
  while (*at != 0 && static_cast<unsigned char>(*at) < 0x80) ++at;
  if (*at == 0) {
    CString text;
    for (const char* c = bytes; c < at; ++c) text += static_cast<TCHAR>(*c);
    return text;
  }
  return WideOf(std::string(bytes), codePage);
}

int ParseMTextContents(std::vector<MTextRun>& runs, std::vector<MTextParagraphFormat>& formats,
                       std::vector<MTextParagraph>& paragraphs, const MTextSource& source,
                       int codePage, const MTextScratch& scratch) {
  if (source.contents.IsEmpty()) return 0;
  unsigned int contentsCodePage = 0;
  // Server texts are narrow already.
  if constexpr (!kv::kServerFamily) contentsCodePage = Kv::GetAppCodePage();
  std::string narrow = NarrowOf(source.contents, contentsCodePage);
  // The marks have to be in the bytes before parsing, where a backslash before a pair sets
  // breakBefore.
  if (IsCjkCodePage(codePage)) narrow = MarkCjkLineBreaks(narrow.c_str(), codePage);
  // A zero byte inside the contents ends them.
  narrow.resize(std::strlen(narrow.c_str()));

  MTextFormat start;
  ReadMTextStyleFormat(source.style, start);
  // 3 forces vertical text, 5 keeps what the style says and anything else forces horizontal text.
  if (source.flowDirection == 3)
    start.vertical = 1;
  else if (source.flowDirection != 5)
    start.vertical = 0;
  // A height of practically zero leaves the size taken from the style.
  if (std::fabs(source.textHeight) >= 2.220446049250313e-16) start.height = source.textHeight;
  // Text starts with an rgb colour, not an index. Bits above the lower 24 are kept, and the
  // receiver passes such a word on unchanged.
  start.rgb = static_cast<int32_t>(source.colorWord == 0 ? 0xFFFFFFu : source.colorWord);

  Parser parser(runs, formats, paragraphs, scratch, codePage);
  return parser.Run(narrow, start);
}

int ParseMTextContents(std::vector<MTextRun>& runs, std::vector<MTextParagraphFormat>& formats,
                       std::vector<MTextParagraph>& paragraphs, const QyDbMText* text, int codePage,
                       const MTextScratch& scratch) {
  if (text == nullptr) return 0;
  const QyDbMTextImp& imp = *text->mtextImp();
  MTextSource source;
  source.contents = imp.m_contents;
  source.style = text->textStyle();
  source.flowDirection = imp.m_flowDirection;
  source.textHeight = imp.m_textHeight;
  source.colorWord = text->color().color();
  return ParseMTextContents(runs, formats, paragraphs, source, codePage, scratch);
}
