/*
 * Checks the string class and its arrays for narrow and wide text. The typed tests run each body
 * twice, once per character type, and build their texts from ASCII literals through one helper, so
 * a single table serves both. The plain tests cover what depends on a particular type: conversion
 * between the two, double-byte characters, the wide space, format arguments and the arrays. Where
 * a result depends on the ANSI code page, the test first sets that page with a scope object that
 * lasts until the test ends.
 */
#include "platform/win/CString.h"
#include "platform/testing/CodePageScope.h"

#include <gtest/gtest.h>

#include <map>
#include <unordered_set>

namespace {

template <class T>
class CStringBoth : public ::testing::Test {};
using CharTypes = ::testing::Types<char, wchar_t>;
TYPED_TEST_SUITE(CStringBoth, CharTypes);

// Literal of either character type from an ASCII literal.
template <class CharT>
CStringT<CharT> S(const char* ascii) {
  std::basic_string<CharT> s;
  // Widening byte by byte is right for ASCII only; a byte from 0x80 up would need a code page to
  // become the right wide character.
  for (const char* p = ascii; *p; ++p) s.push_back(static_cast<CharT>(*p));
  return CStringT<CharT>(s.c_str(), static_cast<int>(s.size()));
}

TYPED_TEST(CStringBoth, ConstructionAndBasics) {
  using Str = CStringT<TypeParam>;
  Str empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.GetLength(), 0);
  // Even an empty string has a terminator that can be read through its pointer.
  EXPECT_EQ(empty.GetString()[0], 0);
  Str nullText(static_cast<const TypeParam*>(nullptr));
  EXPECT_TRUE(nullText.IsEmpty());
  Str rep(static_cast<TypeParam>('x'), 3);
  EXPECT_EQ(rep, S<TypeParam>("xxx"));
  // The source string dies at the end of this statement, so the constructor has to copy the three
  // characters for the next check to hold.
  Str part(S<TypeParam>("abcdef").GetString(), 3);
  EXPECT_EQ(part, S<TypeParam>("abc"));
  // A negative length counts as zero.
  Str negative(S<TypeParam>("abc").GetString(), -2);
  EXPECT_TRUE(negative.IsEmpty());
  Str s = S<TypeParam>("hello");
  EXPECT_EQ(s.GetAt(1), 'e');
  EXPECT_EQ(s[4], 'o');
  EXPECT_EQ(s.GetAt(5), 0);  // out of range reads 0
  EXPECT_EQ(s.GetAt(-1), 0);
  s.SetAt(0, 'j');
  s.SetAt(99, 'z');  // ignored
  EXPECT_EQ(s, S<TypeParam>("jello"));
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, ConvertsBetweenCharacterTypesThroughTheAnsiCodePage) {
  kvtest::CodePageScope acp(936);
  // The literal is split because a hex escape takes every hex digit after it: "\x597Dab" would be
  // read as one number.
  CStringW w(
      L"\x4F60\x597D"
      L"ab");
  // Each of the two Chinese characters becomes two bytes in code page 936 and the letters stay
  // single, so four wide characters make six bytes.
  CStringA a(w);
  EXPECT_EQ(a, CStringA("\xC4\xE3\xBA\xC3"
                        "ab"));
  CStringW back(a);
  EXPECT_EQ(back, w);
  CStringW fromNarrow("\xC4\xE3");
  EXPECT_EQ(fromNarrow, CStringW(L"\x4F60"));
  CStringW sum = w + "x";
  EXPECT_EQ(sum, CStringW(L"\x4F60\x597D"
                          L"abx"));
  CStringA narrowSum;
  // Wide text added to a narrow string is converted first, whether it comes as a pointer or as a
  // single character.
  narrowSum += L"\x4F60";
  narrowSum += L'b';
  EXPECT_EQ(narrowSum, CStringA("\xC4\xE3"
                                "b"));
}

