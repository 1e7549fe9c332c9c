/*
 * Checks the printf-style formatter WinFormat, in its wide and narrow forms, and the va_list
 * members of CString against literal expected text. The two tests with non-ASCII text first set
 * code page 936 through a scope object, because their expected bytes hold only there. The other
 * tests cover limits: reads bounded by a precision, pointer and %n conversions, and a very large
 * width.
 */
#include "platform/testing/CodePageScope.h"
#include "platform/win/CString.h"
#include "platform/win/Format.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct Row {
  std::wstring got;
  std::wstring want;
};

TEST(Format, WideFormatFollowsWindowsRules) {
  kvtest::CodePageScope acp(936);
  const char* nullNarrow = nullptr;
  const wchar_t* nullWide = nullptr;
  // The whole table is formatted here, so the code page scope must already be in place. Length
  // prefixes cut the argument: 70000 - 65536 gives 4464 for %hd and %hu, and 300 - 256 gives 44
  // for %hhd. A tie rounds to the even digit, so 2.5 with %.0f becomes 2.
  const Row rows[] = {
      {WinFormat(L"%s|%S", L"wide", "narrow"), L"wide|narrow"},
      {WinFormat(L"%hs|%ls|%ws", "h", L"l", L"w"), L"h|l|w"},
      {WinFormat(L"%c%C%hc%lc", L'\x4F60', 'a', 'b', L'c'),
       L"\x4F60"
       L"abc"},
      {WinFormat(L"%S", "\xC4\xE3"), L"\x4F60"},  // narrow text through code page 936
      {WinFormat(L"[%s][%S]", nullWide, nullNarrow), L"[(null)][(null)]"},
      {WinFormat(L"%I64d %I64u", static_cast<__int64>(-5000000000LL),
                 static_cast<unsigned __int64>(1ULL << 63)),
       L"-5000000000 9223372036854775808"},
      {WinFormat(L"%I64x %I64X %llx", 0xabcdef123ULL, 0xabcdef123ULL, 0x1ffffffffULL),
       L"abcdef123 ABCDEF123 1ffffffff"},
      {WinFormat(L"%I32d %Id %Iu", -7, static_cast<intptr_t>(-8), static_cast<size_t>(9)),
       L"-7 -8 9"},
      {WinFormat(L"%d %ld %lu", INT_MIN, static_cast<LONG>(-2), static_cast<DWORD>(4000000000u)),
       L"-2147483648 -2 4000000000"},
      {WinFormat(L"%hd %hu %hhd", 70000, 70000, 300), L"4464 4464 44"},
      {WinFormat(L"%5d|%-5d|%05d|%+d|% d", 42, 42, 42, 42, 42), L"   42|42   |00042|+42| 42"},
      {WinFormat(L"%*d|%-*d|%.*f", 4, 7, 3, 7, 2, 3.14159), L"   7|7  |3.14"},
      {WinFormat(L"%*d", -4, 7), L"7   "},  // negative width from * left-justifies
      {WinFormat(L"%.3s|%.2S|%6.2s|%-6s|", L"abcdef", "xyz", L"abc", L"ab"),
       L"abc|xy|    ab|ab    |"},
      {WinFormat(L"%f %e %g %G", 1.5, 12345.678, 0.0001, 1e20),
       L"1.500000 1.234568e+04 0.0001 1E+20"},
      {WinFormat(L"%.0f %.10g %8.3f", 2.5, 1.0 / 3.0, -3.14159), L"2 0.3333333333   -3.142"},
      {WinFormat(L"%Lf", 2.25), L"2.250000"},  // long double is double
      {WinFormat(L"%x %X %o %#x %#o", 255u, 255u, 8u, 255u, 8u), L"ff FF 10 0xff 010"},
      {WinFormat(L"%%|%5%|100%%"), L"%|%|100%"},
      {WinFormat(L"%05s|%3c", L"ab", L'z'), L"000ab|  z"},
      {WinFormat(L"%u", static_cast<unsigned>(-1)), L"4294967295"},
      {WinFormat(L"%y|%"), L"%y|%"},  // unknown conversions and a cut-off directive stay
  };
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(rows[i].got, rows[i].want) << "row " << i;
}

