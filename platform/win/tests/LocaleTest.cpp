/*
 * Tests the locale layer: a settable record that stands in for the user's region, number
 * formatting driven by that record or by an explicit NUMBERFMTA, and the code page tied to each
 * thread's locale. The record is shared by the whole process, so tests that change it hold a
 * LocaleScope. One test takes its expected values from Python's locale module, run as a child
 * process. The thread locale is not covered by LocaleScope and is reset by hand.
 */
#include "platform/win/Locale.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/win/CodePage.h"

namespace {

// Puts the record back as it was, so that tests do not leak their region into others.
class LocaleScope {
 public:
  LocaleScope() : m_saved(KvGetLocaleRecord()) {}
  // Availability is set to true whatever it was before, so a test that turns it off needs no
  // cleanup of its own.
  ~LocaleScope() {
    KvSetLocaleRecord(m_saved);
    KvSetLocaleAvailable(true);
  }

 private:
  KvLocaleRecord m_saved;
};

// Returns "?" when the call reports failure, so a failed read cannot be mistaken for an empty
// value.
std::string Info(LCTYPE type) {
  char buffer[32] = {};
  return GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, sizeof buffer) > 0 ? buffer : "?";
}

// Formats with an explicit NUMBERFMTA, so the record's own settings are not what is tested here. A
// result of 0 becomes "<0>", which the table uses as the expected text for refused input. The
// casts are there because the structure's separator fields are not const.
std::string Number(const char* value, UINT digits, UINT leadingZero, UINT grouping,
                   const char* decimal, const char* thousand, UINT negative) {
  NUMBERFMTA f{
      digits,  leadingZero, grouping, const_cast<LPSTR>(decimal), const_cast<LPSTR>(thousand),
      negative};
  char out[64] = {};
  return GetNumberFormatA(LOCALE_USER_DEFAULT, 0, value, &f, out, sizeof out) > 0 ? out : "<0>";
}

TEST(Locale, RecordValuesAreReadBackAndCanBeMadeUnreadable) {
  LocaleScope scope;
  EXPECT_EQ(Info(LOCALE_SDECIMAL), ".");
  EXPECT_EQ(Info(LOCALE_STHOUSAND), ",");
  EXPECT_EQ(Info(LOCALE_SGROUPING), "3;0");
  EXPECT_EQ(Info(LOCALE_INEGNUMBER), "1");
  // Fields that are not set keep their defaults, so the grouping is still "3;0" below: three
  // characters and the terminator make the expected length of 4.
  KvLocaleRecord de;
  de.decimal = ",";
  de.thousand = ".";
  de.negativeOrder = 0;
  KvSetLocaleRecord(de);
  EXPECT_EQ(Info(LOCALE_SDECIMAL), ",");
  EXPECT_EQ(Info(LOCALE_INEGNUMBER), "0");
  // Size 0 asks for the length with the terminator; a short buffer fails.
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SGROUPING, nullptr, 0), 4);
  char small[2];
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SGROUPING, small, 2), 0);
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, 0x7777, small, 2), 0);
  KvSetLocaleAvailable(false);
  EXPECT_EQ(Info(LOCALE_SDECIMAL), "?");
}

