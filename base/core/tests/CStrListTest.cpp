#include "base/core/CStrList.h"

#include <gtest/gtest.h>

#include "platform/win/CodePage.h"

namespace {

TEST(CStrList, MixedItems) {
  CStrList list(_T("(12, \"two words\", Nil, (3 4))"));
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetIntAt(0), 12);
  EXPECT_EQ(list.GetStrAt(1), CString(_T("two words")));
  EXPECT_EQ(list.GetStrAt(2), CString(_T("Nil")));
  EXPECT_EQ(list.GetStrAt(3), CString(_T("(3 4)")));
  EXPECT_EQ(CStrList(list.GetStrAt(3)).GetCount(), 2);
  EXPECT_EQ(list.GetIntAt(1), -999999999);
  EXPECT_EQ(list.GetDoubleAt(1), -999999999.0);
}

struct CountCase {
  const TCHAR* text;
  int count;
};

TEST(CStrList, Counts) {
  const CountCase cases[] = {
      {_T("1 2 3"), 3},
      {_T("1,2,3"), 3},
      {_T("(1,2,3)"), 3},
      {_T("  1 ,  2,3"), 3},
      {_T("12abc"), 1},
      {_T("abc"), 0},
      {_T("nil NIL Nil"), 3},
      {_T("Nol"), 0},
      {_T(""), 0},
      {_T("((1,2),3)"), 2},
      {_T("\"a(b\" 1"), 2},
      {_T("\"open"), 0},
      {_T("(1 (2 \"x)\") 3)"), 3},
      {_T("1,,2"), 1},
  };
  for (const CountCase& c : cases)
    EXPECT_EQ(CStrList(c.text).GetCount(), c.count) << CString(c.text);
}

TEST(CStrList, NumberNormalisation) {
  CStrList list(_T("+.5 -.5 -5 +7"));
  EXPECT_EQ(list.GetStrAt(0), CString(_T("0.5")));
  EXPECT_EQ(list.GetStrAt(1), CString(_T("-0.5")));
  EXPECT_EQ(list.GetStrAt(2), CString(_T("-5")));
  EXPECT_EQ(list.GetStrAt(3), CString(_T("7")));
  EXPECT_DOUBLE_EQ(list.GetDoubleAt(1), -0.5);
  CStrList reals(_T("1.5 -1.5"));
  EXPECT_EQ(reals.GetIntAt(0), 1);
  EXPECT_EQ(reals.GetIntAt(1), -1);
}

TEST(CStrList, EscapedQuotes) {
  // The escape is undone first, then every quote at the ends goes.
  CStrList list(_T("\"say \\\"hi\\\"\" \"end\\\"\""));
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetStrAt(0), CString(_T("say \"hi")));
  EXPECT_EQ(list.GetStrAt(1), CString(_T("end")));
  EXPECT_EQ(CStrList::GetAt(_T("(\"a\\\"b\" 1)"), 0, 0, 0), CString(_T("\"a\"b\"")));
}

TEST(CStrList, EmptyAndMissingItems) {
  CStrList empty;
  EXPECT_EQ(empty.GetCount(), 0);
  EXPECT_TRUE(empty.GetStrAt(0).IsEmpty());
  EXPECT_EQ(empty.GetIntAt(0), -999999999);
  EXPECT_EQ(empty.GetDoubleAt(0), -999999999.0);

  CStrList words(_T("abc"));
  EXPECT_TRUE(words.GetStrAt(0).IsEmpty());
  EXPECT_EQ(words.GetIntAt(0), -999999999);
  CStrList two(_T("1 2"));
  EXPECT_TRUE(two.GetStrAt(5).IsEmpty());
  EXPECT_TRUE(two.GetStrAt(-1).IsEmpty());
  EXPECT_EQ(two.GetIntAt(5), -999999999);
  EXPECT_EQ(two.Data(), CString(_T("1 2")));
}

TEST(CStrList, ChineseTextInTheApplicationCodePage) {
  // The trail byte of 乗 (0x81 0x5C in code page 936) is a backslash: it must not escape the
  // closing quote.
  CStrList list(L"(\"\x4E57\" \"\x4E2D\x6587\" 3)");
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetStrAt(0), CString(L"\x4E57"));
  EXPECT_EQ(list.GetStrAt(1), CString(L"\x4E2D\x6587"));
  EXPECT_EQ(list.GetIntAt(2), 3);
  // Blanks of every kind separate items.
  EXPECT_EQ(CStrList(L"1\t2\r\n3").GetCount(), 3);
}

// Reading the first items in one pass, from the text or from its bytes, gives what reading each
// on its own gives.
TEST(CStrList, AllItemsInOnePassAgreeWithEachItem) {
  const wchar_t* texts[] = {
      L"(12, \"two words\", Nil, (3 4), +.5)",
      L"\"a\", word, \"b\"",
      L"\"say \\\"hi\\\"\" \"end\\\"\" \"a\\\\\" b\"",
      L"(\"\x4E57\", \"\x4E2D\x6587\", 3)",
      L"  (\"a\" (1 (2 \")\")) 3, \"\"\"q\"\"\")",
      L"+ - .5 -.5 +7 1.2.3",
      L"NIL, nil, Nix, 4",
      L"\"a\",,1, ,\"b\"",
      L", x",
      L"\"unterminated",
      L"(1 (2",
      L"(",
      L"",
  };
  for (const wchar_t* text : texts) {
    CStrList list{CString(text)};
    list.SetCodePage(936);
    const std::vector<CString> items = list.GetStrs(7);
    const std::vector<CString> fromBytes = CStrList::GetStrs(WinWideToMultiByte(text, 936), 7, 936);
    ASSERT_EQ(items.size(), 7u);
    ASSERT_EQ(fromBytes.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
      EXPECT_EQ(items[i], list.GetStrAt(static_cast<int>(i))) << i;
      EXPECT_EQ(fromBytes[i], list.GetStrAt(static_cast<int>(i))) << i;
    }
  }
}

// A double-byte character whose second byte is a backslash neither escapes the quote after it
// nor hides it; an escaped quote right after such a character stays in the item.
TEST(CStrList, ATrailByteBackslashBeforeAQuoteEndsTheItem) {
  // 0x81 0x5C is one character of code page 936.
  const std::wstring character = WinMultiByteToWide(std::string("\x81\x5C"), 936);
  ASSERT_EQ(character.size(), 1u);
  const std::vector<CString> items =
      CStrList::GetStrs(std::string("\"\x81\x5C\", \"a\x81\x5C\\\"b\", \"c\""), 3, 936);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0], CString(character.c_str()));
  EXPECT_EQ(items[1], CString((L"a" + character + L"\"b").c_str()));
  EXPECT_EQ(items[2], CString(L"c"));
}

}  // namespace