TYPED_TEST(CStringBoth, ConcatenationAndComparison) {
  using Str = CStringT<TypeParam>;
  Str a = S<TypeParam>("ab");
  Str b = S<TypeParam>("cd");
  EXPECT_EQ(a + b, S<TypeParam>("abcd"));
  EXPECT_EQ(a + b.GetString(), S<TypeParam>("abcd"));
  EXPECT_EQ(a.GetString() + b, S<TypeParam>("abcd"));
  EXPECT_EQ(a + static_cast<TypeParam>('!'), S<TypeParam>("ab!"));
  a += b;
  a += static_cast<TypeParam>('e');
  EXPECT_EQ(a, S<TypeParam>("abcde"));
  EXPECT_TRUE(a != b);
  // The first character decides, not the length: "cd" is greater than "abcde".
  EXPECT_TRUE(b > a);
  EXPECT_TRUE(a < b.GetString());
  EXPECT_LT(S<TypeParam>("ab").Compare(S<TypeParam>("abc")), 0);
  EXPECT_EQ(S<TypeParam>("ABC").CompareNoCase(S<TypeParam>("abc")), 0);
  EXPECT_GT(S<TypeParam>("b").CompareNoCase(S<TypeParam>("A")), 0);
  // The map needs the ordering and the set below needs a hash that agrees with equality, so that
  // the two "x" are one entry.
  std::map<Str, int> ordered{{S<TypeParam>("b"), 2}, {S<TypeParam>("a"), 1}};
  EXPECT_EQ(ordered.begin()->second, 1);
  std::unordered_set<Str> hashed{S<TypeParam>("x"), S<TypeParam>("x"), S<TypeParam>("y")};
  EXPECT_EQ(hashed.size(), 2u);
}

TYPED_TEST(CStringBoth, SearchAndExtraction) {
  using Str = CStringT<TypeParam>;
  Str s = S<TypeParam>("a/b/c.txt");
  EXPECT_EQ(s.Find('/'), 1);
  EXPECT_EQ(s.Find('/', 2), 3);
  EXPECT_EQ(s.Find('/', 100), -1);
  EXPECT_EQ(s.Find(S<TypeParam>("b/c")), 2);
  EXPECT_EQ(s.Find(S<TypeParam>("")), 0);
  EXPECT_EQ(s.Find(S<TypeParam>("zz")), -1);
  EXPECT_EQ(s.ReverseFind('/'), 3);
  EXPECT_EQ(s.ReverseFind('#'), -1);
  // The result is the first place in the text that holds any character of the set: "c" at 4 comes
  // before "." at 5, whatever their order in the set.
  EXPECT_EQ(s.FindOneOf(S<TypeParam>(".c")), 4);
  EXPECT_EQ(s.Mid(4), S<TypeParam>("c.txt"));
  EXPECT_EQ(s.Mid(4, 1), S<TypeParam>("c"));
  // A negative start is moved to 0 and the count stays 2, which gives "a/".
  EXPECT_EQ(s.Mid(-3, 2), S<TypeParam>("a/"));
  EXPECT_EQ(s.Mid(50, 2), Str());
  EXPECT_EQ(s.Mid(2, 1000), S<TypeParam>("b/c.txt"));
  EXPECT_EQ(s.Left(3), S<TypeParam>("a/b"));
  EXPECT_EQ(s.Left(-1), Str());
  EXPECT_EQ(s.Right(3), S<TypeParam>("txt"));
  EXPECT_EQ(s.Right(99), s);
  EXPECT_EQ(S<TypeParam>("123abc").SpanIncluding(S<TypeParam>("0123456789")), S<TypeParam>("123"));
  EXPECT_EQ(S<TypeParam>("abc;def").SpanExcluding(S<TypeParam>(";,")), S<TypeParam>("abc"));
}

// The count is the value Replace must return, and the result is the text it must leave behind.
struct ReplaceCase {
  const char* text;
  const char* from;
  const char* to;
  int count;
  const char* result;
};

