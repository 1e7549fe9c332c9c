// The line layout of multi-line texts with fixed-pitch test fonts (every character one text
// height wide once the width factor is 1), so that places and sizes are exact.
#include "cadapi/text/MTextLine.h"

#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

#include "cadapi/text/MTextFragmentOutput.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/tests/MTextTestSupport.h"
#include "platform/win/CodePage.h"

namespace {

// With attachment 1, the default of MakeText, the location is the top left corner of the text and
// y falls from line to line, so a first line of height 1 has its baseline at -1. A fragment's
// location is the left end of its baseline.
class MTextLineTest : public MTextTest {
 protected:
  // Lays the text out and returns its fragments.
  const std::vector<QyDbMTextFragment>& Layout(QyDbMText& text) {
    // The fragments are computed afresh from the text's present state, so setters must be called
    // before Layout. The reference returned belongs to the text and must not outlive it.
    text.mtextImp()->RecomputeMText(&text);
    return text.mtextImp()->getTextFragment();
  }
};

// Gives UTF-8 in both builds. On the server a CString holds code page 936 bytes, which must pass
// through wide characters first; elsewhere it is wide already.
std::string Utf8(const CString& text) {
#ifdef KV_SERVER_FAMILY
  return WinWideToMultiByte(WinMultiByteToWide(text.GetString(), 936), 65001);
#else
  return WinWideToMultiByte(text.GetString(), 65001);
#endif
}

TEST_F(MTextLineTest, TwelveCharactersBreakAfterTheTenth) {
  auto text = MakeText(_T("\\W1;AAAAAAAAAAAA"), 10.0);
  const auto& f = Layout(*text);
  ASSERT_EQ(f.size(), 12u);
  // The tenth ends at exactly 10.0, which does not exceed the width.
  for (size_t i = 0; i < 10; ++i) ExpectXY(f[i].location, static_cast<double>(i), -1.0);
  // Line 1 is (T - g) / 3 + f x 5/3 x g = 5/3 high.
  ExpectXY(f[10].location, 0.0, -5.0 / 3 - 1.0);
  // The wrapped line starts again at x 0, so the twelfth character stands one advance along it.
  ExpectXY(f[11].location, 1.0, -5.0 / 3 - 1.0);
}

TEST_F(MTextLineTest, MiddleCentreCentresEachLine) {
  // Attachment 5 centres on both axes. The lines are 8 and 4 wide, so they start at -4 and -2.
  auto text = MakeText(_T("\\W1;AAAAAAAA\\PAAAA"), 0.0, 5);
  const auto& f = Layout(*text);
  ASSERT_EQ(f.size(), 12u);
  // H is 8/3, so the top lies at 4/3. The first baseline is then 4/3 - 1 = 1/3 and the second 4/3
  // - 5/3 - 1 = -4/3, which is also the bottom of the text.
  const double H = 5.0 / 3 + 1.0;  // the last line counts its measured height
  ExpectXY(f[0].location, -4.0, H / 2 - 1.0);
  ExpectXY(f[8].location, -2.0, H / 2 - 5.0 / 3 - 1.0);
}

TEST_F(MTextLineTest, BottomRightEndsLinesAtTheLocation) {
  // Attachment 9 puts the bottom right corner at the location. A fragment is placed by its left
  // end, so the last character of either line starts one advance before x = 10. The paragraph
  // break gives no fragment of its own, which makes f[2] the last A and f[4] the last B.
  auto text = MakeText(_T("\\W1;AAA\\PBB"), 0.0, 9);
  text->setLocation(QyGePoint3d(10, 20, 0));
  const auto& f = Layout(*text);
  ASSERT_EQ(f.size(), 5u);
  ExpectXY(f[2].location, 10.0 - 1.0, 20.0 + 1.0 + 5.0 / 3 - 1.0);
  // The last line's bottom lies on the location.
  ExpectXY(f[4].location, 10.0 - 1.0, 20.0);
}

TEST_F(MTextLineTest, EmptyParagraphTakesTheHeightOfTheLineBefore) {
  // The braces limit the height 3 to the A; the B returns to the text height of 1.5. The empty
  // paragraph has no character to measure, so it takes g = 3 from the line above.
  auto text = MakeText(_T("\\W1;{\\H3;A}\\P\\PB"), 0.0, 1);
  text->setTextHeight(1.5);
  const auto& f = Layout(*text);
  ASSERT_EQ(f.size(), 2u);
  const double T = 1.5, g = 3.0;
  // With T = 1.5 and g = 3 this is -0.5 + 5 = 4.5, and the empty line is 3 - 0.5 = 2.5 high. The
  // baseline of B is therefore at -4.5 - 2.5 - 1.5 = -8.5.
  const double first = (T - g) / 3 + 5.0 / 3 * g;
  const double empty = 1.0 * g + (T - g) / 3;
  ExpectXY(f[0].location, 0.0, -3.0);
  ExpectXY(f[1].location, 0.0, -first - empty - 1.5);
}

TEST_F(MTextLineTest, ExactSpacing) {
  auto text = MakeText(_T("\\W1;A\\PB\\PC"), 0.0, 7);
  text->setTextHeight(2.0);
  text->setLineSpacingStyle(QyDb::kExactly);
  const auto& f = Layout(*text);
  ASSERT_EQ(f.size(), 3u);
  // Under exact spacing the last line counts 1.3333333 times its height instead of the measured
  // height. With attachment 7 the baseline of C is thus 2.6667 - 2 = 0.6667 above the location,
  // not on it.
  const double last = 1.3333333 * 2.0;
  ExpectXY(f[2].location, 0.0, last - 2.0);
  ExpectXY(f[1].location, 0.0, last + 3.0 - 2.0);
  ExpectXY(f[0].location, 0.0, last + 6.0 - 2.0);
}

TEST_F(MTextLineTest, TabsGoToTheNextDefaultStop) {
  // Default stops lie 4 apart at this height. 3 + 0.5 = 3.5 goes on to 4; a line that ends exactly
  // on the stop at 4 goes on to 8, since a tab must move forward. The paragraph's own stop at 6
  // takes the place of the default one at 4.
  struct {
    const TCHAR* contents;
    double x;
  } cases[] = {
      {_T("\\W1;AAA{\\W0.5;A}\tB"), 4.0}, {_T("\\W1;AAAA\tB"), 8.0}, {_T("\\W1;\\pt6;A\tB"), 6.0}};
  for (const auto& c : cases) {
    auto text = MakeText(c.contents);
    const auto& f = Layout(*text);
    // Calling back() on an empty vector is undefined, so an empty result has to end the test here.
    ASSERT_FALSE(f.empty());
    EXPECT_NEAR(f.back().location.x, c.x, 1e-12) << CStringA(c.contents).GetString();
  }
}

TEST_F(MTextLineTest, StacksPlaceTheirParts) {
  {
    // The slash sets the parts one above the other at the same x: f[0] is the upper part, f[1] the
    // lower.
    auto text = MakeText(_T("\\W1;\\S1/2;"), 0.0, 7);
    const auto& f = Layout(*text);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_DOUBLE_EQ(f[0].location.x, f[1].location.x);
    EXPECT_NEAR(f[0].location.y - f[1].location.y, 1.3333, 1e-12);
    // Alone on its line the stack is 2.333 h high: the line's top is at 2.333.
    EXPECT_NEAR(f[1].location.y, 2.333 - 2.33333, 1e-12);
  }
  {
    // With # the parts stand side by side, the second after the advance of the first (1.0) and a
    // gap of 0.2.
    auto text = MakeText(_T("\\W1;\\S1#2;"));
    const auto& f = Layout(*text);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_NEAR(f[1].location.x - f[0].location.x, 1.0 + 0.2, 1e-12);
  }
}

TEST_F(MTextLineTest, UnderlineLiesBelowTheBaseline) {
  auto text = MakeText(_T("\\W1;\\LA{\\H2;B}"));
  const auto& f = Layout(*text);
  ASSERT_EQ(f.size(), 2u);
  ASSERT_TRUE(f[0].underlined());
  // 0.2 of the largest height of the line below the baseline, as long as the advance.
  EXPECT_NEAR(f[0].underlineStart.y, f[0].location.y - 0.4, 1e-12);
  EXPECT_NEAR(f[0].underlineEnd.x - f[0].underlineStart.x, 1.0, 1e-12);
}

TEST_F(MTextLineTest, RotatedTextLaysOutInItsFrame) {
  auto text = MakeText(_T("\\W1;AB"));
  // A quarter turn takes a point (x, y) of the text's frame to (-y, x). The A at (0, -1) becomes
  // (1, 0) and the B at (1, -1) becomes (1, 1); adding the location (5, 5) gives the places below.
  text->setRotation(3.14159265358979323846 / 2);
  text->setLocation(QyGePoint3d(5, 5, 0));
  const auto& f = Layout(*text);
  ASSERT_EQ(f.size(), 2u);
  // Along +Y, the baseline one height to the right of the location.
  ExpectXY(f[0].location, 6.0, 5.0);
  ExpectXY(f[1].location, 6.0, 6.0);
}

TEST_F(MTextLineTest, FragmentsCarryTheRunFormat) {
  // No width factor is set in the contents, so the one of the style applies. The B stands outside
  // the braces and must fall back to the colour of the layer.
  auto text = MakeText(_T("{\\C1;\\Fmwide.shx;A}B"));
  const auto& f = Layout(*text);
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].text, CString(_T("A")));
  EXPECT_EQ(f[0].fontFile, CString(_T("mwide.shx")));
  EXPECT_EQ(f[0].color.colorMethod(), QyCmColor::kByColor);
  EXPECT_EQ(f[0].color.red(), 255);
  EXPECT_TRUE(f[1].color.isByLayer());
  // Twice as wide with the width factor of the style (1).
  EXPECT_NEAR(f[1].location.x, 2.0, 1e-12);
}

