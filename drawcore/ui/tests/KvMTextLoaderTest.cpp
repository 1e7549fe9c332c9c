// Contents into the editor: the codes executed and taken out, what stays as text, the
// formatting every character gets, the heights entered in the map, double-byte codes against
// Python's codecs and strings built with ezdxf's MTextEditor.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "cadapi/database/KvColorInformation.h"
#include "drawcore/ui/KvMTextEditImp.h"
#include "drawcore/ui/KvMTextDoubleByte.h"
#include "drawcore/ui/tests/MTextEditTestSupport.h"
#include "platform/testing/PythonCheck.h"

namespace {

WORD Style(const CHARFORMAT2& format) { return static_cast<WORD>(format.sStyle); }
bool Bold(const CHARFORMAT2& format) { return (format.dwEffects & CFE_BOLD) != 0; }
bool Underlined(const CHARFORMAT2& format) { return (format.dwEffects & CFE_UNDERLINE) != 0; }

}  // namespace

using MTextLoad = MTextEditTest;

TEST_F(MTextLoad, AColourGroupEndsInTheEntityColour) {
  const QyDbObjectId layer = AddLayer(_T("green"), 3);
  // The closing brace goes back to the entity's colour, here ByLayer on a green layer, so "black"
  // shows green.
  ASSERT_EQ(Load(_T("{\\C1;red}black"), Index(256), layer), KvMTextEdit::kInitLoaded);
  ASSERT_EQ(Text(), CString(_T("redblack")));
  EXPECT_EQ(RawAt(0).crTextColor, RGB(255, 0, 0));
  // No colour bit set means that the character has a colour of its own; the ByLayer and ByBlock
  // bits mark the two inherited cases.
  EXPECT_EQ(Style(RawAt(2)) & KvMTextEditImp::kColourBits, 0);
  EXPECT_EQ(RawAt(3).crTextColor, RGB(0, 255, 0));
  EXPECT_EQ(Style(RawAt(7)) & KvMTextEditImp::kColourBits, KvMTextEditImp::kByLayerBit);
  // The entity colour comes back as an explicit 256 after the group.
  EXPECT_EQ(Write(), CString(_T("{\\C1;red}\\C256;black")));
}

TEST_F(MTextLoad, HeightsAreSetAndScaledAndGroupsRestoreThem) {
  // An "x" after the number scales the current height: 2.5 times 2 gives 5, and 5 times 0.5 gives
  // 2.5 again. Factors build on each other and not on the entity's height.
  ASSERT_EQ(Load(_T("\\H2x;big\\H0.5x;normal")), KvMTextEdit::kInitLoaded);
  ASSERT_EQ(Text(), CString(_T("bignormal")));
  EXPECT_EQ(RawAt(0).yHeight, edit->TextHeightToShowHeight(5.0));
  EXPECT_EQ(RawAt(3).yHeight, edit->TextHeightToShowHeight(2.5));
  // The first character's height becomes the base written back.
  EXPECT_EQ(Write(), CString(_T("big{\\H0.5x;normal}")));
  EXPECT_DOUBLE_EQ(written, 5.0);

  // Emptied so that the count at the end covers this load alone.
  heights.clear();
  // The group sets 3 and its end restores 2.5; the zero height and the empty one are both ignored,
  // so c stays at 2.5.
  ASSERT_EQ(Load(_T("x{\\H3;a}b\\H0;\\H;c")), KvMTextEdit::kInitLoaded);
  ASSERT_EQ(Text(), CString(_T("xabc")));
  EXPECT_EQ(RawAt(1).yHeight, edit->TextHeightToShowHeight(3.0));
  EXPECT_EQ(RawAt(2).yHeight, edit->TextHeightToShowHeight(2.5));
  EXPECT_EQ(RawAt(3).yHeight, edit->TextHeightToShowHeight(2.5));
  // The base is the 2.5 of the first character, so a is written as 3 / 2.5 = 1.2.
  EXPECT_EQ(Write(), CString(_T("x{\\H1.2x;a}bc")));
  // One entry for 2.5 and one for 3: ignored codes add nothing.
  EXPECT_EQ(heights.size(), 2u);
}

TEST_F(MTextLoad, AFontCodeSetsFaceEffectsCharacterSetAndPitch) {
  ASSERT_EQ(Load(_T("\\fArial|b1|i0|c134|p34;X{Y}")), KvMTextEdit::kInitLoaded);
  ASSERT_EQ(Text(), CString(_T("XY")));
  const CHARFORMAT2 x = At(0);
  EXPECT_EQ(CString(x.szFaceName), CString(_T("Arial")));
  EXPECT_TRUE(Bold(x));
  EXPECT_FALSE(x.dwEffects & CFE_ITALIC);
  EXPECT_EQ(x.bCharSet, 134);
  EXPECT_EQ(x.bPitchAndFamily, 34);
  // A brace returns to the style's font.
  EXPECT_EQ(CString(At(1).szFaceName), defaultFont);
  EXPECT_FALSE(Bold(At(1)));
  EXPECT_EQ(Write(), CString(_T("{\\fArial|b1|i0|c134|p34;X}Y")));
}