TYPED_TEST(CStringBoth, ReplaceTable) {
  const ReplaceCase cases[] = {
      {"aaa", "a", "aa", 3, "aaaaaa"},  // continues after the inserted text
      {"abcabc", "bc", "", 2, "aa"},
      {"abc", "", "x", 0, "abc"},    // empty search text does nothing
      {"aaaa", "aa", "b", 2, "bb"},  // non-overlapping, left to right
      {"", "a", "b", 0, ""},
      {"xyz", "xyz", "1", 1, "1"},
  };
  for (const auto& c : cases) {
    CStringT<TypeParam> s = S<TypeParam>(c.text);
    EXPECT_EQ(s.Replace(S<TypeParam>(c.from), S<TypeParam>(c.to)), c.count)
        << c.text << " " << c.from;
    EXPECT_EQ(s, S<TypeParam>(c.result)) << c.text << " " << c.from;
  }
  CStringT<TypeParam> s = S<TypeParam>("a.b.c");
  EXPECT_EQ(s.Replace('.', '/'), 2);
  EXPECT_EQ(s, S<TypeParam>("a/b/c"));
  EXPECT_EQ(s.Remove('/'), 2);
  EXPECT_EQ(s, S<TypeParam>("abc"));
  // The replacement text may be this string itself.
  CStringT<TypeParam> self = S<TypeParam>("ab");
  // The pointer leads into the buffer being rewritten, so the old text must stay readable until
  // the result is built: "a" becomes "ab" and the old "b" follows, giving "abb".
  self.Replace(S<TypeParam>("a"), self.GetString());
  EXPECT_EQ(self, S<TypeParam>("abb"));
}

// The last two fields name the side that is trimmed, not the side that is kept: "left" is the text
// after TrimLeft.
struct TrimCase {
  const char* text;
  const char* both;
  const char* left;
  const char* right;
};

TYPED_TEST(CStringBoth, TrimTable) {
  const TrimCase cases[] = {
      {"  a b \t\r\n", "a b", "a b \t\r\n", "  a b"},
      {"   ", "", "", ""},
      {"", "", "", ""},
      {"x", "x", "x", "x"},
  };
  for (const auto& c : cases) {
    CStringT<TypeParam> s = S<TypeParam>(c.text);
    // Each trim works on its own copy, so none of them sees the result of another.
    EXPECT_EQ(CStringT<TypeParam>(s).Trim(), S<TypeParam>(c.both)) << c.text;
    EXPECT_EQ(CStringT<TypeParam>(s).TrimLeft(), S<TypeParam>(c.left)) << c.text;
    EXPECT_EQ(CStringT<TypeParam>(s).TrimRight(), S<TypeParam>(c.right)) << c.text;
  }
  EXPECT_EQ(S<TypeParam>("xxaxx").Trim(static_cast<TypeParam>('x')), S<TypeParam>("a"));
  // The argument is a set of characters, not a sequence: the end of the text has them in another
  // order and is removed as well.
  EXPECT_EQ(S<TypeParam>("\r\n;a;\r\n").Trim(S<TypeParam>("\r\n;")), S<TypeParam>("a"));
  EXPECT_EQ(S<TypeParam>("--a--").TrimRight(S<TypeParam>("-")), S<TypeParam>("--a"));
}

TEST(CString, WideTrimRemovesTheIdeographicSpace) {
  // U+3000 counts as white space in wide text. The first literal is split so that the "a" is not
  // read as a digit of the escape.
  EXPECT_EQ(CStringW(L"\x3000"
                     L"a\x3000")
                .Trim(),
            CStringW(L"a"));
}

struct TokenCase {
  const char* text;
  const char* delims;
  std::vector<std::string> tokens;
};

