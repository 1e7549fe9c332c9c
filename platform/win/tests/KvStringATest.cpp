/*
 * Pins down the edge cases of KvStringA, a byte string with Windows-style members: clamped
 * substrings, null text, formatting, trimming, case, ordering, searching and replacing. The
 * expectations treat text as plain bytes, so characters above ASCII pass through the case
 * operations unchanged.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/win/KvStringA.h"

TEST(KvStringA, LeftRightAndMidClampToTheText) {
  const KvStringA abc("abc");
  EXPECT_EQ(abc.Left(2), "ab");
  // A negative count means the whole text for Left, but nothing for Right and Mid.
  EXPECT_EQ(abc.Left(-1), "abc");
  EXPECT_EQ(abc.Left(5), "abc");
  EXPECT_EQ(abc.Right(2), "bc");
  EXPECT_EQ(abc.Right(-3), "");
  EXPECT_EQ(abc.Right(9), "abc");
  EXPECT_EQ(abc.Mid(1), "bc");
  EXPECT_EQ(abc.Mid(1, 1), "b");
  EXPECT_EQ(abc.Mid(1, 10), "bc");
  EXPECT_EQ(abc.Mid(3), "");
  EXPECT_EQ(abc.Mid(7, 2), "");
  // A negative start moves to 0 and the count stays 2, which gives "ab" and not an empty string.
  EXPECT_EQ(abc.Mid(-2, 2), "ab");
  EXPECT_EQ(abc.Mid(0, -1), "");
}

TEST(KvStringA, NullTextIsEmpty) {
  const char* none = nullptr;
  EXPECT_TRUE(KvStringA(none).empty());
  KvStringA s("x");
  s = none;
  EXPECT_TRUE(s.empty());
}

TEST(KvStringA, FormatReplacesTheContentAndFollowsTheWindowsRules) {
  KvStringA s("old");
  s.Format("%d-%s", 7, "a");
  EXPECT_EQ(s, "7-a");
  // A null format empties the string; the earlier "7-a" must not survive.
  s.Format(nullptr);
  EXPECT_EQ(s, "");
  // %ld takes a 32-bit value, as long is on Windows, even where the platform's own long has 64
  // bits.
  s.Format("%I64d|%ld|%S", int64_t(-5000000000), int32_t(-3), L"w");
  EXPECT_EQ(s, "-5000000000|-3|w");
  s.Format("%s", "");
  EXPECT_EQ(s, "");
}

TEST(KvStringA, TrimLeftRemovesSpacesOnly) {
  EXPECT_EQ(KvStringA("   x").TrimLeft(), "x");
  EXPECT_EQ(KvStringA("\tx").TrimLeft(), "\tx");
  EXPECT_EQ(KvStringA("   ").TrimLeft(), "");
}

TEST(KvStringA, CaseOperationsWorkByteByByte) {
  EXPECT_EQ(KvStringA("aBc1\xC4\xE3").MakeUpper(), "ABC1\xC4\xE3");
  EXPECT_EQ(KvStringA("AbC1\xC4\xE3").MakeLower(), "abc1\xC4\xE3");
  EXPECT_EQ(KvStringA("Plan.DWG").CompareNoCase("plan.dwg"), 0);
  EXPECT_LT(KvStringA("abc").CompareNoCase("ABD"), 0);
  EXPECT_GT(KvStringA("abcd").CompareNoCase("ABC"), 0);
  EXPECT_LT(KvStringA("").CompareNoCase("a"), 0);
}

TEST(KvStringA, ComparesAndOrdersAsBytes) {
  EXPECT_TRUE(KvStringA("a") == "a");
  EXPECT_TRUE(KvStringA("a") != KvStringA("b"));
  // 'B' is 0x42 and 'a' is 0x61, so upper case sorts first.
  EXPECT_TRUE(KvStringA("B") < KvStringA("a"));
  std::map<KvStringA, int> byName{{"b", 2}, {"a", 1}};
  EXPECT_EQ(byName.begin()->second, 1);
}

TEST(KvStringA, FindGivesSignedPositions) {
  const KvStringA s("abcbc");
  EXPECT_EQ(s.Find("bc"), 1);
  EXPECT_EQ(s.Find("xy"), -1);
  EXPECT_EQ(s.Find(""), 0);
}

TEST(KvStringA, ReplaceGoesOnAfterTheInsertedText) {
  // Inserted text is not searched again. In "abb" the first "ab" becomes "a", and that "a"
  // followed by the remaining "b" is left as "ab". In "aaaa" two separate matches give "aa", not
  // "a".
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* want;
  } cases[] = {
      {"a\\\\\"b", "\\\"", "\"", "a\\\"b"},  // backslash, backslash, quote: unescaped once
      {"\\\"x\\\"", "\\\"", "\"", "\"x\""},
      {"abb", "ab", "a", "ab"},
      {"aaaa", "aa", "a", "aa"},
      {"aXa", "a", "aa", "aaXaa"},  // the replacement holds the searched text: no endless loop
      {"abc", "", "x", "abc"},      // an empty search changes nothing
      {"abc", "z", "y", "abc"},
      {"abab", "ab", "", ""},
  };
  for (const Case& c : cases) {
    KvStringA s(c.text);
    s.Replace(c.from, c.to);
    EXPECT_EQ(s, c.want) << c.text << " " << c.from << " " << c.to;
  }
}