// Contents, the text they show, and what they write back.
struct Shown {
  const TCHAR* contents;
  const TCHAR* text;
  const TCHAR* written;
};

class MTextLoadShown : public MTextEditTest, public ::testing::WithParamInterface<Shown> {};

// The write follows the load on the same control, so each row pins both directions, and text and
// written differ where a code is executed or normalised.
TEST_P(MTextLoadShown, ShowsAndWritesBack) {
  const Shown& row = GetParam();
  ASSERT_EQ(Load(row.contents), KvMTextEdit::kInitLoaded);
  EXPECT_EQ(Text(), CString(row.text));
  EXPECT_EQ(Write(), CString(row.written));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, MTextLoadShown,
    ::testing::Values(
        Shown{_T("A\\PB"), _T("A\rB"), _T("A\\PB")}, Shown{_T("A\\~B"), _T("A B"), _T("A B")},
        Shown{_T("{\\H3;a}b"), _T("ab"), _T("a{\\H0.833333x;b}")},
        Shown{_T("\\pi-0.5,l1;A"), _T("A"), _T("\\pi-0.5,l1;A")},
        Shown{_T("\\U+4E2D"), _T("中"), _T("中")},
        // Cut short at the end, or not four digits: stays, and goes back as it was.
        Shown{_T("x\\U+4E2"), _T("x\\U+4E2"), _T("x\\U+4E2")},
        Shown{_T("\\U+4G2Dz"), _T("\\U+4G2Dz"), _T("\\U+4G2Dz")},
        // U+0000 would end the text where it is read: it stays as its code.
        Shown{_T("a\\U+0000b"), _T("a\\U+0000b"), _T("a\\U+0000b")},
        Shown{_T("\\M+1815C"), _T("\x2015"), _T("\x2015")},
        // While the character set is 134 the Japanese code does not apply.
        Shown{_T("{\\fArial|c134;\\M+1815C}"), _T("\\M+1815C"),
              _T("{\\fArial|b0|i0|c134|p0;\\M+1815C}")},
        Shown{_T("\\S1^2;"), _T("\\S1^2;"), _T("\\S1^2;")},
        Shown{_T("a\\\\b"), _T("a\\\\b"), _T("a\\\\b")},
        Shown{_T("\\{x\\}"), _T("{x}"), _T("\\{x\\}")},
        Shown{_T("end\\"), _T("end\\"), _T("end\\\\")},
        Shown{_T("\\Lon\\loff"), _T("onoff"), _T("\\Lon\\loff")},
        Shown{_T("\\Q15;slant"), _T("\\Q15;slant"), _T("\\Q15;slant")},
        // A character beyond four digits comes back as the two halves it was written as.
        Shown{_T("\\U+D83D\\U+DE00"), _T("\x1F600"), _T("\\U+D83D\\U+DE00")},
        // An empty font argument changes nothing; a missing ";" takes the rest.
        Shown{_T("\\f;a\\Hx"), _T("a"), _T("a")}));

TEST_F(MTextLoad, UnderlineIsNotTouchedByBraces) {
  // Unlike fonts and colours, the underline started before the group runs through both braces,
  // until the "\l" code ends it.
  ASSERT_EQ(Load(_T("\\L{a}b\\lc")), KvMTextEdit::kInitLoaded);
  ASSERT_EQ(Text(), CString(_T("abc")));
  EXPECT_TRUE(Underlined(RawAt(0)));
  EXPECT_TRUE(Underlined(RawAt(1)));
  EXPECT_FALSE(Underlined(RawAt(2)));
}

