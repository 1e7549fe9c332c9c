#include "platform/win/CodePage.h"
#include "platform/testing/CodePageScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <iconv.h>
#include <string>
#include <vector>

namespace {

TEST(CodePage, AnsiCodePageDefaultsTo936AndCanBeSet) {
  EXPECT_EQ(GetACP(), 936u);
  {
    kvtest::CodePageScope g(1252);
    EXPECT_EQ(GetACP(), 1252u);
    EXPECT_EQ(_ismbblead(0xC4), 0);
  }
  EXPECT_EQ(GetACP(), 936u);
  EXPECT_NE(_ismbblead(0xC4), 0);
  EXPECT_EQ(_ismbblead('a'), 0);
  EXPECT_EQ(_ismbblead(0xFF), 0);
  EXPECT_TRUE(IsDBCSLeadByteEx(932, 0x95));
  EXPECT_FALSE(IsDBCSLeadByteEx(932, 0xA1));  // half-width katakana are single bytes
  EXPECT_TRUE(IsDBCSLeadByteEx(1361, 0x84));
  EXPECT_FALSE(IsDBCSLeadByteEx(65001, 0xE4));
}

TEST(CodePage, Win32LengthRules) {
  const char* text = "ab\xC4\xE3";
  // Length query, with and without the terminator.
  EXPECT_EQ(MultiByteToWideChar(936, 0, text, -1, nullptr, 0), 4);
  EXPECT_EQ(MultiByteToWideChar(936, 0, text, 4, nullptr, 0), 3);
  wchar_t out[8] = {};
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, out, 8), 4);
  EXPECT_STREQ(out, L"ab\x4F60");
  // Too small a buffer: 0 and ERROR_INSUFFICIENT_BUFFER, nothing written past it.
  wchar_t small[3] = {L'#', L'#', L'#'};
  EXPECT_EQ(MultiByteToWideChar(936, 0, text, -1, small, 2), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(small[2], L'#');
  EXPECT_EQ(MultiByteToWideChar(936, 0, nullptr, 3, out, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(MultiByteToWideChar(4242, 0, text, -1, out, 8), 0);  // no such code page

  EXPECT_EQ(WideCharToMultiByte(936, 0, L"a\x4F60", -1, nullptr, 0, nullptr, nullptr), 4);
  char narrow[8] = {};
  BOOL used = TRUE;
  EXPECT_EQ(WideCharToMultiByte(936, 0, L"a\x4F60", -1, narrow, 8, nullptr, &used), 4);
  EXPECT_STREQ(narrow, "a\xC4\xE3");
  EXPECT_FALSE(used);
  // A character code page 936 lacks becomes the default character.
  EXPECT_EQ(WideCharToMultiByte(936, 0, L"x\x0E01y", 3, narrow, 8, nullptr, &used), 3);
  EXPECT_EQ(std::string(narrow, 3), "x?y");
  EXPECT_TRUE(used);
  EXPECT_EQ(WideCharToMultiByte(1252, 0, L"\x4F60", 1, narrow, 8, "*", nullptr), 1);
  EXPECT_EQ(narrow[0], '*');
  // UTF-8 has no default character.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"a", 1, narrow, 8, nullptr, &used), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

struct Utf8Case {
  const char* bytes;
  std::wstring wide;
};

TEST(CodePage, Utf8InvalidSequencesBecomeReplacementCharacters) {
  const Utf8Case cases[] = {
      {"a\xE4\xBD\xA0", L"a\x4F60"},
      {"\xF0\x9F\x98\x80", L"\x1F600"},
      {"\x80", L"\xFFFD"},                      // lone continuation byte
      {"\xC0\xAF", L"\xFFFD\xFFFD"},            // overlong form
      {"\xE4\xBD", L"\xFFFD"},                  // cut at the end: one replacement
      {"\xE4\xBDx", L"\xFFFDx"},                // cut before an ASCII byte, which survives
      {"\xED\xA0\x80", L"\xFFFD\xFFFD\xFFFD"},  // encoded surrogate
      {"\xF4\x90\x80\x80", L"\xFFFD\xFFFD\xFFFD\xFFFD"},  // beyond U+10FFFF
      {"\xFF", L"\xFFFD"},
  };
  for (const auto& c : cases) {
    int n = static_cast<int>(std::strlen(c.bytes));
    int need = MultiByteToWideChar(CP_UTF8, 0, c.bytes, n, nullptr, 0);
    std::wstring out(static_cast<size_t>(need), L'\0');
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, c.bytes, n, out.data(), need), need);
    EXPECT_EQ(out, c.wide) << c.bytes;
  }
  // With MB_ERR_INVALID_CHARS a malformed text fails.
  wchar_t out[4];
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xC0\xAF", 2, out, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  // The input length is respected: the byte after it is never read.
  const char buf[2] = {'\xE4', '\xBD'};
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, buf, 1, out, 4), 1);
  EXPECT_EQ(out[0], L'\xFFFD');
}

