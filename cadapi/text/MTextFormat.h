#pragma once
// The contents of a multi-line text parsed into runs: every character (and every space run,
// tab and stack part) becomes a run that carries the complete format in force for it, and
// "\P" and "\p" codes give paragraphs with their indents and tab stops. The run bytes are kept
// in a scratch block that the caller holds for the whole layout.
#include <cstdint>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/CString.h"

class QyDbMText;

// The format in force for a run. "{" pushes a copy, "}" restores it.
struct MTextFormat {
  const char* text = nullptr;  // the run's bytes, set by the layout
  int32_t vertical = 0;
  double origin[3] = {0.0, 0.0, 0.0};  // the text's location in its own frame (layout)
  double angle = 0.0;
  int32_t flags = 0;  // kOverline, kUnderline, kBold, kItalic
  int32_t colorIndex = 0;
  int32_t rgb = 0;        // -1: use colorIndex
  int32_t alignment = 0;  // 0 bottom, 1 centre, 2 top
  double tracking = 1.0;
  double tabWidth = 1.0;  // a tab run's width, set by the layout
  double height = 1.0;
  double obliqueAngle = 0.0;
  double widthFactor = 0.0;
  CString fontFile;
  CString bigFontFile;
  CString typeface;
  uint8_t bold = 0;
  uint8_t italic = 0;
  int32_t charset = 0;
  int32_t pitchAndFamily = 0;
  double heightFactor = 5.0 / 3.0;

  static constexpr int32_t kOverline = 1;
  static constexpr int32_t kUnderline = 2;
  static constexpr int32_t kBold = 16;
  static constexpr int32_t kItalic = 32;
};

struct MTextRun {
  enum Kind : int32_t {
    kPlain = 0,
    kStackTop = 1,
    kStackBottom = 2,
    kDiagonalBottom = 3,
    kTab = 4
  };
  int32_t start = 0;   // offset of the bytes in the scratch block
  int32_t length = 0;  // byte count including the terminating zero
  int32_t line = 0;    // paragraph number while parsing, line number after the layout
  int32_t paragraph = 0;
  // width, height, width, height, gap, format height, left bearing
  double measures[7] = {0, 0, 0, 0, 0, 0, 0};
  int32_t kind = kPlain;
  MTextFormat format;
  uint8_t fractionBar = 0;
  // A line may break before this run though the run before it is no space: a double-byte
  // line-break mark stood before it.
  uint8_t breakBefore = 0;
};

struct MTextParagraphFormat {
  static constexpr int kMaxTabs = 32;
  double tabs[kMaxTabs] = {};
  int32_t tabCount = 0;
  double defaultTab = 4.0;
  double firstIndent = 0.0;
  double leftIndent = 0.0;
  double rightMargin = 0.0;
};

struct MTextParagraph {
  int32_t format = 0;
  int32_t firstLine = -1;
  // The paragraph begins a new column (a column break, "\N", ended the one before).
  bool newColumn = false;
};

// What the parse needs of the text: contents, style, flow direction, height and the entity's
// colour word.
struct MTextSource {
  CString contents;
  QyDbObjectId style;
  int32_t flowDirection = 1;
  double textHeight = 1.0;
  uint32_t colorWord = 0;
};

// The scratch block that receives the run bytes.
struct MTextScratch {
  char* bytes = nullptr;
  int32_t size = 0;
  static constexpr int32_t kBlockSize = 0x8000;
  static constexpr int32_t kParseLimit = 0x7000;
  static constexpr int32_t kFirstRun = 6;
  static constexpr int32_t kRunGap = 6;  // bytes between a run's zero and the next run
};

// Parses the contents into runs, paragraph formats and paragraphs. 0 when nothing gives a run,
// otherwise the number of paragraphs. `codePage` converts font names back to wide text.
int ParseMTextContents(std::vector<MTextRun>& runs, std::vector<MTextParagraphFormat>& formats,
                       std::vector<MTextParagraph>& paragraphs, const MTextSource& source,
                       int codePage, const MTextScratch& scratch);
// The same for a text entity (its contents, style, flow direction, height and colour).
int ParseMTextContents(std::vector<MTextRun>& runs, std::vector<MTextParagraphFormat>& formats,
                       std::vector<MTextParagraph>& paragraphs, const QyDbMText* text, int codePage,
                       const MTextScratch& scratch);

// The font code's argument (after "\F") into the format; the byte count before its ";".
int ParseMTextFontCode(const char* bytes, int length, MTextFormat& format, int codePage);
// The number at the start of the bytes (digits, "+", "-", "."); the byte count used.
int ReadMTextNumber(const char* bytes, int length, double& value);
// The text style's fonts, size, width factor and oblique into the format; false when the style
// cannot be opened.
bool ReadMTextStyleFormat(const QyDbObjectId& style, MTextFormat& format);

// The run's bytes as text of the code page.
CString MTextRunText(const char* bytes, int codePage);