TYPED_TEST(CStringBoth, TokenizeTable) {
  const TokenCase cases[] = {
      {"a,b,,c", ",", {"a", "b", "c"}},
      {",,a,,", ",", {"a"}},
      {"", ",", {}},
      {",,,", ",", {}},
      {"a b;c", " ;", {"a", "b", "c"}},
      {"rest of text", "", {"rest of text"}},  // no delimiters: one token, then the end
  };
  for (const auto& c : cases) {
    CStringT<TypeParam> s = S<TypeParam>(c.text);
    std::vector<CStringT<TypeParam>> got;
    // The position carries the state from call to call: it starts at 0 and becomes -1 once no
    // token is left. For "a,b,,c" three calls give tokens, with the double comma skipped, and the
    // fourth ends the loop.
    int pos = 0;
    // The bound turns a position that never reaches -1 into a failed check below instead of an
    // endless loop.
    for (int guard = 0; guard < 20; ++guard) {
      CStringT<TypeParam> tok = s.Tokenize(S<TypeParam>(c.delims), pos);
      if (pos == -1) {
        EXPECT_TRUE(tok.IsEmpty());
        break;
      }
      got.push_back(tok);
    }
    EXPECT_EQ(pos, -1) << c.text;
    // Must stop the row here on a mismatch, since the loop below indexes the expected tokens by
    // the number received.
    ASSERT_EQ(got.size(), c.tokens.size()) << c.text;
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_EQ(got[i], S<TypeParam>(c.tokens[i].c_str())) << c.text;
  }
}

TYPED_TEST(CStringBoth, EditingAndBuffers) {
  using Str = CStringT<TypeParam>;
  Str s = S<TypeParam>("Hello World");
  EXPECT_EQ(Str(s).MakeUpper(), S<TypeParam>("HELLO WORLD"));
  EXPECT_EQ(Str(s).MakeLower(), S<TypeParam>("hello world"));
  EXPECT_EQ(Str(s).MakeReverse(), S<TypeParam>("dlroW olleH"));
  Str e = S<TypeParam>("ace");
  // Insert returns the new length. An index past the end appends and a negative one inserts at the
  // start, so "ace" grows to "abce", "abcefg" and "_abcefg".
  EXPECT_EQ(e.Insert(1, 'b'), 4);
  EXPECT_EQ(e.Insert(99, S<TypeParam>("fg")), 6);
  EXPECT_EQ(e.Insert(-5, S<TypeParam>("_")), 7);
  EXPECT_EQ(e, S<TypeParam>("_abcefg"));
  // Delete also returns the new length and removes one character by default. A count that is too
  // large stops at the end; a start past the end or a negative count removes nothing.
  EXPECT_EQ(e.Delete(0), 6);
  EXPECT_EQ(e.Delete(3, 100), 3);
  EXPECT_EQ(e.Delete(10, 1), 3);
  EXPECT_EQ(e.Delete(1, -1), 3);
  EXPECT_EQ(e, S<TypeParam>("abc"));

  Str b;
  TypeParam* p = b.GetBuffer(10);
  p[0] = 'o';
  p[1] = 'k';
  // ReleaseBuffer without a length finds the end by the terminator, so it has to be written first.
  p[2] = 0;
  b.ReleaseBuffer();
  EXPECT_EQ(b, S<TypeParam>("ok"));
  // The pointer is fetched again because the earlier one is not valid after the release. The "ok"
  // stays in the first two places, and only the new two are written.
  p = b.GetBufferSetLength(4);
  p[2] = '!';
  p[3] = '?';
  // With a length given no terminator is needed, and the fourth character is dropped.
  b.ReleaseBuffer(3);
  EXPECT_EQ(b, S<TypeParam>("ok!"));
  b.GetBuffer(1);  // smaller than the text: the text stays
  b.ReleaseBuffer();
  EXPECT_EQ(b, S<TypeParam>("ok!"));
}