TEST(CodePage, Utf8EncodingOfWideText) {
  EXPECT_EQ(WinWideToMultiByte(L"a\x4F60\x1F600", CP_UTF8), "a\xE4\xBD\xA0\xF0\x9F\x98\x80");
  EXPECT_EQ(WinWideToMultiByte(L"\xD83D\xDE00", CP_UTF8),
            "\xF0\x9F\x98\x80");                                        // a UTF-16 pair is joined
  EXPECT_EQ(WinWideToMultiByte(L"\xD800x", CP_UTF8), "\xEF\xBF\xBDx");  // a lone surrogate is not
  char out[8];
  EXPECT_EQ(
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, L"\xD800", 1, out, 8, nullptr, nullptr),
      0);
}

// Every character of GB2312 (rows 0xA1-0xF7, cells 0xA1-0xFE) converts as iconv's GB2312
// decoder says (except the two that code page 936 maps differently) and converts back to the
// same two bytes.
TEST(CodePage, Cp936RoundTripOverGb2312) {
  iconv_t ref = iconv_open("WCHAR_T", "GB2312");
  ASSERT_NE(ref, reinterpret_cast<iconv_t>(-1));
  int checked = 0;
  for (int hi = 0xA1; hi <= 0xF7; ++hi) {
    for (int lo = 0xA1; lo <= 0xFE; ++lo) {
      char in[2] = {static_cast<char>(hi), static_cast<char>(lo)};
      wchar_t expect = 0;
      char* ip = in;
      size_t il = 2;
      char* op = reinterpret_cast<char*>(&expect);
      size_t ol = sizeof expect;
      iconv(ref, nullptr, nullptr, nullptr, nullptr);
      if (iconv(ref, &ip, &il, &op, &ol) == static_cast<size_t>(-1)) continue;  // unassigned
      // Two characters where code page 936 has its own mapping: the middle dot and the dash.
      if (hi == 0xA1 && lo == 0xA4) expect = 0x00B7;
      if (hi == 0xA1 && lo == 0xAA) expect = 0x2014;
      wchar_t got[2] = {};
      ASSERT_EQ(MultiByteToWideChar(936, 0, in, 2, got, 2), 1) << hi << "," << lo;
      ASSERT_EQ(got[0], expect) << hi << "," << lo;
      char back[4] = {};
      ASSERT_EQ(WideCharToMultiByte(936, 0, got, 1, back, 4, nullptr, nullptr), 2);
      ASSERT_EQ(std::memcmp(back, in, 2), 0) << hi << "," << lo;
      ++checked;
    }
  }
  iconv_close(ref);
  EXPECT_GT(checked, 7400);
}

