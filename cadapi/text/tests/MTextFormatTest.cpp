// Multi-line text contents parsed into runs: the format codes, groups, stacks, paragraph
// formats and double-byte line-break marks, and the bounds of the scratch block.
#include "cadapi/text/MTextFormat.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "cadapi/text/MarkCjkLineBreaks.h"
#include "cadapi/text/tests/MTextTestSupport.h"

namespace {

using Check =
    std::function<void(const std::vector<MTextRun>&, const std::vector<MTextParagraphFormat>&,
                       const std::vector<MTextParagraph>&)>;

// One case: contents parsed (and checked by run texts, result and `check`), or, for a case
// with `marked`, bytes given line-break marks in a code page.
struct Case {
  const char* name;
  const char* contents;  // code page 936 bytes
  // Expected run texts in order, in code page 936 bytes. The list has to match completely, so an
  // extra run fails the case as much as a missing one.
  std::vector<std::string> texts;
  // What Parse returns. Once there is a run it is the number of paragraphs, empty ones included:
  // "A\PB" gives 2 and "\P\PA" gives 3.
  int result;
  // Looks at what the texts can't show, such as formats, run kinds and positions. Null when texts
  // and result say enough.
  Check check;
  int codePage = 936;
  // Expected output of MarkCjkLineBreaks, or null for a case that only parses. When contents is
  // null this string is also the input, which states that the bytes must come back unchanged.
  const char* marked = nullptr;
};

// Goes through at(), so a run that isn't there throws and fails the test instead of being read
// past the end of the vector.
const MTextFormat& F(const std::vector<MTextRun>& runs, size_t i) { return runs.at(i).format; }

// Walks one table through two independent checks: a case with marked goes through
// MarkCjkLineBreaks, a case with contents goes through Parse, and a case with both goes through
// each. The lambdas receive the fixture's runs, formats and paragraphs as Parse left them.
TEST_F(MTextTest, FormatCodesAndLineBreakMarks) {
  const Case cases[] = {
      {"space is a run of its own", "AB CD", {"A", "B", " ", "C", "D"}, 1, nullptr},
      {"joined space", "A\\~B", {"A", " B"}, 1, nullptr},
      {"group restores the height",
       "{\\H2x;A}B",
       {"A", "B"},
       1,
       [](auto& r, auto&, auto&) {
         // The x after the number makes it a factor: 2 times the starting height 1.0. The closing
         // brace then brings 1.0 back for B.
         EXPECT_DOUBLE_EQ(F(r, 0).height, 2.0);
         EXPECT_DOUBLE_EQ(F(r, 1).height, 1.0);
       }},
      {"absolute height",
       "\\H2.5;X",
       {"X"},
       1,
       [](auto& r, auto&, auto&) { EXPECT_DOUBLE_EQ(F(r, 0).height, 2.5); }},
      {"zero and negative heights",
       "\\H0;X\\H-1;Y",
       {"X", "Y"},
       1,
       [](auto& r, auto&, auto&) {
         // A height of 0 leaves the starting height of 1.0 in force, so no run gets a zero height
         // from the code.
         EXPECT_DOUBLE_EQ(F(r, 0).height, 1.0);
         EXPECT_DOUBLE_EQ(F(r, 1).height, 1.0);
       }},
      {"width factor, a zero one ignored",
       "\\W2;X\\W0;Y",
       {"X", "Y"},
       1,
       [](auto& r, auto&, auto&) {
         EXPECT_DOUBLE_EQ(F(r, 0).widthFactor, 2.0);
         // The ignored \W0 keeps the factor of the code before it, 2.0; it doesn't go back to 1.0.
         EXPECT_DOUBLE_EQ(F(r, 1).widthFactor, 2.0);
       }},
      {"oblique 100 is none",
       "\\Q100;X",
       {"X"},
       1,
       [](auto& r, auto&, auto&) { EXPECT_DOUBLE_EQ(F(r, 0).obliqueAngle, 0.0); }},
      {"oblique -30",
       "\\Q-30;X",
       {"X"},
       1,
       [](auto& r, auto&, auto&) {
         // The code gives degrees and the format holds radians, so -30 becomes about -0.524. The
         // sign is kept.
         EXPECT_NEAR(F(r, 0).obliqueAngle, -30 * std::numbers::pi / 180, 1e-12);
       }},
      {"oblique 370 is 10",
       "\\Q370;X",
       {"X"},
       1,
       [](auto& r, auto&, auto&) {
         // Whole turns are taken off first: 370 - 360 = 10 degrees, about 0.175 radians.
         EXPECT_NEAR(F(r, 0).obliqueAngle, 10 * std::numbers::pi / 180, 1e-12);
       }},
      {"tracking out of range",
       "\\T5;X\\T0.25;Y",
       {"X", "Y"},
       1,
       [](auto& r, auto&, auto&) {
         // The 5 is refused and the starting tracking of 1.0 stays, while 0.25 is accepted.
         EXPECT_DOUBLE_EQ(F(r, 0).tracking, 1.0);
         EXPECT_DOUBLE_EQ(F(r, 1).tracking, 0.25);
       }},
      {"colour by layer, ignored index",
       "\\C256;X\\C300;Y",
       {"X", "Y"},
       1,
       [](auto& r, auto&, auto&) {
         // 256 is still a valid index; 300 is not, so Y keeps the 256 set before it.
         EXPECT_EQ(F(r, 0).colorIndex, 256);
         // An rgb of -1 says that no true colour is set and the index alone counts.
         EXPECT_EQ(F(r, 0).rgb, -1);
         EXPECT_EQ(F(r, 1).colorIndex, 256);
       }},
      {"true colour 255 is red",
       "\\c255;X",
       {"X"},
       1,
       [](auto& r, auto&, auto&) {
         // The number in \c holds red in its lowest byte, so 255 is pure red and not blue. The
         // expected value is built through QyCmColor so that both sides use the same byte order.
         QyCmColor red;
         red.setRGB(255, 0, 0);
         // The mask drops the top byte of color(), leaving the three colour bytes that rgb is
         // compared with.
         EXPECT_EQ(static_cast<uint32_t>(F(r, 0).rgb), red.color() & 0xFFFFFF);
         EXPECT_EQ(F(r, 0).colorIndex, 1);
       }},
      {"SHX pair",
       "\\Ftxt,hztxt;X",
       {"X"},
       1,
       [](auto& r, auto&, auto&) {
         // The comma makes this a pair of SHX files, and each name without an extension gets
         // ".shx" added. The typeface stays empty, as a run has either files or a face.
         EXPECT_EQ(F(r, 0).fontFile, CString(_T("txt.shx")));
         EXPECT_EQ(F(r, 0).bigFontFile, CString(_T("hztxt.shx")));
         EXPECT_TRUE(F(r, 0).typeface.IsEmpty());
       }},
      {"TrueType face with options",
       "\\fArial|b1|i0|c0|p34;X",
       {"X"},
       1,
       [](auto& r, auto&, auto&) {
         EXPECT_EQ(F(r, 0).typeface, CString(_T("Arial")));
         EXPECT_TRUE(F(r, 0).fontFile.IsEmpty());
         EXPECT_EQ(F(r, 0).bold, 1);
         EXPECT_EQ(F(r, 0).italic, 0);
         EXPECT_EQ(F(r, 0).pitchAndFamily, 34);
         // Bold is held twice, as a field and as a flag bit, and both have to be set by b1.
         EXPECT_NE(F(r, 0).flags & MTextFormat::kBold, 0);
       }},
      {"SHX without big font",
       "\\Fromans.shx;X",
       {"X"},
       1,
       [](auto& r, auto&, auto&) {
         // Without a comma it is the extension that marks an SHX file, and it isn't added a second
         // time.
         EXPECT_EQ(F(r, 0).fontFile, CString(_T("romans.shx")));
         EXPECT_TRUE(F(r, 0).bigFontFile.IsEmpty());
         EXPECT_TRUE(F(r, 0).typeface.IsEmpty());
       }},
      {"short name is a face",
       "\\Ftxt;X",
       {"X"},
       1,
       [](auto& r, auto&, auto&) {
         // The same "txt" that was a file in the pair above is a face here, since there is neither
         // a comma nor an extension.
         EXPECT_EQ(F(r, 0).typeface, CString(_T("txt")));
         EXPECT_TRUE(F(r, 0).fontFile.IsEmpty());
       }},
      {"fraction",
       "\\S1/2;",
       {"1", "2"},
       1,
       [](auto& r, auto&, auto&) {
         EXPECT_EQ(r.at(0).kind, MTextRun::kStackTop);
         EXPECT_EQ(r.at(0).fractionBar, 1);
         EXPECT_EQ(r.at(1).kind, MTextRun::kStackBottom);
       }},
      {"diagonal fraction",
       "\\S1#2;",
       {"1", "2"},
       1,
       [](auto& r, auto&, auto&) {
         // The bar is set as for "/", so only the kind of the lower run tells a diagonal fraction
         // from an upright one.
         EXPECT_EQ(r.at(0).fractionBar, 1);
         EXPECT_EQ(r.at(1).kind, MTextRun::kDiagonalBottom);
       }},
      {"stack without bar",
       "\\S1^2;",
       {"1", "2"},
       1,
       [](auto& r, auto&, auto&) {
         EXPECT_EQ(r.at(0).fractionBar, 0);
         EXPECT_EQ(r.at(1).kind, MTextRun::kStackBottom);
       }},
      {"paragraph formats",
       "\\pi1,l2,t4,8;A\\P\\pt3;B",
       {"A", "B"},
       2,
       [](auto& r, auto& f, auto& p) {
         // A paragraph holds an index into the formats, not a format of its own.
         const MTextParagraphFormat& first = f.at(static_cast<size_t>(p.at(0).format));
         EXPECT_DOUBLE_EQ(first.firstIndent, 1.0);
         EXPECT_DOUBLE_EQ(first.leftIndent, 2.0);
         // Stops this check before tabs is read if the count is wrong.
         ASSERT_EQ(first.tabCount, 2);
         EXPECT_DOUBLE_EQ(first.tabs[0], 4.0);
         EXPECT_DOUBLE_EQ(first.tabs[1], 8.0);
         const MTextParagraphFormat& second = f.at(static_cast<size_t>(p.at(1).format));
         // The second paragraph gives only a tab, so both indents carry over from the first.
         EXPECT_DOUBLE_EQ(second.firstIndent, 1.0);
         EXPECT_DOUBLE_EQ(second.leftIndent, 2.0);
         // A new tab list replaces the old one: 3 alone, not 4, 8 and 3.
         ASSERT_EQ(second.tabCount, 1);
         EXPECT_DOUBLE_EQ(second.tabs[0], 3.0);
         EXPECT_DOUBLE_EQ(second.defaultTab, 4.0);
         EXPECT_EQ(r.at(1).paragraph, 1);
       }},
      {"two paragraphs", "A\\PB", {"A", "B"}, 2, nullptr},
      {"empty paragraphs first",
       "\\P\\PA",
       {"A"},
       3,
       [](auto& r, auto&, auto& p) {
         EXPECT_EQ(p.size(), 3u);
         EXPECT_EQ(r.at(0).paragraph, 2);
         EXPECT_EQ(r.at(0).line, 3);
       }},
      {"unknown code and backslash", "\\X\\\\", {"X", "\\"}, 1, nullptr},
      {"diameter code is one run",
       "%%c",
       {"%%c"},
       1,
       [](auto& r, auto&, auto&) { EXPECT_EQ(r.at(0).length, 4); }},
      // After a backslash only the next byte (or pair) is taken: "\%%c" is "%", "%", "c".
      {"escaped percent is one byte", "\\%%c", {"%", "%", "c"}, 1, nullptr},
      {"escaped pair", "\\\xB0\xA1%", {"\xB0\xA1", "%"}, 1, nullptr},
      // Inside a stack a "%%" is two bytes: the backslash after it drops as in any part.
      {"backslash after percents in a stack",
       "\\S1/%%\\l;",
       {"1", "%%l"},
       1,
       [](auto& r, auto&, auto&) {
         EXPECT_EQ(r.at(0).kind, MTextRun::kStackTop);
         EXPECT_EQ(r.at(1).kind, MTextRun::kStackBottom);
       }},
      {"percents before the separator",
       "\\S%%/2;",
       {"%%", "2"},
       1,
       [](auto& r, auto&, auto&) { EXPECT_EQ(r.at(0).fractionBar, 1); }},
      {"unicode escape stays in", "\\U+2205A", {"\\U+2205A"}, 1, nullptr},
      {"runs sit in the block with gaps",
       "AB",
       {"A", "B"},
       1,
       [](auto& r, auto&, auto&) {
         // Each run has 6 bytes in front of it, and its length includes a closing zero. "A" starts
         // at 6 and takes 2 bytes, so "B" starts at 6 + 2 + 6 = 14.
         EXPECT_EQ(r.at(0).start, 6);
         EXPECT_EQ(r.at(1).start, 6 + 2 + 6);
       }},
      {"tab runs",
       "A\t\tB",
       {"A", " ", " ", "B"},
       1,
       [](auto& r, auto&, auto&) {
         // A tab has the text of a space, so only its kind tells the two apart.
         EXPECT_EQ(r.at(1).kind, MTextRun::kTab);
         EXPECT_EQ(r.at(2).kind, MTextRun::kTab);
       }},
      // Line-break marks.
      {"western code page unchanged", nullptr, {}, 0, nullptr, 1252, "\xB0\xA1\xB0\xA2"},
      {"two ideographs",
       "\xB0\xA1\xB0\xA2",
       {"\xB0\xA1", "\xB0\xA2"},
       1,
       nullptr,
       936,
       "\xB0\xA1\\\xB0\xA2"},
      {"comma may not begin a line", nullptr, {}, 0, nullptr, 936, "\xB0\xA1\xA3\xAC"},
      {"bracket may not end a line", nullptr, {}, 0, nullptr, 936, "\xA3\xA8\xB0\xA1"},
      {"ideograph then letter",
       nullptr,
       {},
       0,
       nullptr,
       936,
       "\xB0\xA1"
       "A"},
      {"font code kept whole", nullptr, {}, 0, nullptr, 936, "\xB0\xA1\\fSimSun|b0|i0;\xB0\xA2"},
      {"font code with F kept whole", nullptr, {}, 0, nullptr, 936, "\\F\xB0\xA1\xB0\xA2;"},
      {"f without terminator", nullptr, {}, 0, nullptr, 936, "\\fAB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.marked != nullptr) {
      // Without contents the bytes come back unchanged; with them, in the marked form.
      const char* input = c.contents != nullptr ? c.contents : c.marked;
      EXPECT_EQ(MarkCjkLineBreaks(input, c.codePage), std::string(c.marked));
    }
    if (c.contents == nullptr) continue;
    const int result = Parse(From936(c.contents).GetString(), c.codePage);
    EXPECT_EQ(result, c.result);
    std::vector<std::string> texts;
    for (size_t i = 0; i < runs.size(); ++i) texts.push_back(RunText(i));
    EXPECT_EQ(texts, c.texts);
    // Skipped when runs are missing: the comparison above has already failed, and the check would
    // index runs that don't exist.
    if (c.check && runs.size() >= c.texts.size()) c.check(runs, formats, paragraphs);
  }
  EXPECT_EQ(KinsokuClass(936, "!"), 2);
}

#ifdef KV_SERVER_FAMILY
// Narrow contents may end in a lead byte; it makes a run of its own.
TEST_F(MTextTest, LeadByteAtTheEndIsAByteOfItsOwn) {
  ASSERT_EQ(Parse("A\xB0"), 1);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(RunText(1), "\xB0");
}
#endif

TEST_F(MTextTest, EmptyContentsGiveNoRun) {
  EXPECT_EQ(Parse(_T("")), 0);
  // A group, a format code and a paragraph break make no run, so the result is 0 even though a
  // paragraph was ended.
  EXPECT_EQ(Parse(_T("{}\\L\\P")), 0);
  EXPECT_TRUE(runs.empty());
}

// Every byte written goes through the bound of the block, so parts that are copied in one
// piece (stack parts, unicode escapes, double-byte runs) never run past it.
TEST_F(MTextTest, LongPiecesStopAtTheEndOfTheBlock) {
  const std::string longPart(0x7FF0, 'x');
  // The long part is put above the bar, then below it, then after many single letters. Each letter
  // takes 8 bytes with its zero and gap, so 0x6FFC of them ask for 229344 bytes.
  const std::string pieces[] = {
      "A\\S" + longPart + "/2;",
      "A\\S1/" + longPart + ";",
      std::string(0x6FFC, 'y') + "\\S" + longPart + "^;",
  };
  for (const std::string& contents : pieces) {
    Parse(From936(contents.c_str()).GetString());
    // Without a run the loop below would pass without checking anything.
    ASSERT_FALSE(runs.empty());
    for (const MTextRun& run : runs) {
      EXPECT_LE(run.start + run.length, MTextScratch::kBlockSize);
      // A run that was cut short still ends in its zero, inside the block.
      EXPECT_EQ(scratch[static_cast<size_t>(run.start + run.length - 1)], 0);
    }
  }
  // A block smaller than a run: the parse ends at its end.
  std::vector<char> small(64, 0);
  // The vectors still hold runs placed in the large block, whose starts would fail the limit of 64
  // below.
  runs.clear();
  formats.clear();
  paragraphs.clear();
  MTextSource source;
  source.contents = From936(("\\U+2205" + std::string(200, 'z')).c_str());
  ParseMTextContents(runs, formats, paragraphs, source, 936, MTextScratch{small.data(), 64});
  for (const MTextRun& run : runs) EXPECT_LE(run.start + run.length, 64);
}

// Numbers too large for 32 bits count as negative, as the system's conversion makes them.
TEST_F(MTextTest, HugeNumbersInColourAndFontCodes) {
  const std::string digits(40, '9');
  ASSERT_EQ(Parse(From936(("\\c" + digits + ";X\\fArial|c" + digits + "|p" + digits + ";Y").c_str())
                      .GetString()),
            1);
  ASSERT_EQ(runs.size(), 2u);
  // The overflowing colour gives 0xFFFFFF with index 0, unlike \c255, which also finds index 1.
  EXPECT_EQ(runs[0].format.rgb, 0xFFFFFF);
  EXPECT_EQ(runs[0].format.colorIndex, 0);
  EXPECT_EQ(runs[1].format.charset, 0);
  EXPECT_EQ(runs[1].format.pitchAndFamily, 0);
}

TEST_F(MTextTest, LongFontNameIsCutAtItsLimit) {
  const std::string name(3000, 'a');
  ASSERT_EQ(Parse(From936(("\\F" + name + ";X").c_str()).GetString()), 1);
  ASSERT_EQ(runs.size(), 1u);
  // Only the stored name is cut at 2048. The code is still read up to its semicolon, so the other
  // 952 letters don't turn into runs.
  EXPECT_EQ(RunText(0), "X");
  EXPECT_EQ(runs[0].format.typeface.GetLength(), 2048);
}

TEST_F(MTextTest, TheStyleGivesTheStartFormat) {
  MTextSource source;
  source.contents = _T("X");
  source.style = db->textstyle();
  // A height of zero is passed through as it is; no default takes its place.
  source.textHeight = 0.0;
  ParseMTextContents(runs, formats, paragraphs, source, 936,
                     MTextScratch{scratch.data(), static_cast<int32_t>(scratch.size())});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].format.fontFile, CString(_T("mfix.shx")));
  EXPECT_EQ(runs[0].format.bigFontFile, CString(_T("mbig.shx")));
  // The style's width factor as it is: the glyphs are not narrowed.
  EXPECT_DOUBLE_EQ(runs[0].format.widthFactor, 1.0);
  EXPECT_DOUBLE_EQ(runs[0].format.height, 0.0);
  EXPECT_EQ(runs[0].format.rgb, 0xFFFFFF);
}

TEST(ReadMTextNumber, TakesTheLongestNumericPrefix) {
  double v = 0;
  // Returns the number of bytes taken and leaves the x to the caller, which is what a relative
  // height such as "2x" needs.
  EXPECT_EQ(ReadMTextNumber("2.5x;", 5, v), 3);
  EXPECT_DOUBLE_EQ(v, 2.5);
  EXPECT_EQ(ReadMTextNumber(";", 1, v), 0);
  // With no number to read the value is set to 0, not left at the 2.5 of the call before.
  EXPECT_DOUBLE_EQ(v, 0.0);
  EXPECT_EQ(ReadMTextNumber("-30;", 4, v), 3);
  EXPECT_DOUBLE_EQ(v, -30.0);
}

}  // namespace