TEST(Locale, NumbersAreRoundedGroupedAndSigned) {
  struct Case {
    const char* value;
    UINT digits, leadingZero, grouping;
    const char *decimal, *thousand;
    UINT negative;
    const char* want;
  };
  // Halves round away from zero, so .895 gives .90, and a carry can open a new group: 999.996
  // becomes 1,000.00. Grouping 32 means three digits next to the decimal point and then twos:
  // 12345678 splits into 1,23,45,678. The negative orders 0 to 4 are parentheses, "-1", "- 1",
  // "1-" and "1 -". Letters, a lone sign and exponents are refused.
  const Case cases[] = {
      {"1234567.891", 2, 1, 3, ".", ",", 1, "1,234,567.89"},
      {"1234567.895", 2, 1, 3, ",", ".", 1, "1.234.567,90"},
      {"999.996", 2, 1, 3, ".", ",", 1, "1,000.00"},
      {"-0.5", 1, 0, 3, ".", ",", 1, "-.5"},
      {"0.5", 1, 1, 3, ".", ",", 1, "0.5"},
      {".25", 2, 1, 3, ".", ",", 1, "0.25"},
      {"12345678", 0, 1, 32, ".", ",", 1, "1,23,45,678"},
      {"12345678", 0, 1, 0, ".", ",", 1, "12345678"},
      {"-1234.5", 1, 1, 3, ".", ",", 0, "(1,234.5)"},
      {"-1234.5", 1, 1, 3, ".", ",", 2, "- 1,234.5"},
      {"-1234.5", 1, 1, 3, ".", ",", 3, "1,234.5-"},
      {"-1234.5", 1, 1, 3, ".", ",", 4, "1,234.5 -"},
      {"7", 3, 1, 3, ".", ",", 1, "7.000"},
      {"12a", 0, 1, 3, ".", ",", 1, "<0>"},
      {"-", 0, 1, 3, ".", ",", 1, "<0>"},
      {"1e5", 0, 1, 3, ".", ",", 1, "<0>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(
        Number(c.value, c.digits, c.leadingZero, c.grouping, c.decimal, c.thousand, c.negative),
        c.want)
        << c.value;
}

TEST(Locale, NumberFormatWithoutFormatUsesTheRecord) {
  LocaleScope scope;
  KvLocaleRecord india;
  // The closing 0 repeats the last size, so groups after the first have two digits. With one
  // decimal, -1234567.25 becomes -12,34,567.3.
  india.grouping = "3;2;0";
  india.digits = 1;
  KvSetLocaleRecord(india);
  char out[32];
  ASSERT_GT(GetNumberFormatA(LOCALE_USER_DEFAULT, 0, "-1234567.25", nullptr, out, sizeof out), 0);
  EXPECT_STREQ(out, "-12,34,567.3");
  // "1,234.0" has seven characters, so 8 with the terminator is needed and a buffer of 7 fails.
  EXPECT_EQ(GetNumberFormatA(LOCALE_USER_DEFAULT, 0, "1234", nullptr, nullptr, 0), 8);
  EXPECT_EQ(GetNumberFormatA(LOCALE_USER_DEFAULT, 0, "1234", nullptr, out, 7), 0);
}

// The region's own conventions from the C library's locale tables (through Python), put into
// the record: the formatted numbers must agree with the library's grouping of the same values.
TEST(Locale, AgreesWithTheSystemLocalesGroupedFormat) {
  // Python prints each value already rounded to two decimals, so only grouping, separators and
  // sign are compared. Separators and results travel as hex because they may hold spaces or
  // multibyte characters, which sscanf would split or the reader could not tell apart.
  const char* script =
      "import locale, sys\n"
      "values = [0.5, 12.25, 1234.5, 1234567.125, -9876543.75, -0.25, 100000]\n"
      "for name in ('de_DE.UTF-8', 'fr_FR.UTF-8'):\n"
      "    try:\n"
      "        locale.setlocale(locale.LC_ALL, name)\n"
      "    except locale.Error:\n"
      "        print('missing'); continue\n"
      "    c = locale.localeconv()\n"
      "    g = c['grouping']\n"
      "    print('locale', c['decimal_point'].encode().hex(), c['thousands_sep'].encode().hex(),\n"
      "          g[0] if g else 0, g[1] if len(g) > 1 else 0)\n"
      "    for v in values:\n"
      "        print('%.2f' % v, locale.format_string('%.2f', v, grouping=True).encode().hex())\n";
  // A file of its own: both families' test programs run this at the same time.
  std::string path = ::testing::TempDir() + "locale_check_XXXXXX.py";
  // mkstemps fills in the X characters in place; the 3 is the length of the ".py" suffix it must
  // keep.
  const int fd = mkstemps(path.data(), 3);
  ASSERT_GE(fd, 0);
  close(fd);
  FILE* f = fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs(script, f);
  fclose(f);
  FILE* p = popen(("/usr/bin/python3 " + path).c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::vector<std::string> lines;
  char line[512];
  while (fgets(line, sizeof line, p) != nullptr) lines.push_back(line);
  pclose(p);
  remove(path.c_str());
  auto unhex = [](const std::string& h) {
    std::string out;
    for (size_t i = 0; i + 1 < h.size(); i += 2)
      out += static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16));
    return out;
  };
  LocaleScope scope;
  int compared = 0;
  for (const std::string& l : lines) {
    if (l.rfind("missing", 0) == 0) continue;
    char a[64], b[64], c[64];
    int g0 = 0, g1 = 0;
    // A header line sets the record for all value lines up to the next header, so the lines must
    // be handled in order.
    if (sscanf(l.c_str(), "locale %63s %63s %d %d", a, b, &g0, &g1) == 4) {
      KvLocaleRecord r;
      r.decimal = unhex(a);
      r.thousand = unhex(b);
      // Turns the first two group sizes into the record's form: 3 and 3, or 3 and 0, give "3;0",
      // while 3 and 2 give "3;2;0".
      r.grouping = std::to_string(g0) + ";" + std::to_string(g1 == g0 || g1 == 0 ? 0 : g1) +
                   (g1 == g0 || g1 == 0 ? "" : ";0");
      KvSetLocaleRecord(r);
      continue;
    }
    ASSERT_EQ(sscanf(l.c_str(), "%63s %63s", a, c), 2) << l;
    char out[64];
    ASSERT_GT(GetNumberFormatA(LOCALE_USER_DEFAULT, 0, a, nullptr, out, sizeof out), 0) << a;
    EXPECT_EQ(std::string(out), unhex(c)) << a;
    ++compared;
  }
  if (compared == 0) GTEST_SKIP() << "neither de_DE.UTF-8 nor fr_FR.UTF-8 is installed";
  // Two locales with seven values each make 14; a change to the script's lists must change this
  // number too.
  EXPECT_EQ(compared, 14);
}