TEST_F(MTextLineTest, NoRunGives253) {
  // An empty group holds no characters, so parsing leaves nothing to lay out. LayoutMText is
  // called directly because Layout does not pass on its return value.
  auto text = MakeText(_T("{}"));
  std::vector<char> block(MTextScratch::kBlockSize, 0);
  MTextFragmentOutput sink(text.get());
  EXPECT_EQ(LayoutMText(sink, text.get(), MTextScratch{block.data(), MTextScratch::kBlockSize}),
            253);
  EXPECT_TRUE(text->mtextImp()->getTextFragment().empty());
}

// The shell's exit status is 0 only if the interpreter starts and the import succeeds; the
// redirection keeps a failed import out of the test log.
bool HaveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

std::string Hex(const std::string& bytes) {
  std::ostringstream out;
  // Going through unsigned char keeps bytes from 0x80 up from turning into negative ints, which
  // would print as eight digits. setw holds for one output only and must be repeated for each
  // byte.
  for (unsigned char c : bytes) out << std::hex << std::setw(2) << std::setfill('0') << int{c};
  return out.str();
}

// The fragment texts joined by paragraph read as python3-ezdxf's plain text of the contents.
TEST_F(MTextLineTest, PlainTextAgreesWithEzdxf) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  const TCHAR* contents[] = {
      _T("AB CD"),
      _T("A\\PB"),
      _T("{\\H2x;A}B"),
      _T("\\LUnder\\l line"),
      _T("\\C1;Red\\P\\c255;X"),
      _T("\\Ftxt,hztxt;Font"),
      _T("\\pi1,l2,t4,8;Indent"),
      _T("A\\P\\PB"),
      _T("\\\\Back\\{slash\\}"),
      _T("\\A1;mid"),
      _T("\\Q15;\\W2;\\T2;obl"),
      _T("\\fArial|b1|i0|c0|p34;Bold{\\O over}"),
      _T("\\P\\PA"),
      _T("x\\H2.5;y"),
      _T("two  spaces\\Pand {\\H0.5x;small} words"),
  };
  ScratchFolder dir;
  ASSERT_FALSE(dir.Path().empty());
  {
    // The stream lives in its own block, so that the cases are flushed and closed before the
    // script reads them.
    std::ofstream cases(dir.Path() + "/cases.txt");
    for (const TCHAR* c : contents) {
      auto text = MakeText(c, 5.0);
      text->setWidth(0.0);
      const auto& fragments = Layout(*text);
      // The runs give each fragment its paragraph.
      const int count = Parse(c);
      // Runs and fragments are matched by index below, which is only valid if there is one
      // fragment for each run.
      ASSERT_EQ(runs.size(), fragments.size());
      // Every paragraph gets an entry even if no run belongs to it, so empty ones keep their line
      // break: A\P\PB gives "A", "" and "B", joined as A, two newlines and B.
      std::vector<std::string> paragraphsText(static_cast<size_t>(count));
      for (size_t i = 0; i < runs.size(); ++i)
        paragraphsText[static_cast<size_t>(runs[i].paragraph)] += Utf8(fragments[i].text);
      std::string joined;
      for (size_t i = 0; i < paragraphsText.size(); ++i)
        joined += (i > 0 ? "\n" : "") + paragraphsText[i];
      // Hex leaves no spaces or newlines inside the two fields, so the script can split a line at
      // its one space.
      cases << Hex(Utf8(CString(c))) << ' ' << Hex(joined) << '\n';
    }
  }
  {
    std::ofstream script(dir.Path() + "/check.py");
    // The script prints each pair that differs and exits with 1 if there was one, which reaches
    // the test as a nonzero result of std::system.
    script << "import sys\n"
              "from ezdxf.tools.text import plain_mtext\n"
              "bad = 0\n"
              "for line in open(sys.argv[1]):\n"
              "    contents, ours = (bytes.fromhex(p).decode('utf-8') for p in line.split(' '))\n"
              "    if plain_mtext(contents) != ours:\n"
              "        print(repr(contents), repr(plain_mtext(contents)), repr(ours)); bad += 1\n"
              "sys.exit(1 if bad else 0)\n";
  }
  const std::string command =
      "/usr/bin/python3 " + dir.Path() + "/check.py " + dir.Path() + "/cases.txt";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
