// Character codes of SHX text and the escape replacement.
#include <gtest/gtest.h>

#include <string>

#include "kernel/fonts/KvShxFilesManage.h"

namespace {

// One call of GetCharCode: the first three fields go in, the last three are what it must answer. A
// negative code is no character: -1 stands for no text, -2 and -3 for the %%o and %%u marks.
struct CodeCase {
  const char* text;
  KvShxFile::ShxFileVersion version;
  bool toUnicode;
  int code;
  int consumed;
  bool doubleByte;
};

const KvShxFile::ShxFileVersion V10 = KvShxFile::kShapes10;
const KvShxFile::ShxFileVersion V11 = KvShxFile::kShapes11;
const KvShxFile::ShxFileVersion UNI = KvShxFile::kUnifontVersion;
const KvShxFile::ShxFileVersion BIG = KvShxFile::kBigfontVersion;

// Only the first item of a string is taken: "Abc" gives 'A' with 1 byte consumed, and %%1234 stops
// after three digits with 123 and 5 bytes. A malformed \U+ or \M+ escape is no error: its
// backslash comes back as a plain character with 1 consumed. A lone byte from 0x80 up is
// sign-extended to 16 bits, which makes 0xB0 into 0xFFB0.
const CodeCase kCodeCases[] = {
    {"", V10, false, -1, 1, false},
    {"Abc", V10, false, 'A', 1, false},
    // Code page 936 pairs: the bytes, or their UTF-16 code.
    {"\xB0\xA1x", V10, false, 0xB0A1, 2, true},
    {"\xB0\xA1", V10, true, 0x554A, 2, true},
    {"\xB0", V10, false, 0xFFB0, 1, false},      // a lead byte at the end names no shape
    {"\xB0\x30", V10, false, 0xFFB0, 1, false},  // a second byte below 0x40 is no pair
    // %% codes by version.
    {"%%c", V10, false, 129, 3, false},
    {"%%C", V11, false, 258, 3, false},
    {"%%c", UNI, false, 0x2205, 3, false},
    {"%%d", V10, false, 127, 3, false},
    {"%%D", V11, false, 256, 3, false},
    {"%%d", BIG, false, 0xB0, 3, false},
    {"%%p", V10, false, 128, 3, false},
    {"%%p", V11, false, 177, 3, false},
    {"%%P", UNI, false, 0xB1, 3, false},
    {"%%o", V10, false, -2, 3, false},
    {"%%U", UNI, false, -3, 3, false},
    {"%%065", V10, false, 65, 5, false},
    {"%%1234", V10, false, 123, 5, false},
    {"%%7x", V10, false, 7, 3, false},
    {"%%x", V10, false, 'x', 3, false},
    {"%%\xFF", V10, false, 0xFFFF, 3, false},  // never one of the negative answers
    {"%%\xFD", V10, false, 0xFFFD, 3, false},
    {"%%", V10, false, '%', 1, false},
    {"%a", V10, false, '%', 1, false},
    // \U+ and \M+ escapes.
    {"\\U+00B0", V10, false, 127, 7, false},
    {"\\u+00b0", V11, false, 256, 7, false},
    {"\\U+00B0", UNI, false, 0xB0, 7, false},
    {"\\U+00B1", V11, false, 257, 7, false},
    {"\\U+2205", V10, false, 129, 7, false},
    {"\\U+4E2D", V10, false, 0x4E2D, 7, false},
    {"\\U+b0a1", UNI, false, 0xB0A1, 7, true},
    {"\\M+1B0A1", UNI, false, 0xB0A1, 8, true},
    {"\\m+51234", UNI, false, 0x1234, 8, false},
    {"\\M+6B0A1", UNI, false, '\\', 1, false},
    {"\\U+12", UNI, false, '\\', 1, false},
    {"\\U+12G4", UNI, false, '\\', 1, false},
    {"\\U+220", V10, false, '\\', 1, false},
    {"\\X+1234", UNI, false, '\\', 1, false},
    {"\\U1234", UNI, false, '\\', 1, false},
    {"\\", UNI, false, '\\', 1, false},
};

}  // namespace

TEST(KvShxCharCode, Table) {
  KvShxFilesManage manager;
  for (const CodeCase& c : kCodeCases) {
    // Both outputs start at values the row does not expect, so a call that leaves one unwritten
    // fails.
    int consumed = -9;
    bool doubleByte = !c.doubleByte;
    const int code = manager.GetCharCode(c.text, c.version, consumed, doubleByte, c.toUnicode);
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_EQ(consumed, c.consumed) << c.text;
    EXPECT_EQ(doubleByte, c.doubleByte) << c.text;
  }
  int consumed = 0;
  bool doubleByte = true;
  // Null answers like the empty string: -1, but still with 1 byte consumed.
  EXPECT_EQ(manager.GetCharCode(nullptr, V10, consumed, doubleByte, false), -1);
  EXPECT_EQ(consumed, 1);
  EXPECT_FALSE(doubleByte);
}

TEST(KvShxCharCode, ProcUnicodeReplacesSixEscapes) {
  // U+00D7 turns into '>', U+008C and U+008D vanish, and the last three become code page 936
  // pairs, such as A1 B0 for U+201C.
  EXPECT_EQ(KvShxFilesManage::ProcUnicode("a\\U+00D7b\\U+008C\\U+008Dc\\U+2160\\U+201C\\U+201D"),
            KvStringA("a>bc\xA2\xF1\xA1\xB0\xA1\xB1"));
  // Exact and case-sensitive.
  EXPECT_EQ(KvShxFilesManage::ProcUnicode("\\u+00d7\\U+00D8"), KvStringA("\\u+00d7\\U+00D8"));
}
