// The plug-in's shared conversions: decimal numbers typed into edit boxes, text to and from the
// ANSI code page (checked against Python's GBK codec), the solid hatch from loops and the table
// of DWG versions.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "cadapi/hatch/QyDbHatch.h"
#include "platform/testing/CodePageScope.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "plugins/cadtools/CadToolsConvert.h"

namespace {

using cadtools::KvInnerLoop;
using cadtools::KvPolyVertex;

// One text with the expected result and the number expected in the output argument, which is
// checked for refused texts too.
struct DecimalCase {
  const TCHAR* text;
  bool ok;
  double value;
};

// A leading point is taken only after a minus: "-.5" reads as -0.5 while ".5" is refused, as is a
// plus sign. "0.1" must equal the float 0.1f widened to double, not the double 0.1.
TEST(CadToolsDecimalText, ReadsSignDigitsAndOnePointInSinglePrecisionTerms) {
  const DecimalCase cases[] = {
      {_T("12.5"), true, 12.5},
      {_T("-1.5"), true, -1.5},
      {_T("5."), true, 5.0},
      {_T("250"), true, 250.0},
      {_T("0.1"), true, static_cast<double>(0.1f)},
      {_T("-.5"), true, -0.5},
      {_T("1.2.3"), false, 0.0},
      {_T("1a"), false, 0.0},
      {_T("+1"), false, 0.0},
      {_T(".5"), false, 0.0},
  };
  for (const DecimalCase& c : cases) {
    // The start value differs from every expected one, so a refused text has to set the output to
    // 0 and not just leave it alone.
    double value = 77.0;
    EXPECT_EQ(cadtools::ParseDecimalText(CString(c.text), value), c.ok)
        << CStringA(c.text).GetString();
    EXPECT_EQ(value, c.value) << CStringA(c.text).GetString();
  }
}

// Zeros far left of the point stay zero instead of turning the number into not-a-number.
TEST(CadToolsDecimalText, LongRunsOfZerosStayANumber) {
  double value = 77.0;
  // With 45 zeros before the 7, the first digit has the weight 10^45, beyond the largest float of
  // about 3.4e38. Zero times an infinite weight would be not-a-number.
  const CString zeros(_T('0'), 45);
  EXPECT_TRUE(cadtools::ParseDecimalText(zeros + _T("7"), value));
  EXPECT_EQ(value, 7.0);
  EXPECT_TRUE(cadtools::ParseDecimalText(zeros + _T(".25"), value));
  // Each decimal digit is rounded to float by itself and then added as a double, so the expected
  // value is built the same way.
  EXPECT_EQ(value, static_cast<double>(0.2f) + static_cast<double>(0.05f));
}

TEST(CadToolsDecimalText, EmptyLeavesTheValueAndALoneMinusGivesMinusZero) {
  double value = 77.0;
  EXPECT_FALSE(cadtools::ParseDecimalText(CString(), value));
  // Unlike the other refused texts, an empty one leaves the output as it was.
  EXPECT_EQ(value, 77.0);
  EXPECT_FALSE(cadtools::ParseDecimalText(static_cast<const CWnd*>(nullptr), value));
  EXPECT_TRUE(cadtools::ParseDecimalText(CString(_T("-")), value));
  EXPECT_EQ(value, 0.0);
  // Minus zero compares equal to zero, so the sign needs a check of its own.
  EXPECT_TRUE(std::signbit(value));
}

TEST(CadToolsAnsiText, DropsTrailingBlanksBothWays) {
  kvtest::CodePageScope gbk(936);
  EXPECT_EQ(cadtools::WideToAnsi(L"a"), "a");
  EXPECT_EQ(cadtools::WideToAnsi(L""), "");
  EXPECT_EQ(cadtools::WideToAnsi(L"ab  "), "ab");
  EXPECT_EQ(cadtools::WideToAnsi(L"   "), "");
  EXPECT_EQ(cadtools::AnsiToWide("\xc3\xe6\xbb\xfd  "), L"面积");
  EXPECT_EQ(cadtools::AnsiToWide(""), L"");
}

// Python's GBK codec is the outside authority for the ANSI code page's bytes.
TEST(CadToolsAnsiText, MatchesPythonsGbkOverACorpus) {
  const std::wstring corpus[] = {L"面积",
                                 L"shx目录无法打开！",
                                 L"AutoCAD 2004版本",
                                 L"快捷命令无效",
                                 L"绘图 编辑 云图",
                                 L"（中文标点）、；",
                                 L"plain ASCII 123",
                                 L"请选择一个文件夹以存储PDF图片：",
                                 L"Ωαβ℃"};
  kvtest::TempFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  const std::string input = folder.Path() + "/corpus.txt";
  {
    // The block closes the stream, so the whole corpus is on disk before Python opens it.
    std::ofstream out(input, std::ios::binary);
    for (const std::wstring& text : corpus) out << WinWideToMultiByte(text, CP_UTF8) << "\n";
  }
  // Prints one line of hex digits per corpus line, in the same order.
  const std::string hex = kvtest::CommandOutput(
      "/usr/bin/python3 -c \"import sys\nfor l in open(sys.argv[1], encoding='utf-8'): "
      "print(l.rstrip('\\n').encode('gbk').hex())\" " +
      input);
  ASSERT_FALSE(hex.empty());
  kvtest::CodePageScope gbk(936);
  size_t at = 0;
  for (const std::wstring& text : corpus) {
    const size_t end = hex.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    std::string expected;
    // Two hex digits make one byte: "c3e6bbfd" gives the four bytes of the first text. The bound
    // stops before the newline at end.
    for (size_t i = at; i + 1 < end; i += 2)
      expected.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    at = end + 1;
    EXPECT_EQ(cadtools::WideToAnsi(text), expected) << WinWideToMultiByte(text, CP_UTF8);
    EXPECT_EQ(cadtools::AnsiToWide(expected), text);
  }
}

// A ten-by-ten square whose second vertex carries the bulge 0.5 in its last field.
std::vector<KvPolyVertex> Square() {
  return {{0, 0, 0, 0, 0}, {10, 0, 0, 0, 0.5}, {10, 10, 0, 0, 0}, {0, 10, 0, 0, 0}};
}

TEST(CadToolsSolidHatch, AnyPatternBecomesSolidWithTheOuterLoopAndItsBulges) {
  const std::vector<KvPolyVertex> outer = Square();
  std::unique_ptr<QyDbHatch> hatch(cadtools::BuildSolidHatch(_T("ANSI31"), outer, {}));
  ASSERT_NE(hatch, nullptr);
  EXPECT_STREQ(hatch->patternName(), _T("SOLID"));
  EXPECT_EQ(hatch->patternScale(), 1.0);
  ASSERT_EQ(hatch->numLoops(), 1);
  int32_t type = 0;
  QyArray<QyGePoint2d> points;
  QyArray<double> bulges;
  ASSERT_EQ(hatch->getLoopAt(0, type, points, bulges), Qycore::eOk);
  EXPECT_EQ(type, 2);
  ASSERT_EQ(points.length(), 4);
  EXPECT_EQ(points[1], QyGePoint2d(10, 0));
  ASSERT_EQ(bulges.length(), 4);
  EXPECT_EQ(bulges[1], 0.5);
  // The name is matched without regard to case and kept as it was given.
  std::unique_ptr<QyDbHatch> solid(cadtools::BuildSolidHatch(_T("solid"), outer, {}));
  ASSERT_NE(solid, nullptr);
  EXPECT_STREQ(solid->patternName(), _T("solid"));
}

TEST(CadToolsSolidHatch, TwoOuterVerticesGiveNoHatchUnlessAnInnerLoopCarriesIt) {
  const std::vector<KvPolyVertex> two = {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}};
  EXPECT_EQ(cadtools::BuildSolidHatch(_T("SOLID"), two, {}), nullptr);
  const std::vector<KvPolyVertex> square = Square();
  // Inner loops hold pointers, so the square must outlive the call.
  const std::vector<KvInnerLoop> inner = {{1, &square}, {0, &square}};
  std::unique_ptr<QyDbHatch> hatch(cadtools::BuildSolidHatch(_T("SOLID"), two, inner));
  ASSERT_NE(hatch, nullptr);
  // Three loops go in and two come out: the outer one, with only two vertices, is left out.
  ASSERT_EQ(hatch->numLoops(), 2);
  // The loop with first field 1 gets type 18, which is 16 more than the 2 of the loop with 0.
  EXPECT_EQ(hatch->loopTypeAt(0), 18);
  EXPECT_EQ(hatch->loopTypeAt(1), 2);
}

// The map sorts by its text keys, and these differ only in a four-digit year, so text order is
// year order. The 2000 and 2002 entries share one version number.
TEST(CadToolsDwgVersions, ListsSixInTextOrderWhichIsYearOrder) {
  const std::map<CString, int> versions = cadtools::GetDwgVersionList();
  const std::pair<const TCHAR*, int> expected[] = {
      {_T("AutoCAD 2000版本"), 23}, {_T("AutoCAD 2002版本"), 23}, {_T("AutoCAD 2004版本"), 25},
      {_T("AutoCAD 2007版本"), 27}, {_T("AutoCAD 2010版本"), 29}, {_T("AutoCAD 2013版本"), 31}};
  // Fatal, because the loop below indexes the six expected rows by the map's entries.
  ASSERT_EQ(versions.size(), 6u);
  size_t i = 0;
  for (const auto& [text, version] : versions) {
    EXPECT_EQ(text, expected[i].first);
    EXPECT_EQ(version, expected[i].second);
    ++i;
  }
  EXPECT_EQ(cadtools::AppendBackslash(_T("C:\\out")), _T("C:\\out\\"));
}

}  // namespace
