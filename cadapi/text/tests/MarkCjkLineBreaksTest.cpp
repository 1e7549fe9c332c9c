// Line-break marks between double-byte characters, and the kinsoku tables checked against
// Python's own code page decoders.
#include "cadapi/text/MarkCjkLineBreaks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "cadapi/draw/tests/DrawTestSupport.h"

namespace {

TEST(MarkCjkLineBreaks, LeadByteAtTheEndStandsAlone) {
  // The text sits in a block of exactly its size, so reading past its zero is caught.
  const char bytes[] = "\xB0\xA1\xB0";
  // sizeof counts the closing zero, so the block is 4 bytes long and ends right after it.
  auto exact = std::make_unique<char[]>(sizeof bytes);
  std::memcpy(exact.get(), bytes, sizeof bytes);
  // The last 0xB0 could begin a double-byte character but has no second byte. It must be passed on
  // as a single byte, with no mark put before it.
  EXPECT_EQ(MarkCjkLineBreaks(exact.get(), 936), std::string(bytes));
  // Alone, 0xB0 is the single byte of the table of characters that may not begin a line.
  EXPECT_EQ(KinsokuClass(936, exact.get() + 2), 2);
  const char lone[] = "\x81";
  auto one = std::make_unique<char[]>(sizeof lone);
  std::memcpy(one.get(), lone, sizeof lone);
  EXPECT_EQ(MarkCjkLineBreaks(one.get(), 932), std::string(lone));
  // Like 0xB0 above, 0x81 is a lead byte without a second one, but as a single byte it is in
  // neither table, so its class is 0.
  EXPECT_EQ(KinsokuClass(932, one.get()), 0);
}

TEST(MarkCjkLineBreaks, ClassesOfOtherCodePagesAreZero) {
  EXPECT_EQ(KinsokuClass(1252, "!"), 0);
  EXPECT_TRUE(KinsokuTable(1252, true).empty());
  // Class 2 stands for characters that may not begin a line, class 1 for those that may not end
  // one.
  EXPECT_EQ(KinsokuClass(950, "\xA1\x41"), 2);
  EXPECT_EQ(KinsokuClass(932, "\x81\x6D"), 1);
}

bool HavePython() {
  return std::system("/usr/bin/python3 -c 'import unicodedata' >/dev/null 2>&1") == 0;
}

TEST(MarkCjkLineBreaks, DoubleByteTableCodesArePunctuationDigitsOrKana) {
  if (!HavePython()) GTEST_SKIP() << "/usr/bin/python3 is not available";
  ScratchFolder dir;
  ASSERT_FALSE(dir.Path().empty());
  const std::string codes = dir.Path() + "/codes.txt";
  const std::string script = dir.Path() + "/check.py";
  int count = 0;
  {
    std::ofstream out(codes);
    // Single-byte entries are left out, since the script decodes exactly two bytes for each code.
    for (int page : {932, 936, 950})
      for (bool noEnd : {true, false})
        for (uint32_t code : KinsokuTable(page, noEnd))
          if (code > 0xFF) {
            // The stream goes back to decimal after each code; otherwise the next page number
            // would be written in hex, 936 as 3a8.
            out << page << ' ' << std::hex << code << std::dec << '\n';
            ++count;
          }
  }
  // With an empty list the script would find nothing bad and succeed, so the number of codes is
  // checked as well.
  EXPECT_GT(count, 150);
  {
    std::ofstream out(script);
    // A code passes if it decodes to one character that is punctuation, a symbol, a number, a
    // modifier letter or kana. A code that does not decode or gives a CJK ideograph is listed, and
    // the script then exits with 1.
    out << "import sys, unicodedata\n"
           "names = {'932': 'cp932', '936': 'gbk', '950': 'cp950'}\n"
           "bad = []\n"
           "for line in open(sys.argv[1]):\n"
           "    page, code = line.split()\n"
           "    try:\n"
           "        ch = int(code, 16).to_bytes(2, 'big').decode(names[page])\n"
           "    except UnicodeDecodeError:\n"
           "        bad.append(line.strip()); continue\n"
           "    cat = unicodedata.category(ch)\n"
           "    name = unicodedata.name(ch, '')\n"
           "    kana = 'KATAKANA' in name or 'HIRAGANA' in name\n"
           "    if len(ch) != 1 or 'CJK UNIFIED' in name or not (cat[0] in 'PSN' or cat == 'Lm' or "
           "kana):\n"
           "        bad.append(line.strip() + ' ' + name)\n"
           "print('\\n'.join(bad))\n"
           "sys.exit(1 if bad else 0)\n";
  }
  const std::string command = "/usr/bin/python3 " + script + " " + codes;
  EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
