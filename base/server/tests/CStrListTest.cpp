#include <gtest/gtest.h>

#include "base/core/CStrList.h"

TEST(ServerTextList, ReadsTheItemKinds) {
  CStrList list("(12, \"two words\", Nil, (3 4))");
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetIntAt(0), 12);
  EXPECT_EQ(list.GetStrAt(1), "two words");
  EXPECT_EQ(list.GetStrAt(2), "Nil");
  EXPECT_EQ(list.GetStrAt(3), "(3 4)");
  EXPECT_EQ(CStrList::GetCount(list.GetStrAt(3)), 2);
  EXPECT_EQ(CStrList::GetAt("((1,2),3)", 0, 0), "(1,2)");
  EXPECT_EQ(CStrList::GetAt("+.5", 0, 0), "0.5");
  EXPECT_EQ(CStrList::GetAt("-.5", 0, 0), "-0.5");
  EXPECT_EQ(CStrList::GetCount("12abc"), 1);
  EXPECT_EQ(CStrList::GetCount("abc"), 0);
  EXPECT_EQ(CStrList::GetCount("nil NIL Nol"), 2);
  EXPECT_EQ(list.Data(), "(12, \"two words\", Nil, (3 4))");
}

TEST(ServerTextList, OnlyTheSpaceIsABlank) {
  struct Case {
    const char* text;
    int count;
    int second;
  } cases[] = {
      {"1, 2", 2, 2},          {"1 2", 2, 2},   {"1,\t2", 1, -999999999},
      {"1\t2", 1, -999999999}, {"1,2,3", 3, 2},
  };
  for (const Case& c : cases) {
    CStrList list(c.text);
    EXPECT_EQ(list.GetCount(), c.count) << c.text;
    EXPECT_EQ(list.GetIntAt(1), c.second) << c.text;
  }
  // A number with a tab after it is no number text.
  EXPECT_EQ(CStrList("\"12\t\"").GetIntAt(0), -999999999);
}

TEST(ServerTextList, EscapedQuotesAreUnescapedOnce) {
  // A string holding backslash, backslash, quote: the quote is escaped (a string cannot end
  // in a backslash), and unescaping once leaves backslash, quote.
  CStrList list("\"a\\\\\"b\" 2");
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetStrAt(0), "a\\\"b");
  EXPECT_EQ(CStrList("\"a\\\"b\"").GetStrAt(0), "a\"b");
  // Three backslashes and a quote inside a sub-list's string: one pair is undone.
  EXPECT_EQ(CStrList("(\"x\\\\\\\"y\")").GetStrAt(0), "x\\\\\"y");
  EXPECT_EQ(CStrList::GetAt("((\"p\\\"q\") 1)", 0, 0), "(\"p\"q\")");
}

TEST(ServerTextList, FailureValuesAndEmptyTexts) {
  CStrList empty;
  EXPECT_EQ(empty.GetCount(), 0);
  EXPECT_EQ(empty.GetStrAt(0), "");
  EXPECT_EQ(empty.GetIntAt(0), -999999999);
  EXPECT_EQ(empty.GetDoubleAt(0), -999999999.0);
  CStrList list("1.5, -1.5, \"abc\"");
  EXPECT_EQ(list.GetIntAt(0), 1);
  EXPECT_EQ(list.GetIntAt(1), -1);
  EXPECT_EQ(list.GetDoubleAt(1), -1.5);
  EXPECT_EQ(list.GetIntAt(2), -999999999);
  EXPECT_EQ(list.GetDoubleAt(7), -999999999.0);
  EXPECT_EQ(list.GetStrAt(-1), "");
}

TEST(ServerTextList, BytesComeBackUnchanged) {
  CStrList list("\"\xE4\xB8\xAD\xE6\x96\x87\", \"\xC4\xE3\"");
  EXPECT_EQ(list.GetStrAt(0), "\xE4\xB8\xAD\xE6\x96\x87");
  EXPECT_EQ(list.GetStrAt(1), "\xC4\xE3");
  CStrList copy = list;
  list.Init("3");
  EXPECT_EQ(copy.GetCount(), 2);
  EXPECT_EQ(list.GetIntAt(0), 3);
}
