/*
 * Checks font enumeration against a made-up list of families and then against the fonts installed
 * on the machine. Enumerate builds the request and passes a vector through the call's parameter to
 * Record, which appends what it is told and decides whether the walk goes on. The fixture sets the
 * made-up list before its test and clears it afterwards, so the machine's test does not depend on
 * it.
 */
#include "platform/ui/UiFontFamilies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Seen {
  CString face;
  BYTE charSet;
  DWORD type;
  BYTE pitch;
};

int Record(const LOGFONT* font, const TEXTMETRIC*, DWORD type, LPARAM param) {
  auto* seen = reinterpret_cast<std::vector<Seen>*>(param);
  // Stored before the name is tested, so the face that ends the walk is itself in the results.
  seen->push_back({font->lfFaceName, font->lfCharSet, type, font->lfPitchAndFamily});
  // A face named "Stop" ends the enumeration.
  return CString(font->lfFaceName) == _T("Stop") ? 0 : 1;
}

std::vector<Seen> Enumerate(BYTE charSet, const TCHAR* face, int* result = nullptr) {
  LOGFONT wanted{};
  wanted.lfCharSet = charSet;
  // Copies at most 31 characters; the zeroed structure supplies the terminator.
  for (int i = 0; face[i] != 0 && i < LF_FACESIZE - 1; ++i) wanted.lfFaceName[i] = face[i];
  std::vector<Seen> seen;
  const int answer =
      EnumFontFamiliesExW(nullptr, &wanted, Record, reinterpret_cast<LPARAM>(&seen), 0);
  if (result != nullptr) *result = answer;
  return seen;
}

class FontFamilies : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<UiFontFamily> families = {
        {_T("Arial"), TRUETYPE_FONTTYPE, VARIABLE_PITCH, {ANSI_CHARSET, EASTEUROPE_CHARSET}},
        {_T("宋体"), TRUETYPE_FONTTYPE, FIXED_PITCH, {ANSI_CHARSET, GB2312_CHARSET}},
        {_T("Fixed"), RASTER_FONTTYPE, FIXED_PITCH, {ANSI_CHARSET}},
        {_T("A face whose name runs past the thirty-one characters"),
         TRUETYPE_FONTTYPE,
         VARIABLE_PITCH,
         {ANSI_CHARSET}},
        {_T("Stop"), TRUETYPE_FONTTYPE, VARIABLE_PITCH, {ANSI_CHARSET}},
        {_T("Never"), TRUETYPE_FONTTYPE, VARIABLE_PITCH, {ANSI_CHARSET}},
    };
    UiSetFontFamilies(&families);
  }
  void TearDown() override { UiSetFontFamilies(nullptr); }
};

// Every family once per character set it covers, narrowed by face and character set, with its
// type and pitch; a procedure answering 0 ends the walk and the call answers 0.
TEST_F(FontFamilies, EachFamilyComesOncePerCharacterSetAndTheProcedureCanStop) {
  int result = -1;
  const std::vector<Seen> all = Enumerate(DEFAULT_CHARSET, _T(""), &result);
  EXPECT_EQ(result, 0);
  // Arial and 宋体 give two entries each, then Fixed, the long name and Stop one each: 2 + 2 + 1 + 1
  // + 1 = 7. Never comes after the stop and is not reached.
  ASSERT_EQ(all.size(), 7u);
  EXPECT_EQ(all[0].face, CString(_T("Arial")));
  EXPECT_EQ(all[1].charSet, EASTEUROPE_CHARSET);
  EXPECT_EQ(all[3].face, CString(_T("宋体")));
  EXPECT_EQ(all[3].charSet, GB2312_CHARSET);
  // The low two bits hold the pitch; the higher ones hold the font family.
  EXPECT_EQ(all[3].pitch & 0x3, FIXED_PITCH);
  EXPECT_EQ(all[4].type, RASTER_FONTTYPE);
  EXPECT_EQ(all[5].face.GetLength(), LF_FACESIZE - 1);
  EXPECT_EQ(all[6].face, CString(_T("Stop")));

  // None of these requests reaches Stop, so each answers 1, even the one that matches no face.
  struct Case {
    BYTE charSet;
    const TCHAR* face;
    size_t count;
    int result;
  } const cases[] = {
      {GB2312_CHARSET, _T(""), 1, 1},
      {DEFAULT_CHARSET, _T("arial"), 2, 1},
      {ANSI_CHARSET, _T("Arial"), 1, 1},
      {DEFAULT_CHARSET, _T("Nowhere"), 0, 1},
  };
  for (const Case& c : cases) {
    // The cast prints the character set as a number, as a BYTE would be streamed as a character.
    SCOPED_TRACE(testing::Message() << int{c.charSet} << " " << CString(c.face).GetLength());
    int answer = -1;
    EXPECT_EQ(Enumerate(c.charSet, c.face, &answer).size(), c.count);
    EXPECT_EQ(answer, c.result);
  }
  EXPECT_EQ(EnumFontFamiliesExW(nullptr, nullptr, Record, 0, 0), 0);
}

// The machine's own families come from fontconfig: the fonts the tests draw with are there as
// TrueType families with the Latin character set.
TEST(FontFamiliesOfTheMachine, TheInstalledFacesAreListedAsTrueType) {
  const std::vector<UiFontFamily> families = UiFontFamilyList();
  // Without this flag the test would pass on a list that lacks the face, as the loop would check
  // nothing.
  bool found = false;
  for (const UiFontFamily& family : families) {
    if (family.face != _T("DejaVu Sans")) continue;
    found = true;
    EXPECT_EQ(family.fontType, TRUETYPE_FONTTYPE);
    ASSERT_FALSE(family.charSets.empty());
    EXPECT_EQ(family.charSets[0], ANSI_CHARSET);
  }
  EXPECT_TRUE(found);
}

}  // namespace