// Narrow text in a double-byte code page: the trail byte of 0x95 0x5C (a character of code page
// 932 whose trail byte is a backslash) must never be taken for a separator.
TEST(CString, NarrowTextRespectsDoubleByteCharacters) {
  kvtest::CodePageScope acp(932);
  const char* text = "dir\\\x95\x5C\\file";  // "dir\<char>\file"
  CStringA s(text);
  EXPECT_EQ(s.Find('\\'), 3);
  // The search starts at the lead byte at 4 and must step over the 0x5C at 5 to reach the real
  // separator at 6.
  EXPECT_EQ(s.Find('\\', 4), 6);
  EXPECT_EQ(s.ReverseFind('\\'), 6);
  CStringA r(s);
  EXPECT_EQ(r.Replace('\\', '/'), 2);
  EXPECT_EQ(r, CStringA("dir/\x95\x5C/file"));
  CStringA t("\x95\x5C");
  // The last byte equals the backslash but belongs to a character, so nothing is trimmed.
  EXPECT_EQ(CStringA(t).TrimRight("\\"), t);
  // Lower-case letters as trail bytes of 932 ('a' = 0x61 follows lead 0x82) are not changed.
  EXPECT_EQ(CStringA("\x82\x61x").MakeUpper(), CStringA("\x82\x61X"));
  // The order of characters is reversed, not that of bytes: the pair 0x82 0x61 moves to the front
  // whole.
  EXPECT_EQ(CStringA("a\x82\x61").MakeReverse(), CStringA("\x82\x61"
                                                          "a"));
  int pos = 0;
  EXPECT_EQ(s.Tokenize("\\", pos), CStringA("dir"));
  EXPECT_EQ(s.Tokenize("\\", pos), CStringA("\x95\x5C"));
  EXPECT_EQ(s.Tokenize("\\", pos), CStringA("file"));
}

TEST(CString, FormatTakesCStringArguments) {
  CStringW name(L"layer");
  CStringA narrow("n");
  CStringW out;
  // "%s" takes text of the format's own character type and "%S" text of the other, so the two
  // change places in the narrow format below.
  out.Format(L"%s/%S/%d", name, narrow, 7);
  EXPECT_EQ(out, CStringW(L"layer/n/7"));
  // 2 to the power 40 does not fit in 32 bits, so a shortened argument would show here.
  out.AppendFormat(L"+%I64d", static_cast<__int64>(1) << 40);
  EXPECT_EQ(out, CStringW(L"layer/n/7+1099511627776"));
  CStringA a;
  a.Format("%s|%S", narrow, name);
  EXPECT_EQ(a, CStringA("n|layer"));
  // The old text has to survive until the new one is complete.
  out.Format(L"%s", out);  // the argument is the string being formatted
  EXPECT_EQ(out, CStringW(L"layer/n/7+1099511627776"));
}

TEST(CStringArray, AddInsertRemove) {
  CStringArray arr;
  EXPECT_EQ(arr.Add(_T("a")), 0);
  EXPECT_EQ(arr.Add(CString(_T("c"))), 1);
  arr.InsertAt(1, _T("b"));
  ASSERT_EQ(arr.GetSize(), 3);
  EXPECT_EQ(arr[1], CString(_T("b")));
  arr.SetAt(2, _T("C"));
  // ElementAt gives a reference, so the addition changes the stored string.
  arr.ElementAt(0) += _T("!");
  EXPECT_EQ(arr.GetAt(0), CString(_T("a!")));
  EXPECT_EQ(arr.GetAt(2), CString(_T("C")));
  EXPECT_TRUE(arr.GetAt(7).IsEmpty());
  arr.RemoveAt(0, 2);
  EXPECT_EQ(arr.GetCount(), 1);
  CStringArray other;
  other.Copy(arr);
  // Append returns the index of the first added element, here the old size 1.
  EXPECT_EQ(other.Append(arr), 1);
  EXPECT_EQ(other.GetSize(), 2);
  // The array has 2 elements, so indexes 2 to 4 are filled in and the new one at 5 makes 6.
  other.InsertAt(5, _T("x"));  // past the end: grows
  EXPECT_EQ(other.GetSize(), 6);
  other.SetSize(1);
  EXPECT_EQ(other.GetUpperBound(), 0);
  other.RemoveAll();
  EXPECT_TRUE(other.IsEmpty());
  // These two arrays have a fixed character type, while CStringArray follows TCHAR and so needs _T
  // around its literals.
  CStringArrayA narrow;
  narrow.Add("n");
  CStringArrayW wide;
  wide.Add(L"w");
  EXPECT_EQ(narrow[0], CStringA("n"));
  EXPECT_EQ(wide[0], CStringW(L"w"));
}

}  // namespace