TEST_F(MTextLoad, TrueAndIndexColoursAndTheBlockColour) {
  const QyDbObjectId layer = AddLayer(_T("blue"), 5);
  // The lower-case code takes a packed colour with red in the low byte: 2113664 is 32 * 65536 + 64
  // * 256 + 128, hence 128, 64, 32. The entity has index 2, yet ByBlock text is shown in the
  // layer's blue. An empty code keeps the colour before it.
  ASSERT_EQ(Load(_T("\\c2113664;a\\C0;b\\C;c\\C3;d\\C70000;e"), Index(2), layer),
            KvMTextEdit::kInitLoaded);
  ASSERT_EQ(Text(), CString(_T("abcde")));
  EXPECT_EQ(RawAt(0).crTextColor, RGB(128, 64, 32));
  EXPECT_EQ(RawAt(1).crTextColor, RGB(0, 0, 255));
  EXPECT_EQ(Style(RawAt(1)) & KvMTextEditImp::kColourBits, KvMTextEditImp::kByBlockBit);
  EXPECT_EQ(Style(RawAt(2)) & KvMTextEditImp::kColourBits, KvMTextEditImp::kByBlockBit);
  EXPECT_EQ(RawAt(3).crTextColor, Kv::qyedGetRGB(3));
  // Too large for a colour index, the number is stored unchanged as the colour value.
  EXPECT_EQ(RawAt(4).crTextColor, 70000u);
}

TEST_F(MTextLoad, TheFirstHeightOfADisplayHeightStays) {
  ASSERT_EQ(Load(_T("\\H2.5;a\\H2.49;b")), KvMTextEdit::kInitLoaded);
  // Confirms that the two heights do meet on one display height, without which the test would
  // prove nothing.
  ASSERT_EQ(edit->TextHeightToShowHeight(2.5), edit->TextHeightToShowHeight(2.49));
  EXPECT_EQ(heights.size(), 1u);
  // The map is keyed by display height, so 2.49 finds the key taken and 2.5 remains. The size is
  // checked first because operator[] would add a missing key.
  EXPECT_DOUBLE_EQ(heights[edit->TextHeightToShowHeight(2.5)], 2.5);
}

TEST_F(MTextLoad, ParagraphCodesIndentTheirParagraphAndTheOnesTheyBreakInto) {
  // Set ahead of Load, because the indents are computed with it while loading.
  zoom = 2;
  ASSERT_EQ(Load(_T("\\pi-0.5,l1,t2,3.5;A\\PB\nC\\pt1;D")), KvMTextEdit::kInitLoaded);
  ASSERT_EQ(Text(), CString(_T("A\rB\nCD")));
  const PARAFORMAT2 a = ParagraphAt(0);
  // One drawing unit is 912 here. The start indent is l + i = 1 - 0.5 = 0.5, or 456, and the
  // offset of the other lines is 0.5 as well; the tabs are 2 * 912 = 1824 and 3.5 * 912 = 3192.
  EXPECT_EQ(a.dxStartIndent, 456);
  EXPECT_EQ(a.dxOffset, 456);
  ASSERT_EQ(a.cTabCount, 2);
  EXPECT_EQ(a.rgxTabs[0], 1824);
  EXPECT_EQ(a.rgxTabs[1], 3192);
  // The break made by a code keeps the format; one that was in the contents ends it.
  EXPECT_EQ(ParagraphAt(2).dxStartIndent, 456);
  // The code stands after C, yet its tab applies to the whole paragraph, whose indent is back at
  // zero.
  const PARAFORMAT2 c = ParagraphAt(4);
  EXPECT_EQ(c.dxStartIndent, 0);
  ASSERT_EQ(c.cTabCount, 1);
  EXPECT_EQ(c.rgxTabs[0], 912);
  // The plain line break is written as a paragraph code, and the second format spells out i0 and
  // l0 because the first would otherwise carry on past that break.
  EXPECT_EQ(Write(), CString(_T("\\pi-0.5,l1,t2,3.5;A\\PB\\P\\pi0,l0,t1;CD")));
}

TEST_F(MTextLoad, DoubleByteCodesDecodeAsPythonsCodecs) {
  if (!kvtest::HavePythonModule("codecs")) GTEST_SKIP() << "no /usr/bin/python3";
  // Each output line holds the page digit, the four hex digits and the expected character in hex,
  // or "-" where Python cannot decode the bytes or gets more than one character.
  const std::string out = RunPython(R"(
codecs = {'1': 'cp932', '2': 'cp950', '3': 'cp949', '4': 'johab', '5': 'gbk'}
for n, name in codecs.items():
    for code in ['%02X%02X' % (a, b) for a in range(0x80, 0x100) for b in range(0x30, 0x100)]:
        try:
            text = bytes.fromhex(code).decode(name)
        except UnicodeDecodeError:
            text = ''
        print(n, code, '%X' % ord(text) if len(text) == 1 else '-')
)",
                                    {});
  // Empty output would leave the loop without a single comparison.
  ASSERT_FALSE(out.empty());
  std::istringstream lines(out);
  std::string n, code, expected;
  int checked = 0, decoded = 0;
  while (lines >> n >> code >> expected) {
    const CString contents = CString(_T("\\M+")) + FromUtf8(n + code);
    // Rebuilds the whole code, such as "\M+1815C", and decodes it from position 0.
    const TCHAR got = KvMTextDoubleByte::Decode(contents.GetString(), 0);
    char hex[12];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(got));
    // Decode answers 0 for a code it does not know, which has to match Python's "-".
    EXPECT_EQ(got == 0 ? std::string("-") : std::string(hex), expected) << "\\M+" << n << code;
    ++checked;
    decoded += got != 0 ? 1 : 0;
  }
  // Every lead byte with every trail byte from "0" up, in each of the five code pages.
  EXPECT_EQ(checked, 5 * 128 * 208);
  // Guards against a run in which both sides agree because hardly anything decodes.
  EXPECT_GT(decoded, checked / 3);
}