TEST(Format, NarrowFormatSwapsTheMeaningOfUpperCase) {
  kvtest::CodePageScope acp(936);
  const wchar_t* nullWide = nullptr;
  // %hs is narrow and %ls and %ws are wide in both forms; only plain %s and %S depend on the
  // format's own width.
  EXPECT_EQ(WinFormat("%s|%S|%hs|%ls|%ws", "n", L"w", "h", L"l", L"ws"), "n|w|h|l|ws");
  EXPECT_EQ(WinFormat("%c%C%lc", 'a', L'\x4F60', L'b'),
            "a\xC4\xE3"
            "b");
  EXPECT_EQ(WinFormat("%S", L"\x4F60\x597D"), "\xC4\xE3\xBA\xC3");
  // Each of these characters takes two bytes in code page 936, so three bytes hold one character
  // and the odd byte stays unused.
  EXPECT_EQ(WinFormat("%.3S", L"\x4F60\x597D"),
            "\xC4\xE3");  // precision in bytes, whole characters
  EXPECT_EQ(WinFormat("%.1S", L"\x4F60"), "");
  EXPECT_EQ(WinFormat("%S", nullWide), "(null)");
  EXPECT_EQ(WinFormat("%I64d|%lld|%I64X", -1LL, 1LL << 40, 0xFFFFFFFFFFULL),
            "-1|1099511627776|FFFFFFFFFF");
  EXPECT_EQ(WinFormat("%-8.3f|", 1.0), "1.000   |");
}

TEST(Format, PrecisionNeverReadsPastTheGivenCharacters) {
  // Unterminated arrays are allowed when the precision bounds the read.
  const char narrow[3] = {'a', 'b', 'c'};
  const wchar_t wide[2] = {L'x', L'y'};
  EXPECT_EQ(WinFormat("%.3s", narrow), "abc");
  EXPECT_EQ(WinFormat(L"%.2s", wide), L"xy");
  // The precision counts narrow bytes here, even though the format is wide.
  EXPECT_EQ(WinFormat(L"%.3S", narrow), L"abc");
}

TEST(Format, PointerAndCountConversions) {
  void* p = reinterpret_cast<void*>(static_cast<uintptr_t>(0x12ab));
  // The digits fill the pointer's full size, in upper case and without 0x: with 8-byte pointers,
  // 12 zeros and then 12AB.
  EXPECT_EQ(WinFormat("%p", p), std::string(sizeof(void*) * 2 - 4, '0') + "12AB");
  int sink = 17;
  // A standard %n would store 1 here, the count of characters so far, so 17 shows that the
  // argument was left alone.
  EXPECT_EQ(WinFormat("a%nb", &sink), "ab");
  EXPECT_EQ(sink, 17);  // %n never writes
}

TEST(Format, HugeWidthsAreBounded) {
  std::string s = WinFormat("%99999999999d", 1);
  // The limit is 2^20 characters of padding plus one. The last character must still be the digit,
  // so a bounded width shortens the padding and not the value.
  EXPECT_LE(s.size(), (1u << 20) + 1);
  EXPECT_EQ(s.back(), '1');
}

TEST(Format, CStringFormatV) {
  // Only a variadic function can produce the va_list that the two members take.
  struct Helper {
    static CString Make(const TCHAR* fmt, ...) {
      va_list args;
      va_start(args, fmt);
      CString s;
      s.FormatV(fmt, args);
      s.AppendFormatV(fmt, args);  // each call takes its own copy of the list
      va_end(args);
      return s;
    }
  };
  EXPECT_EQ(Helper::Make(_T("%d-%s;"), 3, _T("x")), CString(_T("3-x;3-x;")));
}

}  // namespace
