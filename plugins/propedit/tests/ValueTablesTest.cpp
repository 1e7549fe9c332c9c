// The line-weight and attachment-point tables, against each other and against ezdxf's values.
#include <gtest/gtest.h>

#include <sstream>

#include "drawcore/core/KvDrawLanguage.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "plugins/propedit/CKvLineWeightString.h"
#include "plugins/propedit/CMTextAttachmentPoint.h"

using KvPropEdit::CKvLineWeightString;
using KvPropEdit::CMTextAttachmentPoint;

namespace {
// Reads integers separated by any white space, line ends included, and stops at the first token
// that is none. An error message from the command thus gives a short list, which the callers'
// checks catch.
std::vector<int> Numbers(const std::string& text) {
  std::vector<int> out;
  std::istringstream in(text);
  for (int value = 0; in >> value;) out.push_back(value);
  return out;
}
}  // namespace

// A weight counts hundredths of a millimetre, so 211 reads 2.11 and 5 reads 0.05; the three
// negative values have names instead. Each case is looked up from value to text and back.
TEST(LineWeightTable, TextsAndValuesBothWays) {
  CKvLineWeightString table;
  struct Case {
    int value;
    const wchar_t* text;
  } cases[] = {{211, L"2.11毫米"}, {0, L"0.00毫米"}, {5, L"0.05毫米"}, {100, L"1.00毫米"},
               {-1, L"随层"},      {-2, L"随块"},    {-3, L"缺省"}};
  for (const Case& c : cases) {
    CString text;
    ASSERT_TRUE(table.TextOf(c.value, text)) << c.value;
    EXPECT_EQ(text, CString(c.text)) << c.value;
    int value = 0;
    ASSERT_TRUE(table.ValueOf(c.text, value)) << c.value;
    EXPECT_EQ(value, c.value);
  }
  // A failed lookup must leave the output argument alone, which the preset values make visible.
  CString text = L"kept";
  int value = 77;
  EXPECT_FALSE(table.TextOf(7, text));
  EXPECT_FALSE(table.ValueOf(L"0.07毫米", value));
  EXPECT_EQ(text, CString(L"kept"));
  EXPECT_EQ(value, 77);
  // By layer, by block and default first, then the weights in ascending order.
  const std::vector<CString>& options = table.Options();
  // Three named entries and 24 weights, so the weights take the places 3 to 26.
  ASSERT_EQ(options.size(), 27u);
  EXPECT_EQ(options[0], CString(L"随层"));
  EXPECT_EQ(options[2], CString(L"缺省"));
  EXPECT_EQ(options[3], CString(L"0.00毫米"));
  EXPECT_EQ(options[26], CString(L"2.11毫米"));
  // The table has already been used, and another Init must not add its entries a second time.
  table.Init();
  EXPECT_EQ(table.Options().size(), 27u);
}

TEST(LineWeightTable, WeightsAreThoseOfDxf) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is missing";
  const std::string out = kvtest::CommandOutput(
      "/usr/bin/python3 -c 'from ezdxf.lldxf import const as c; "
      "print(*sorted(c.VALID_DXF_LINEWEIGHTS)); "
      "print(c.LINEWEIGHT_BYLAYER, c.LINEWEIGHT_BYBLOCK, c.LINEWEIGHT_DEFAULT)'");
  const std::vector<int> numbers = Numbers(out);
  // The first printed line holds the 24 weights, the second the values for layer, block and
  // default, which therefore sit at 24, 25 and 26.
  ASSERT_EQ(numbers.size(), 27u) << out;
  CKvLineWeightString table;
  table.Init();
  std::vector<int> weights;
  for (const auto& [value, text] : table.textByValue)
    if (value >= 0) weights.push_back(value);
  // Only the non-negative keys were collected, and they must come out in the ascending order that
  // sorted() gave the others.
  EXPECT_EQ(weights, std::vector<int>(numbers.begin(), numbers.begin() + 24));
  CString text;
  EXPECT_TRUE(table.TextOf(numbers[24], text) && text == CString(L"随层"));
  EXPECT_TRUE(table.TextOf(numbers[25], text) && text == CString(L"随块"));
  EXPECT_TRUE(table.TextOf(numbers[26], text) && text == CString(L"缺省"));
}

// The points are numbered from 1, row by row from the top: 1 is top left, 5 middle centre, 9
// bottom right. Place value - 1 in the options therefore holds the text of that value.
TEST(AttachmentTable, NinePointsInRowOrder) {
  CMTextAttachmentPoint table;
  const wchar_t* texts[] = {L"左上", L"中上", L"右上", L"左中", L"中中",
                            L"右中", L"左下", L"中下", L"右下"};
  for (int value = 1; value <= 9; ++value) {
    CString text;
    ASSERT_TRUE(table.TextOf(value, text));
    EXPECT_EQ(text, CString(texts[value - 1]));
    int back = 0;
    ASSERT_TRUE(table.ValueOf(texts[value - 1], back));
    EXPECT_EQ(back, value);
    EXPECT_EQ(table.Options()[static_cast<size_t>(value - 1)], CString(texts[value - 1]));
  }
  CString text;
  int value = 0;
  EXPECT_FALSE(table.TextOf(0, text));
  EXPECT_FALSE(table.TextOf(10, text));
  // This is only a part of several texts in the table; a lookup needs the whole text.
  EXPECT_FALSE(table.ValueOf(L"上", value));
  // Returns instead of skipping, so the checks already made still count as a passed test.
  if (!kvtest::HaveEzdxf()) return;
  const std::string out = kvtest::CommandOutput(
      "/usr/bin/python3 -c 'from ezdxf.lldxf import const as c; "
      "print(c.MTEXT_TOP_LEFT, c.MTEXT_TOP_CENTER, c.MTEXT_TOP_RIGHT, c.MTEXT_MIDDLE_LEFT, "
      "c.MTEXT_MIDDLE_CENTER, c.MTEXT_MIDDLE_RIGHT, c.MTEXT_BOTTOM_LEFT, c.MTEXT_BOTTOM_CENTER, "
      "c.MTEXT_BOTTOM_RIGHT)'");
  EXPECT_EQ(Numbers(out), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << out;
}

// The unit of the language replaces the millimetre text in the texts, the keys and the list
// alike, so that a chosen option turns back into its weight.
TEST(LineWeightTable, UnitTextOfTheLanguage) {
  kvtest::TempFolder folder("kvpropeditunit");
  const std::string file =
      folder.Write("lang.json", "{\"en\": {\"ID_MM\": \"mm\", \"ID_ARX_kBylayer\": \"ByLayer\"}}");
  ASSERT_TRUE(KvDrawLanguage::Instance()->Load(file.c_str(), "en"));
  CKvLineWeightString table;
  // The texts are made here, while English is loaded; going back to Chinese on the next line must
  // not change them.
  table.Init();
  KvDrawLanguage::Instance()->Load("", "zh");
  CString text;
  ASSERT_TRUE(table.TextOf(211, text));
  EXPECT_EQ(text, CString(L"2.11mm"));
  int value = 0;
  ASSERT_TRUE(table.ValueOf(L"2.11mm", value));
  EXPECT_EQ(value, 211);
  // The key follows the unit too, so the text with the Chinese unit is no longer found.
  EXPECT_FALSE(table.ValueOf(L"2.11毫米", value));
  EXPECT_EQ(table.Options()[0], CString(L"ByLayer"));
  EXPECT_EQ(table.Options()[26], CString(L"2.11mm"));
  ASSERT_TRUE(table.ValueOf(L"ByLayer", value));
  EXPECT_EQ(value, -1);
}