TEST_F(MTextLoad, StringsBuiltByEzdxfLoadIntoTheirRuns) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is missing";
  // Each line: the contents, then for every character its code, colour index, underline and
  // height factor, as the builder was told them.
  const std::string out = RunPython(R"(
from ezdxf.tools.text import MTextEditor
def case(editor, runs):
    print(str(editor).encode('utf-8').hex(),
          ';'.join('%d:%d:%d:%g' % ((ord(r[0]),) + r[1:]) for r in runs))
e = MTextEditor('ab'); e.color('red'); e.append('cd')
case(e, [('a', 256, 0, 1), ('b', 256, 0, 1), ('c', 1, 0, 1), ('d', 1, 0, 1)])
e = MTextEditor(); e.underline('u'); e.append('v')
case(e, [('u', 256, 1, 1), ('v', 256, 0, 1)])
e = MTextEditor(); e.scale_height(2); e.append('hh'); e.group('g')
case(e, [('h', 256, 0, 2), ('h', 256, 0, 2), ('g', 256, 0, 2)])
e = MTextEditor(); e.group(str(MTextEditor().height(5).append('x'))); e.append('y')
case(e, [('x', 256, 0, 2), ('y', 256, 0, 1)])
e = MTextEditor('p'); e.append(MTextEditor.NEW_PARAGRAPH); e.append('q')
case(e, [('p', 256, 0, 1), ('\r', 256, 0, 1), ('q', 256, 0, 1)])
e = MTextEditor(); e.aci(3); e.append('g'); e.font('Arial', bold=True); e.append('B')
case(e, [('g', 3, 0, 1), ('B', 3, 0, 1)])
)",
                                    {});
  ASSERT_FALSE(out.empty());
  std::istringstream lines(out);
  std::string hex, runs;
  int cases = 0;
  // The extraction splits at white space, so the contents travel as hex and each character in the
  // runs as its number; a paragraph break arrives as 13.
  while (lines >> hex >> runs) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
      bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    // Decoded from UTF-8 after all bytes are joined, since a character may span several of them.
    const CString contents = FromUtf8(bytes);
    heights.clear();
    ASSERT_EQ(Load(contents), KvMTextEdit::kInitLoaded) << bytes;
    const CString text = Text();
    std::istringstream each(runs);
    std::string run;
    LONG at = 0;
    while (std::getline(each, run, ';')) {
      // Must be an ASSERT, as the index into the text below relies on it.
      ASSERT_LT(at, text.GetLength()) << bytes;
      int code = 0, index = 0, underline = 0;
      double factor = 0;
      ASSERT_EQ(std::sscanf(run.c_str(), "%d:%d:%d:%lf", &code, &index, &underline, &factor), 4);
      EXPECT_EQ(text[at], static_cast<TCHAR>(code)) << bytes << " at " << at;
      const CHARFORMAT2 format = RawAt(at);
      // For ByLayer the bit is tested, since the colour shown depends on the layer; other indexes
      // are compared by their RGB value.
      if (index == 256)
        EXPECT_TRUE(Style(format) & KvMTextEditImp::kByLayerBit) << bytes << " at " << at;
      else
        EXPECT_EQ(format.crTextColor, Kv::qyedGetRGB(index)) << bytes << " at " << at;
      EXPECT_EQ(Underlined(format), underline != 0) << bytes << " at " << at;
      // The factor is relative to the entity's 2.5, so the builder's height of 5 appears as factor
      // 2.
      EXPECT_EQ(format.yHeight, edit->TextHeightToShowHeight(2.5 * factor)) << bytes;
      ++at;
    }
    // Catches characters left over after the last run, such as the remains of a code that was not
    // taken out.
    EXPECT_EQ(at, text.GetLength()) << bytes;
    ++cases;
  }
  // One for each call of case in the script, so a line that went missing does not pass unnoticed.
  EXPECT_EQ(cases, 6);
}
