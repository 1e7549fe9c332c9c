/*
 * Checks how texts are sorted into number classes and which of them count as numbers. One table
 * compares whole bit words, while the second test asks yes or no and differs by build family in
 * the white space it accepts.
 */
#include "base/core/KvNumberText.h"

#include <gtest/gtest.h>

#include "base/core/KvNumeric.h"

namespace {

struct Case {
  const TCHAR* text;
  int word;
};

// In this table bit 1 is missing only for the empty text, bit 2 marks texts that are a complete
// number, and bit 8 is missing wherever a minus occurs.
TEST(KvNumberText, ClassificationWords) {
  const Case cases[] = {
      {_T("12"), 1 | 2 | 4 | 8},
      {_T("-1.5"), 1 | 2 | 4 | 16},
      {_T("0"), 1 | 2 | 8},
      {_T("0.0"), 1 | 2 | 8 | 16},
      {_T("1-2"), 1 | 4 | 16},
      {_T("-7"), 1 | 2 | 4},
      {_T(" 12 "), 1 | 2 | 4 | 8},
      {_T("1.2.3"), 1 | 4 | 8 | 16},
      {_T("12abc"), 1 | 4 | 8},
      // A number needs a digit: these are no numbers.
      {_T(""), 8},
      {_T("   "), 1 | 8},
      {_T("."), 1 | 8 | 16},
      {_T("-"), 1 | 4},
      {_T("-."), 1 | 4 | 16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KvT::ClassifyNumberText(c.text), c.word) << CString(c.text);
  }
}

TEST(KvNumberText, IsNumerical) {
  EXPECT_TRUE(KvT::IsNumerical(_T("12")));
  EXPECT_TRUE(KvT::IsNumerical(_T("-0.5")));
  EXPECT_TRUE(KvT::IsNumerical(_T(".5")));
  EXPECT_FALSE(KvT::IsNumerical(_T("")));
  EXPECT_FALSE(KvT::IsNumerical(_T("-")));
  EXPECT_FALSE(KvT::IsNumerical(_T(".")));
  EXPECT_FALSE(KvT::IsNumerical(_T("  ")));
  // Exponent notation is not accepted.
  EXPECT_FALSE(KvT::IsNumerical(_T("1e5")));
  EXPECT_FALSE(KvT::IsNumerical(nullptr));
#ifdef KV_SERVER_FAMILY
  EXPECT_TRUE(KvT::IsNumerical(" 12 "));
  EXPECT_FALSE(KvT::IsNumerical("12\t"));
#else
  EXPECT_TRUE(KvT::IsNumerical(L"\t12\r\n"));
  EXPECT_FALSE(KvT::IsNumerical(L"\x4E00"));  // a Chinese character is no digit
#endif
}

}  // namespace
