// Conversions between the local code page (936), UTF-8 and wide text, and the text helpers.
#include <gtest/gtest.h>

#include <iconv.h>

#include <string>
#include <vector>

#include "platform/testing/CodePageScope.h"
#include "platform/win/CodePage.h"
#include "platform/server/KvPlatform.h"
#include "platform/server/KvStringConvert.h"
#include "platform/server/KvStringUtils.h"

namespace {

// Holds code page 936 as the local one for the length of each test, since the expected bytes
// depend on it.
class KvStringConvertTest : public testing::Test {
 protected:
  kvtest::CodePageScope acp_{936};
};

// The reference conversion: iconv from CP936 to UTF-8.
std::string IconvCp936ToUtf8(const std::string& in) {
  iconv_t cd = iconv_open("UTF-8", "CP936");
  if (cd == iconv_t(-1)) return "<no iconv>";
  // Four output bytes per input byte are ample: a two-byte character gets 12 bytes of room and
  // uses 3, so dstLeft is 9 and the final size 12 - 9 = 3.
  std::string out(in.size() * 4 + 4, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  // Both error texts begin with '<', which the caller uses to recognise a failed conversion.
  if (r == size_t(-1)) return "<iconv failed>";
  out.resize(out.size() - dstLeft);
  return out;
}

// Compares the conversion with iconv as an independent reference, first for single characters, so
// that a failure names its code, then for all of them joined, and finally in the reverse
// direction.
TEST_F(KvStringConvertTest, AnsiToUtf8MatchesIconvOverTheGb2312Set) {
  // Every two-byte code of the GB2312 rows and columns (A1..F7, A1..FE), one by one and
  // as one long text.
  std::string all;
  int checked = 0;
  for (int row = 0xA1; row <= 0xF7; ++row) {
    for (int col = 0xA1; col <= 0xFE; ++col) {
      const std::string ch{char(row), char(col)};
      const std::string want = IconvCp936ToUtf8(ch);
      // A two-byte code converts to non-ASCII text, so a leading '<' can only come from the
      // helper's error texts.
      if (want[0] == '<') continue;  // a hole of the character set
      ASSERT_EQ(KvStringConvert::AnsiToUtf8(ch), want) << std::hex << row << " " << col;
      all += ch;
      ++checked;
    }
  }
  // 87 rows by 94 columns give 8178 candidates. The lower bound keeps the test from passing with
  // nearly everything skipped, as would happen if iconv could not open the converter.
  EXPECT_GT(checked, 7000);
  EXPECT_EQ(KvStringConvert::AnsiToUtf8(all), IconvCp936ToUtf8(all));
  EXPECT_EQ(KvStringUtils::AnsiToUtf8(all.c_str()), IconvCp936ToUtf8(all));
  EXPECT_EQ(KvStringConvert::Utf8ToAnsi(IconvCp936ToUtf8(all)), all);
}

// The same character, C4 E3 in code page 936 and E4 BD A0 in UTF-8, goes through each route, so
// the string classes, the platform protocol and the C text functions must all agree.
TEST_F(KvStringConvertTest, ConversionsOfTheDocumentedText) {
  EXPECT_EQ(KvStringConvert::AnsiToUtf8(""), "");
  EXPECT_EQ(KvStringConvert::Utf8ToAnsi(""), "");
  EXPECT_EQ(KvStringConvert::AnsiToUtf8("\xC4\xE3"), "\xE4\xBD\xA0");
  EXPECT_EQ(KvStringConvert::Utf8ToAnsi("\xE4\xBD\xA0"), "\xC4\xE3");
  EXPECT_EQ(KvStringConvert::KvStringToUtf8(KvStringA("a\xC4\xE3")), "a\xE4\xBD\xA0");
  EXPECT_EQ(KvStringConvert::Utf8ToKvString("\xE4\xBD\xA0"), "\xC4\xE3");
  EXPECT_EQ(KvStringConvert::LocalToUtf8(KvStringA("\xC4\xE3")), "\xE4\xBD\xA0");
  EXPECT_EQ(KvStringConvert::Utf8ToLocal("\xE4\xBD\xA0"), "\xC4\xE3");
  EXPECT_EQ(Kv::LocaleToUtf8("\xC4\xE3"), "\xE4\xBD\xA0");
  EXPECT_EQ(Kv::Utf8ToLocale("\xE4\xBD\xA0"), "\xC4\xE3");
  EXPECT_EQ(KvStringUtils::Utf8ToAnsi(""), "");
  EXPECT_EQ(KvStringUtils::Utf8ToKvString("\xE4\xBD\xA0"), "\xC4\xE3");
  // Conversions stop at the first zero byte; the copies keep every byte.
  const std::string embedded("a\0b", 3);
  EXPECT_EQ(KvStringConvert::AnsiToUtf8(embedded), "a");
  EXPECT_EQ(KvStringConvert::AnsiToKvString(embedded).size(), 3u);
  // The size has to be compared here, because a text cut at the zero byte would have size 1.
  EXPECT_EQ(KvStringConvert::KvStringToAnsi(KvStringA(embedded)).size(), 3u);
}

TEST_F(KvStringConvertTest, WideTextReachesUtf8WithEveryCharacter) {
  // Characters from every plane, including ones the local code page lacks (é, emoji, Hangul).
  std::wstring wide;
  // Starts at 0x20 so that no zero ends the text early. Every code point below 0x800 is taken and
  // then every seventh, up to the bound; the loop needs a wchar_t wider than 16 bits to get there.
  for (wchar_t c = 0x20; c < 0x30000; c += (c < 0x800 ? 1 : 7)) {
    // Surrogate values are not characters of their own and have no valid UTF-8 form, so they could
    // not survive the round trip.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    wide += c;
  }
  wide += L"\u00E9\U0001F600\uD55C";
  const std::string utf8 = KvStringUtils::WcharToUtf8(wide.c_str());
  // Back through the platform's UTF-8 decoder, then to UTF-8 again: nothing is lost.
  const std::wstring back = WinMultiByteToWide(utf8, CP_UTF8);
  // Decoding with a different function than the one under test shows that the UTF-8 bytes are
  // right, not merely reversible.
  EXPECT_EQ(back, wide);
  EXPECT_EQ(KvStringUtils::WcharToUtf8(back.c_str()), utf8);
  EXPECT_EQ(KvStringUtils::WcharToUtf8(nullptr), "");
}

TEST_F(KvStringConvertTest, WideTextToTheLocalCodePage) {
  EXPECT_EQ(KvStringUtils::WcharToAnsi(nullptr), "");
  EXPECT_EQ(KvStringUtils::WcharToAnsi(L"a\u4F60"), "a\xC4\xE3");
  // A character the code page lacks becomes its default character.
  EXPECT_EQ(KvStringUtils::WcharToAnsi(L"\U0001F600"), "?");
}

TEST_F(KvStringConvertTest, AnsiToWcharTakesTextsOfAnyLength) {
  std::string longText;
  // 600 characters of two bytes each make 1200 bytes, which must become 600 wide units.
  for (int i = 0; i < 600; ++i) longText += "\xC4\xE3";
  const KvStringW wide = KvStringUtils::AnsiToWchar(longText.c_str());
  EXPECT_EQ(wide.size(), 600u);
  EXPECT_EQ(wide.front(), L'\u4F60');
  EXPECT_EQ(KvStringUtils::AnsiToWchar(nullptr), L"");
}

TEST(KvStringUtils, FormatFollowsTheWindowsRules) {
  EXPECT_EQ(KvStringUtils::Format("%d-%s", 7, "a"), "7-a");
  EXPECT_EQ(KvStringUtils::Format(nullptr), "");
  // I64 is the Windows length prefix for 64-bit integers, and 2 to the power of 40 does not fit in
  // 32 bits, so a formatter that ignored the prefix would fail here.
  EXPECT_EQ(KvStringUtils::Format("%I64u", uint64_t(1) << 40), "1099511627776");
  EXPECT_EQ(Kv::Format("%d-%s", 7, "a"), "7-a");
  EXPECT_EQ(Kv::Format(nullptr), "");
}

// The cases cover an empty piece in the middle, a separator at the end, one at the start, an empty
// text and a text without separators; each runs for both narrow string classes.
TEST(KvStringUtils, GetDevideStringAppendsThePieces) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"a,,b", {"a", "", "b"}}, {"a,b,", {"a", "b"}}, {",a", {"", "a"}}, {"", {}}, {"abc", {"abc"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> pieces;
    // The vector starts empty, so the result is true exactly when this call found a piece.
    EXPECT_EQ(KvStringUtils::GetDevideString(std::string(c.text), ',', pieces), !c.pieces.empty());
    EXPECT_EQ(pieces, c.pieces) << c.text;
    std::vector<KvStringA> kvPieces;
    KvStringUtils::GetDevideString(KvStringA(c.text), ',', kvPieces);
    EXPECT_EQ(std::vector<std::string>(kvPieces.begin(), kvPieces.end()), c.pieces) << c.text;
  }
  // An empty text adds nothing, yet the result is true because the vector already held "x".
  std::vector<std::string> held{"x"};
  EXPECT_TRUE(KvStringUtils::GetDevideString(std::string(), ',', held));
  EXPECT_EQ(held.size(), 1u);
}

TEST(KvStringUtils, WideGetDevideStringKeepsEveryCharacterAndDropsByteOrderMarks) {
  std::vector<KvStringW> pieces;
  // The first piece loses its leading mark but keeps the emoji, which code page 936 lacks; the
  // semicolon at the end starts no third piece.
  EXPECT_TRUE(
      KvStringUtils::GetDevideString(KvStringW(L"\uFEFF\U0001F600\u4F60;\u00E9;"), L';', pieces));
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0], L"\U0001F600\u4F60");
  EXPECT_EQ(pieces[1], L"\u00E9");
  // A separator outside the local code page splits as well.
  pieces.clear();
  // The split only appends, so the vector had to be emptied first for the comparison below to
  // hold.
  KvStringUtils::GetDevideString(KvStringW(L"a\u00E9b"), L'\u00E9', pieces);
  EXPECT_EQ(pieces, (std::vector<KvStringW>{L"a", L"b"}));
}