// Every two-byte sequence that python3's "gbk" codec decodes reads as the same character through
// code page 936, and a narrow text of them all as the same wide text.
TEST(CodePage, Cp936AgreesWithThePythonGbkCodec) {
  if (std::system("/usr/bin/python3 -c 'import codecs' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3 is not available";
  const char* script =
      "/usr/bin/python3 -c \"\n"
      "for hi in range(0x81, 0xFF):\n"
      "    for lo in range(0x40, 0xFF):\n"
      "        try:\n"
      "            c = bytes((hi, lo)).decode('gbk')\n"
      "        except UnicodeDecodeError:\n"
      "            continue\n"
      "        if len(c) == 1:\n"
      "            print(hi, lo, ord(c))\n"
      "\"";
  FILE* pipe = popen(script, "r");
  ASSERT_NE(pipe, nullptr);
  std::string narrow;
  std::wstring expected;
  int hi = 0, lo = 0;
  unsigned code = 0;
  while (fscanf(pipe, "%d %d %u", &hi, &lo, &code) == 3) {
    narrow += static_cast<char>(hi);
    narrow += static_cast<char>(lo);
    expected += static_cast<wchar_t>(code);
  }
  pclose(pipe);
  ASSERT_GT(expected.size(), 21000u);
  for (size_t i = 0; i < expected.size(); ++i) {
    wchar_t got[2] = {};
    ASSERT_EQ(MultiByteToWideChar(936, 0, narrow.data() + 2 * i, 2, got, 2), 1) << i;
    ASSERT_EQ(static_cast<unsigned>(got[0]), static_cast<unsigned>(expected[i]))
        << std::hex << (0xFF & narrow[2 * i]) << (0xFF & narrow[2 * i + 1]);
  }
  std::wstring whole(expected.size() + 1, L'\0');
  const int n = MultiByteToWideChar(936, 0, narrow.data(), static_cast<int>(narrow.size()),
                                    whole.data(), static_cast<int>(whole.size()));
  whole.resize(n > 0 ? n : 0);
  EXPECT_EQ(whole, expected);
}

struct PageCase {
  UINT codePage;
  std::string bytes;
  std::wstring wide;
};

TEST(CodePage, KnownCodePages) {
  const PageCase cases[] = {
      {932, "\x82\xA0", L"\x3042"},  {949, "\xB0\xA1", L"\xAC00"},
      {950, "\xA4\x40", L"\x4E00"},  {1252, "\x80\xE9", L"\x20AC\xE9"},
      {1361, "\x88\x61", L"\xAC00"}, {10001, "\x8E", L"\xE9"},
      {437, "\x82", L"\xE9"},        {65001, "\xC3\xA9", L"\xE9"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(IsValidCodePage(c.codePage)) << c.codePage;
    EXPECT_EQ(WinMultiByteToWide(c.bytes, c.codePage), c.wide) << c.codePage;
    EXPECT_EQ(WinWideToMultiByte(c.wide, c.codePage), c.bytes) << c.codePage;
  }
  EXPECT_FALSE(IsValidCodePage(4242));
}

TEST(CodePage, InvalidDoubleByteInputKeepsFollowingAscii) {
  // A lead byte followed by an ASCII byte that cannot trail it, and a lead byte at the end.
  EXPECT_EQ(WinMultiByteToWide("\x81"
                               "\x0A"
                               "a",
                               936),
            L"\xFFFD\na");
  EXPECT_EQ(WinMultiByteToWide("a\xC4", 936), L"a\xFFFD");
  // Also where the lead byte asks for more bytes than the text holds: those that follow it
  // still read as themselves.
  EXPECT_EQ(WinMultiByteToWide("\xFC\x36"
                               "a",
                               54936),
            L"\xFFFD"
            L"6a");
  EXPECT_EQ(WinMultiByteToWide("\x81\x30", 54936),
            L"\xFFFD"
            L"0");
  wchar_t w[8] = {};
  ASSERT_EQ(MultiByteToWideChar(54936, 0, "\xD0\x94\x39\xFC\x36", -1, w, 8), 5);
  EXPECT_EQ(std::wstring(w, 5), std::wstring(L"\x889B"
                                             L"9\xFFFD"
                                             L"6",
                                             5));
}

// iconv over a whole text at once, then whatever it still holds back: the reference.
template <class In, class Out>
bool iconvWhole(const char* to, const char* from, const In& in, Out& out) {
  iconv_t h = iconv_open(to, from);
  if (h == reinterpret_cast<iconv_t>(-1)) return false;
  out.assign(in.size() * 8 + 64, 0);
  char* ip = reinterpret_cast<char*>(const_cast<typename In::value_type*>(in.data()));
  size_t il = in.size() * sizeof(in[0]);
  char* op = reinterpret_cast<char*>(out.data());
  size_t ol = out.size() * sizeof(out[0]);
  bool ok = iconv(h, &ip, &il, &op, &ol) != static_cast<size_t>(-1) &&
            iconv(h, nullptr, nullptr, &op, &ol) != static_cast<size_t>(-1);
  iconv_close(h);
  out.resize(out.size() - ol / sizeof(out[0]));
  return ok;
}

struct LongCase {
  UINT codePage;
  const char* iconvName;
  std::wstring sample;  // characters of the code page, repeated between runs of ASCII
};

// Texts far longer than any buffer of the conversion, with ASCII runs between the other
// characters (and some characters taking more bytes than most), come out as iconv makes them
// of the whole text: through the string helpers, a length query, an exact buffer, and a buffer
// one unit short, which gets the units that fit and nothing past them.
TEST(CodePage, LongTextsMatchIconvOverTheWholeText) {
  const LongCase cases[] = {
      {936, "CP936", L"\x4F60\x597D"},
      {932, "CP932", L"\x3042\x6F22"},
      {949, "CP949", L"\xAC00"},
      {1252, "CP1252", L"\xE9\x20AC"},
      {1361, "CP1361", L"\xAC00\x20A9"},     // the won sign is the byte 0x5C here
      {864, "CP864", L"\x066A\xFE8D"},       // the Arabic percent sign is the byte 0x25 here
      {1258, "CP1258", L"Vi\x1EC7t"},        // its decoder holds each letter back for a mark
      {54936, "GB18030", L"\x4E2D\x1F600"},  // four bytes for the one beyond the BMP
      {50220, "ISO-2022-JP", L"\x6F22\x5B57"},
      {65000, "UTF-7", L"\x4F60+"},
      {65001, "UTF-8", L"\x4F60\x1F600\xE9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    std::wstring text;
    for (int i = 0; text.size() < 3000; ++i) {
      text += c.sample;
      if (i % 3 != 0)
        text += L" layer 12, " +
                std::wstring(static_cast<size_t>(i % 7), static_cast<wchar_t>('a' + i % 26));
    }
    std::string bytes;
    ASSERT_TRUE(iconvWhole(c.iconvName, "WCHAR_T", text, bytes));
    std::wstring wide;
    ASSERT_TRUE(iconvWhole("WCHAR_T", c.iconvName, bytes, wide));

    EXPECT_EQ(WinWideToMultiByte(text, c.codePage), bytes);
    EXPECT_EQ(WinMultiByteToWide(bytes, c.codePage), wide);

    const int nb = static_cast<int>(bytes.size()), nw = static_cast<int>(wide.size());
    ASSERT_EQ(MultiByteToWideChar(c.codePage, 0, bytes.data(), nb, nullptr, 0), nw);
    std::vector<wchar_t> w(static_cast<size_t>(nw) + 1, L'#');
    ASSERT_EQ(MultiByteToWideChar(c.codePage, 0, bytes.data(), nb, w.data(), nw), nw);
    EXPECT_EQ(std::wstring(w.data(), static_cast<size_t>(nw)), wide);
    std::fill(w.begin(), w.end(), L'#');
    EXPECT_EQ(MultiByteToWideChar(c.codePage, 0, bytes.data(), nb, w.data(), nw - 1), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::wstring(w.data(), static_cast<size_t>(nw - 1)),
              wide.substr(0, static_cast<size_t>(nw - 1)));
    EXPECT_EQ(w[static_cast<size_t>(nw - 1)], L'#');

    const int nt = static_cast<int>(text.size());
    ASSERT_EQ(WideCharToMultiByte(c.codePage, 0, text.data(), nt, nullptr, 0, nullptr, nullptr),
              nb);
    std::vector<char> b(static_cast<size_t>(nb) + 1, '#');
    ASSERT_EQ(WideCharToMultiByte(c.codePage, 0, text.data(), nt, b.data(), nb, nullptr, nullptr),
              nb);
    EXPECT_EQ(std::string(b.data(), static_cast<size_t>(nb)), bytes);
    std::fill(b.begin(), b.end(), '#');
    EXPECT_EQ(
        WideCharToMultiByte(c.codePage, 0, text.data(), nt, b.data(), nb - 1, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(b.data(), static_cast<size_t>(nb - 1)),
              bytes.substr(0, static_cast<size_t>(nb - 1)));
    EXPECT_EQ(b[static_cast<size_t>(nb - 1)], '#');
  }
}

TEST(CodePage, ShortBufferGetsTheBytesThatFit) {
  // The buffer ends inside a double-byte character: its first byte is there, nothing after.
  char out[3] = {'#', '#', '#'};
  EXPECT_EQ(WideCharToMultiByte(936, 0, L"a\x4F60", 2, out, 2, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::string(out, 3), "a\xC4#");
}

TEST(CodePage, MalformedTextInStrictModeLeavesTheBufferAlone) {
  wchar_t wide[8];
  std::fill(std::begin(wide), std::end(wide), L'#');
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "abc\xC0\xAF", 5, wide, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, "abc\x81\x0A", 5, wide, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(std::wstring(wide, 8), std::wstring(8, L'#'));
  char narrow[8];
  std::fill(std::begin(narrow), std::end(narrow), '#');
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, L"abc\xD800", 4, narrow, 8, nullptr,
                                nullptr),
            0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(std::string(narrow, 8), std::string(8, '#'));
}

TEST(CodePage, CharacterHeldBackByTheDecoderIsNotLost) {
  // Code page 1258 keeps a letter back until it knows whether a tone mark follows.
  const PageCase cases[] = {
      {1258, "abc", L"abc"}, {1258, "\xC5\x8E", L"\xC5\xFFFD"},  // before a byte with no character
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WinMultiByteToWide(c.bytes, c.codePage), c.wide) << c.bytes;
    EXPECT_EQ(MultiByteToWideChar(c.codePage, 0, c.bytes.data(), static_cast<int>(c.bytes.size()),
                                  nullptr, 0),
              static_cast<int>(c.wide.size()));
  }
}

TEST(CodePage, StatefulEncodingsEndTheirShiftBeforeTheDefaultCharacter) {
  // The default character is plain text: an escape back to ASCII comes first, and a UTF-7
  // base64 run is closed with all its bits, so the result reads back.
  EXPECT_EQ(WinWideToMultiByte(L"\x6F22\x0E01x", 50220), "\x1B$B4A\x1B(B?x");
  struct Case {
    UINT codePage;
    std::wstring text;
  };
  const Case cases[] = {
      {50220, L"\x6F22\x0E01\x5B57\x20A9x"},
      {65000, L"\x4F60\x110000x\x4F60\x110000"},
  };
  for (const auto& c : cases) {
    std::wstring expect = c.text;
    for (auto& ch : expect)
      if (ch == 0x0E01 || ch == 0x20A9 || ch == 0x110000) ch = L'?';
    EXPECT_EQ(WinMultiByteToWide(WinWideToMultiByte(c.text, c.codePage), c.codePage), expect)
        << c.codePage;
  }
}

TEST(CodePage, LowBytesFollowTheCodePage) {
  // Not every code page keeps ASCII in the bytes below 0x80.
  EXPECT_EQ(WinMultiByteToWide("a\\b", 1361),
            L"a\x20A9"
            L"b");
  EXPECT_EQ(WinMultiByteToWide("50%", 864), L"50\x066A");
  EXPECT_EQ(WinMultiByteToWide("a\x1B$B4A\x1B(Bb", 50220),
            L"a\x6F22"
            L"b");
  EXPECT_EQ(WinMultiByteToWide("a+AGE-b", 65000), L"aab");
}

}  // namespace

namespace {

// Bytes that Windows maps to characters of their own although the usual tables leave them
// out: every way in and out keeps them, strict decoding accepts them, and each counts one
// unit in a length query, also after other text (a query has no buffer to write into).
TEST(CodePage, BytesWindowsMapsBeyondTheUsualTables) {
  const PageCase cases[] = {
      {1252, "\x81", L"\x0081"}, {1252, "\x8D", L"\x008D"}, {1252, "\x8F", L"\x008F"},
      {1252, "\x90", L"\x0090"}, {1252, "\x9D", L"\x009D"}, {932, "\x80", L"\x0080"},
      {932, "\xA0", L"\xF8F0"},  {932, "\xFD", L"\xF8F1"},  {932, "\xFE", L"\xF8F2"},
      {932, "\xFF", L"\xF8F3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.bytes[0])));
    const std::string bytes = "ab" + c.bytes + "c" + c.bytes;
    const std::wstring wide = L"ab" + c.wide + L"c" + c.wide;
    EXPECT_EQ(WinMultiByteToWide(bytes, c.codePage), wide);
    EXPECT_EQ(WinWideToMultiByte(wide, c.codePage), bytes);
    const int nb = static_cast<int>(bytes.size()), nw = static_cast<int>(wide.size());
    EXPECT_EQ(MultiByteToWideChar(c.codePage, MB_ERR_INVALID_CHARS, bytes.data(), nb, nullptr, 0),
              nw);
    wchar_t w[8] = {};
    EXPECT_EQ(MultiByteToWideChar(c.codePage, MB_ERR_INVALID_CHARS, bytes.data(), nb, w, 8), nw);
    EXPECT_EQ(std::wstring(w, static_cast<size_t>(nw)), wide);
    BOOL used = TRUE;
    EXPECT_EQ(WideCharToMultiByte(c.codePage, 0, wide.data(), nw, nullptr, 0, nullptr, &used), nb);
    char b[8] = {};
    EXPECT_EQ(WideCharToMultiByte(c.codePage, 0, wide.data(), nw, b, 8, nullptr, &used), nb);
    EXPECT_EQ(std::string(b, static_cast<size_t>(nb)), bytes);
    EXPECT_FALSE(used);
  }
}

// Length queries over text that stops the converter part way (an unmapped character after
// converted text) count the replacement or default character without a buffer to write into.
TEST(CodePage, LengthQueriesOverUnconvertibleText) {
  EXPECT_EQ(MultiByteToWideChar(936, 0, "abc\xFFx", 5, nullptr, 0), 5);
  EXPECT_EQ(MultiByteToWideChar(936, 0, "\xC4\xE3\xFF", 3, nullptr, 0), 2);
  BOOL used = FALSE;
  EXPECT_EQ(WideCharToMultiByte(1252, 0, L"abc\x4F60x", 5, nullptr, 0, nullptr, &used), 5);
  EXPECT_TRUE(used);
  EXPECT_EQ(WideCharToMultiByte(936, 0, L"\x4F60\x0E01", 2, nullptr, 0, "**", &used), 3);
}

// A text converted with its terminator (length -1) keeps it, also where the converter holds a
// state (a shift, an escape) up to it: UTF-7 took no NUL byte and wrote U+0000 in base 64.
TEST(CodePage, TextsConvertedWithTheirTerminatorKeepIt) {
  const PageCase cases[] = {
      {65000, "A+ImIDkQ.", L"A\x2262\x0391."},
      {65000, "A+ImIDkQ", L"A\x2262\x0391"},  // the shift ends at the terminator
      {65000, "a+AGE-b", L"aab"},
      {50220, "\x1B$B4A;z\x1B(B", L"\x6F22\x5B57"},
      {936, "\xC4\xE3", L"\x4F60"},
      {65001, "\xE4\xBD\xA0", L"\x4F60"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::vector<wchar_t> w(16, L'#');
    int n = MultiByteToWideChar(c.codePage, 0, c.bytes.c_str(), -1, w.data(), 16);
    EXPECT_EQ(std::wstring(w.data(), static_cast<size_t>(n > 0 ? n : 0)), c.wide + L'\0');
    std::vector<char> b(32, '#');
    n = WideCharToMultiByte(c.codePage, 0, c.wide.c_str(), -1, b.data(), 32, nullptr, nullptr);
    ASSERT_GT(n, 0);
    EXPECT_EQ(b[static_cast<size_t>(n - 1)], '\0');
    EXPECT_EQ(
        WinMultiByteToWide(std::string_view(b.data(), static_cast<size_t>(n - 1)), c.codePage),
        c.wide);
  }
  // Inside a text as well: U+0000 is the NUL byte, between two shifts.
  const std::wstring inner(L"\x4F60\0\x4F60", 3);
  EXPECT_EQ(WinWideToMultiByte(inner, 65000), std::string("+T2A-\0+T2A-", 11));
  EXPECT_EQ(WinMultiByteToWide(std::string("+T2A-\0+T2A-", 11), 65000), inner);
}

}  // namespace
