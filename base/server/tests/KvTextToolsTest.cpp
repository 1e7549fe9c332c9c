/*
 * Checks text splitting, conversion of wide and code page text to UTF-8, identifier generation,
 * and comparisons within a tolerance. The tests are independent of each other, but the splitting
 * test reuses one token vector on purpose, to show which calls replace its content and which leave
 * it alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/testing/CodePageScope.h"
#include "platform/win/CodePage.h"
#include "base/server/KvCompare.h"
#include "base/server/KvTextTools.h"

TEST(ServerTextTools, AnalyzeStringSplitsAtEveryDelimiter) {
  std::vector<KvStringA> tokens{"old"};
  EXPECT_TRUE(KvT::AnalyzeString(",,a,,b,", ",", tokens));
  EXPECT_EQ(tokens, (std::vector<KvStringA>{"a", "b"}));
  EXPECT_TRUE(KvT::AnalyzeString("a;b c", "; ", tokens));
  EXPECT_EQ(tokens, (std::vector<KvStringA>{"a", "b", "c"}));
  // Text made only of delimiters fails but still clears the vector, whereas empty text or an empty
  // delimiter set, tried next, fails and leaves it untouched.
  EXPECT_FALSE(KvT::AnalyzeString(",,,", ",", tokens));
  EXPECT_TRUE(tokens.empty());
  tokens = {"kept"};
  EXPECT_FALSE(KvT::AnalyzeString("a,b", "", tokens));
  EXPECT_FALSE(KvT::AnalyzeString("", ",", tokens));
  EXPECT_EQ(tokens, (std::vector<KvStringA>{"kept"}));
  // A zero byte ends the text.
  EXPECT_TRUE(KvT::AnalyzeString(KvStringA(std::string("a,b\0,c", 6)), ",", tokens));
  EXPECT_EQ(tokens, (std::vector<KvStringA>{"a", "b"}));
}

TEST(ServerTextTools, WideTextToUtf8KeepsEveryCharacter) {
  EXPECT_EQ(KvT::WideByte2UTF8(std::wstring()), "");
  EXPECT_EQ(KvT::WideByte2UTF8(std::wstring(L"\u4E2D")), "\xE4\xB8\xAD");
  std::wstring wide;
  // Takes each code point below 0x1000, then every 13th, skipping surrogates. The upper bound
  // needs a wchar_t wider than 16 bits.
  for (wchar_t c = 1; c < 0x110000; c += (c < 0x1000 ? 1 : 13)) {
    if (c < 0xD800 || c > 0xDFFF) wide += c;
  }
  const std::string utf8 = KvT::WideByte2UTF8(wide);
  EXPECT_EQ(WinMultiByteToWide(utf8, CP_UTF8), wide);
  // The narrow overload reads its bytes in the active code page, where D6 D0 is the U+4E2D tested
  // above.
  kvtest::CodePageScope acp(936);
  EXPECT_EQ(KvT::WideByte2UTF8(std::string("\xD6\xD0")), "\xE4\xB8\xAD");
}

TEST(ServerTextTools, CreateGuidIsUniqueWhateverTheCRandomGenerator) {
  // Digits, a point and six decimals.
  auto wellFormed = [](const KvStringA& text) {
    const size_t point = text.find('.');
    return point != KvStringA::npos && point > 0 && text.size() - point == 7 &&
           text.find_first_not_of("0123456789.") == KvStringA::npos &&
           text.find('.', point + 1) == KvStringA::npos;
  };
  std::set<KvStringA> seen;
  for (int i = 0; i < 2000; ++i) {
    // Reseeding on each pass makes rand() repeat itself, so identifiers built on it would collide
    // in the set.
    std::srand(1);  // the run time's generator does not take part
    const KvStringA guid = KvT::CreateGUID();
    EXPECT_TRUE(wellFormed(guid)) << guid;
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 2000u);
}

TEST(ServerTextTools, ComparisonsForIntAndFloat) {
  EXPECT_TRUE(KvT::IsZero(0));
  EXPECT_FALSE(KvT::IsZero(-1));
  EXPECT_TRUE(KvT::IsEqual(1.0f, 1.000001f, 1e-5f));
  EXPECT_FALSE(KvT::IsEqual(1.0f, 1.1f, 1e-5f));
  EXPECT_TRUE(KvT::IsZero(-1e-6f, 1e-5f));
  EXPECT_FALSE(KvT::IsZero(2e-5f, 1e-5f));
  EXPECT_TRUE(KvT::IsEqual(1.0, 1.0 + 1e-11, KvBase::kDblEpsilon));
  // Compared as double: a constant rounded to float would not equal 1e-5.
  EXPECT_EQ(KvBase::kFloatEpsilon, 1e-5);
}