TEST(KvStringUtils, ReplaceAllGoesOnAfterTheInsertedText) {
  // In "aaaa" the first "aa" becomes "a", the search goes on at 1, finds "aa" again and ends with
  // "aa". In "abb" the result "ab" matches the search text once more but is left alone, since the
  // search has already passed its start.
  struct Case {
    std::string text, from, to, want;
  } cases[] = {
      {"aaaa", "aa", "a", "aa"},       {"abb", "ab", "a", "ab"},
      {"a.b.c", ".", "..", "a..b..c"},  // the replacement holds the searched text
      {"abc", "", "x", "abc"},          // an empty search changes nothing
      {"x\\y\\z", "\\", "/", "x/y/z"},
  };
  for (Case& c : cases) {
    std::string text = c.text;
    // Comparing addresses proves that the caller's own string is changed and returned, not a copy.
    EXPECT_EQ(&KvStringUtils::replace_all(text, c.from, c.to), &text);
    EXPECT_EQ(text, c.want) << c.text;
  }
  std::wstring wide = L"\u4F60\u4F60";
  // The replacement contains the searched character; going on behind each insertion turns two
  // characters into four and then stops.
  KvStringUtils::replace_all(wide, std::wstring(L"\u4F60"), std::wstring(L"\u4F60\u4F60"));
  EXPECT_EQ(wide, L"\u4F60\u4F60\u4F60\u4F60");
}

TEST(KvStringUtils, Gb2312StubWritesNothing) {
  // Known contents in the buffer make any write by the function visible.
  char out[4] = {'x', 'y', 'z', 0};
  EXPECT_EQ(KvT::gb23122utf8(out, 4, "\xC4\xE3"), -1);
  EXPECT_STREQ(out, "xyz");
}

}  // namespace
