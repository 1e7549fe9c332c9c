// The regular-expression class: its grammar on a table of patterns and texts, parse errors,
// and texts long enough to have overflowed a backtracking matcher's stack.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/AtlRegExp.h"

namespace {

// Each row must parse, so a false in the last column means that the text holds no match, not that
// the pattern was refused.
TEST(AtlRegExp, GrammarOnPatternsAndTexts) {
  struct Row {
    const wchar_t* pattern;
    const wchar_t* text;
    bool match;
  };
  const Row rows[] = {
      {L"B", L"ABC", true},  // a search, not a whole-text match
      {L"B", L"abc", false},
      {L"^B", L"ABC", false},
      {L"^A", L"ABC", true},
      {L"C$", L"ABC", true},
      {L"B$", L"ABC", false},
      {L"^$", L"", true},
      {L"(.*)", L"", true},
      {L"a.c", L"xxabcxx", true},
      {L"a.c", L"ac", false},
      {L"colou?r", L"color", true},
      {L"ab*c", L"ac", true},
      {L"ab+c", L"ac", false},
      {L"ab+?c", L"abbc", true},
      {L"^{ab}+$", L"ababab", true},
      {L"^(ab)+$", L"ababa", false},
      {L"^cat|dog$", L"hotdog", false},  // a leading "^" anchors the whole pattern
      {L"^cat|dog$", L"dog", true},
      {L"^(cat|dog)$", L"hotdog", false},
      {L"[a-c]x", L"zzbx", true},
      {L"[^a-c]x", L"bx", false},
      {L"[^a-c]x", L"dx", true},
      {L"[\\]]", L"]", true},
      {L"\\d\\d", L"a12", true},
      {L"^\\z$", L"2024", true},
      {L"^\\z$", L"20a4", false},
      {L"^\\w\\b\\w$", L"ab\tcd", true},
      {L"^\\h+$", L"0fA9", true},
      {L"^\\h+$", L"0fG9", false},
      {L"^\\a\\c$", L"9x", true},
      {L"^\\q$", L"\"quoted\"", true},
      {L"^\\q$", L"'single'", true},
      {L"a\\n", L"a\r\n", true},
      {L"\\.", L"abc", false},
      {L"\\.", L"a.c", true},
      {L"^!(ab).*", L"abc", false},
      {L"^!(ab).*", L"acb", true},
      {L"x!y", L"xz", true},
      {L"x!y", L"xy", false},
      {L"(a*)*b", L"aaaab", true},
      {L"中.文", L"中间文字", true},
  };
  // A new object for each row keeps one pattern's state out of the next. The assert ends the test
  // at a parse error, because the result of Match would then say nothing about the grammar.
  for (const Row& row : rows) {
    CAtlRegExp<wchar_t> rx;
    ASSERT_EQ(rx.Parse(row.pattern), REPARSE_ERROR_OK) << row.pattern;
    EXPECT_EQ(rx.Match(row.text), row.match) << row.pattern << " on " << row.text;
  }
}

TEST(AtlRegExp, CaseAndNarrowTexts) {
  // One object parses twice, so the second Parse must replace both the pattern and the case
  // setting. With false, "b[A-C]" finds "Bc" in "xBc"; parsed again with the default, it does not.
  CAtlRegExp<char> rx;
  ASSERT_EQ(rx.Parse("b[A-C]", false), REPARSE_ERROR_OK);
  EXPECT_TRUE(rx.Match("xBc"));
  ASSERT_EQ(rx.Parse("b[A-C]"), REPARSE_ERROR_OK);
  EXPECT_FALSE(rx.Match("xBc"));
  EXPECT_TRUE(rx.Match("xbC"));
}

TEST(AtlRegExp, RefusesPatternsThatDoNotParse) {
  // Groups or classes left open, closing brackets with no opening one, a repeat with nothing
  // before it (in "a|+" the plus starts the second branch), a reversed range, an empty class, and
  // an escape or negation with nothing after it.
  const wchar_t* bad[] = {L"(ab", L"{ab",   L"ab)", L"ab}", L"[ab", L"*a",
                          L"a|+", L"[z-a]", L"[]",  L"a\\", L"!"};
  for (const wchar_t* pattern : bad) {
    CAtlRegExp<wchar_t> rx;
    EXPECT_NE(rx.Parse(pattern), REPARSE_ERROR_OK) << pattern;
    // After a failed parse Match can still be called and finds nothing.
    EXPECT_FALSE(rx.Match(L"anything")) << pattern;
  }
  CAtlRegExp<wchar_t> deep;
  // The brackets balance, yet a thousand nested groups must come back as an error code instead of
  // using up the stack.
  EXPECT_NE(deep.Parse((std::wstring(1000, L'(') + std::wstring(1000, L')')).c_str()),
            REPARSE_ERROR_OK);
  EXPECT_NE(deep.Parse(nullptr), REPARSE_ERROR_OK);
}

TEST(AtlRegExp, LongTextsMatchWithoutDeepRecursion) {
  const std::wstring text(300000, L'a');
  CAtlRegExp<wchar_t> rx;
  // The text has no "b", so a matcher that tries every split of the run into "a" and "aa" never
  // finishes: five letters already split in 8 ways.
  ASSERT_EQ(rx.Parse(L"^(a|aa)*b"), REPARSE_ERROR_OK);
  EXPECT_FALSE(rx.Match(text.c_str()));
  // The group first takes the whole text and must give back one character for the final "a".
  ASSERT_EQ(rx.Parse(L"(.*)a$"), REPARSE_ERROR_OK);
  EXPECT_TRUE(rx.Match(text.c_str()));
}

}  // namespace