TEST(ThreadLocale, TheThreadsCodePageFollowsItsLocaleAndNoOtherThreads) {
  const UINT acp = GetACP();
  // Locale 0 and 1049 are expected to give the process's own code page, so that is read at run
  // time and not written as a number.
  struct Case {
    LCID locale;
    UINT codePage;
  } cases[] = {{0, acp},    {1033, 1252}, {2057, 1252}, {1031, 1252}, {2052, 936},
               {1028, 950}, {3076, 950},  {1041, 932},  {1042, 949},  {1049, acp}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(KvLocaleCodePage(c.locale), c.codePage);
  }
  ASSERT_EQ(GetThreadLocale(), 0u);
  // "\xe9" is e-acute in 1252; in 936 it starts a two-byte character.
  const std::wstring before = WinMultiByteToWide("caf\xe9", CP_THREAD_ACP);
  EXPECT_EQ(before, WinMultiByteToWide("caf\xe9", CP_ACP));
  EXPECT_TRUE(SetThreadLocale(1033));
  EXPECT_EQ(WinMultiByteToWide("caf\xe9", CP_THREAD_ACP), L"caf\u00e9");
  EXPECT_EQ(WinWideToMultiByte(L"caf\u00e9", CP_THREAD_ACP), "caf\xe9");
  // Runs while this thread is still set to 1033, so getting the earlier result shows that the
  // setting is not shared. The join below keeps the captured references valid.
  std::thread other([&] {
    EXPECT_EQ(GetThreadLocale(), 0u) << "each thread starts at the default";
    EXPECT_EQ(WinMultiByteToWide("caf\xe9", CP_THREAD_ACP), before);
  });
  other.join();
  EXPECT_EQ(GetACP(), acp) << "the process's code page stays";
  // The locale stays with the thread after the test, and the assertion above relies on starting
  // from 0.
  SetThreadLocale(0);
}

}  // namespace
