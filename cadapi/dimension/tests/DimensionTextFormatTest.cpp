// Dimension texts: numbers in every unit format, stacks, tolerances, limits, alternate units
// and the composed text, against the worked examples and against python3-ezdxf's decimal
// texts and the C library's regional format.
#include "cadapi/dimension/DimensionTextFormat.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "cadapi/dimension/KvDimVarTable.h"
#include "cadapi/dimension/DimensionData.h"
#include "platform/testing/CodePageScope.h"
#include "platform/win/Locale.h"

namespace {

// A table with the usual style values: decimal units at 4 places, text 0.18, no tolerance.
KvDimVarTable Table() {
  KvDimVarTable t;
  t.Init();
  t[kDIMUNIT].intValue = 2;
  t[kDIMLUNIT].intValue = 2;
  t[kDIMDEC].intValue = 4;
  t[kDIMTDEC].intValue = 4;
  t[kDIMADEC].intValue = 0;
  t[kDIMALTU].intValue = 2;
  t[kDIMALTD].intValue = 2;
  t[kDIMALTTD].intValue = 2;
  // With this factor a measurement of 1.0 reads 25.40 in the alternate units.
  t[kDIMALTF].realValue = 25.4;
  t[kDIMLFAC].realValue = 1.0;
  t[kDIMTFAC].realValue = 1.0;
  t[kDIMTXT].realValue = 0.18;
  t[kDIMSCALE].realValue = 1.0;
  t[kDIMDSEP].intValue = '.';
  return t;
}

// Composes the whole text for a measurement. The linear flag chooses between a length and an angle
// in radians, the letter is the radius or diameter mark, and the override stands for the text
// typed into the dimension.
std::string Text(const KvDimVarTable& t, double measurement, const char* letter = nullptr,
                 bool linear = true, const CString& override_ = CString()) {
  DimensionData d;
  // The tolerance height is derived from the table: 0.18 times a DIMTFAC of 0.5 gives the 0.090000
  // seen in one of the stacks below.
  d.toleranceTextHeight = t.Real(kDIMTXT) * t.Real(kDIMTFAC);
  d.dimensionText = override_;
  std::string out;
  EXPECT_EQ(FormatDimensionText(d, &out, measurement, letter, linear, t), 5100);
  return out;
}

// Formats a bare length, without the \A1; lead, affixes or tolerances that the composed text adds.
std::string Distance(double x, int units, int precision, int zin) {
  std::string out;
  EXPECT_EQ(FormatDistance(x, units, precision, &out, zin, '.'), 5100);
  return out;
}

std::string Angle(double a, int units, int precision, int zero = 0) {
  std::string out;
  EXPECT_EQ(FormatAngle(a, units, precision, &out, zero, '.'), 5100);
  return out;
}

// The degree sign as the texts carry it (the ANSI code page's).
std::string Deg() {
  // The letter d is the mark that gets replaced. The result depends on the code page in force, so
  // a test must set its code page before calling this.
  std::string s = "d";
  ReplaceDegreeMarks(s);
  return s;
}

// Puts the regional settings back when a test ends, even if an assertion leaves it early. It must
// be created before the first change, because it saves the record it finds at that moment.
class LocaleScope {
 public:
  LocaleScope() : m_saved(KvGetLocaleRecord()) {}
  ~LocaleScope() {
    KvSetLocaleRecord(m_saved);
    // Availability is not saved; it is set to true whatever it was before.
    KvSetLocaleAvailable(true);
  }

 private:
  KvLocaleRecord m_saved;
};

TEST(DimensionTextFormat, DistancesInEveryUnitFormat) {
  struct Case {
    double x;
    int units, precision, zin;
    const char* want;
  };
  // In the decimal rows zin 4 drops the leading zero (0.5 gives .500), 8 the trailing ones (12.500
  // gives 12.5) and 12 both, though a plain zero still prints 0. In the feet rows zin 0 leaves out
  // zero feet and zero inches, while 1 keeps them: 24 gives 2' or 2'-0.00". The row with 11.999
  // checks the carry: the inches round up to 12 and must become 1'.
  const Case cases[] = {
      {150, 1, 1, 0, "1.5E+02"},
      {-0.00123, 1, 2, 0, "-1.23E-03"},
      {2e16, 2, 2, 0, "2.00E+16"},
      {0.5, 2, 3, 0, "0.500"},
      {0.5, 2, 3, 4, ".500"},
      {-0.5, 2, 3, 12, "-.5"},
      {12.5, 2, 3, 8, "12.5"},
      {0.0, 2, 3, 12, "0"},
      {3.0, 2, 2, 8, "3"},
      // Engineering: feet and decimal inches.
      {30.5, 3, 2, 0, "2'-6.50\""},
      {24.0, 3, 2, 0, "2'"},
      {24.0, 3, 2, 1, "2'-0.00\""},
      {0.5, 3, 2, 1, "0'-0.50\""},
      {0.5, 3, 2, 4, ".50\""},
      // Architectural, not yet stacked.
      {0.5, 4, 4, 0, "1/2\""},
      {0.5, 4, 4, 1, "0'-01/2\""},
      {30.5, 4, 4, 0, "2'-6 1/2\""},
      {24.0, 4, 4, 0, "2'"},
      {24.0, 4, 4, 1, "2'-0\""},
      {-13.25, 4, 4, 0, "-1'-1 1/4\""},
      {0.0, 4, 4, 0, "0\""},
      {11.999, 4, 2, 0, "1'"},
      // Fractional.
      {2.5, 5, 4, 0, "2 1/2"},
      {2.99999, 5, 4, 0, "3"},
      {0.0, 5, 4, 0, "0"},
      {-0.75, 5, 4, 0, "-3/4"},
      {3.0, 5, 4, 0, "3"},
      // 6 and 7 as 4 and 5; unknown units print nothing.
      {0.5, 6, 4, 0, "1/2\""},
      {2.5, 7, 4, 0, "2 1/2"},
      {2.5, 9, 4, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Distance(c.x, c.units, c.precision, c.zin), c.want)
        << c.x << " units " << c.units << " precision " << c.precision << " zin " << c.zin;
  std::string out = "x";
  // A missing output string is refused with an error code instead of being written through.
  EXPECT_EQ(FormatDistance(1, 2, 2, nullptr, 0, '.'), -5001);
  EXPECT_EQ(FormatDecimal(1, 2, 0, nullptr), -5001);
}

TEST(DimensionTextFormat, AnglesAndBearings) {
  // Fixed before Deg() runs, so that the expected strings and the formatted ones use the same
  // bytes for the degree sign.
  kvtest::CodePageScope acp(936);
  const std::string d = Deg();
  EXPECT_EQ(d, "\xA1\xE3");  // the degree sign in code page 936
  struct Case {
    double a;
    int units, precision, zero;
    std::string want;
  };
  // Angles go in as radians. Units 0 gives degrees, 1 degrees, minutes and seconds, 2 grads, 3
  // radians and 4 bearings. A negative quarter turn comes out as 270, and 0.01 radian is 0.573
  // degrees, printed without its leading zero under zero 1. The row with 59.7 seconds rounds to 60
  // and must carry through the minutes to 11 degrees. In bearings, precision 1 shortens a due
  // direction to its letter, while precision 0 spells it out.
  const Case cases[] = {
      {std::numbers::pi / 4, 0, 2, 0, "45.00"},
      {std::numbers::pi / 4, 0, 2, 2, "45"},
      {0.01, 0, 3, 1, ".573"},
      {-std::numbers::pi / 2, 0, 0, 0, "270"},
      {std::numbers::pi / 2, 2, 1, 0, "100.0g"},
      {1.5, 3, 2, 0, "1.50r"},
      {30.5 * std::numbers::pi / 180, 1, 2, 0, "30" + d + "30'"},
      {(10 + 20 / 60.0 + 30.4 / 3600) * std::numbers::pi / 180, 1, 4, 0, "10" + d + "20'30\""},
      {(10 + 59 / 60.0 + 59.7 / 3600) * std::numbers::pi / 180, 1, 3, 0, "11" + d + "0'0\""},
      {(10 + 20 / 60.0 + 30.25 / 3600) * std::numbers::pi / 180, 1, 6, 0, "10" + d + "20'30.25\""},
      {std::numbers::pi / 2, 4, 1, 0, "N"},
      {std::numbers::pi / 2, 4, 0, 0, "N 0" + d + " W"},
      {0, 4, 1, 0, "E"},
      {0, 4, 0, 0, "N 90" + d + " E"},
      {std::numbers::pi, 4, 0, 0, "S 90" + d + " W"},
      {3 * std::numbers::pi / 2, 4, 1, 0, "S"},
      {std::numbers::pi / 3, 4, 0, 0, "N 30" + d + " E"},
      {2 * std::numbers::pi / 3, 4, 0, 0, "N 30" + d + " W"},
      {4 * std::numbers::pi / 3, 4, 0, 0, "S 30" + d + " W"},
      {5 * std::numbers::pi / 3, 4, 0, 0, "S 30" + d + " E"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Angle(c.a, c.units, c.precision, c.zero), c.want)
        << c.a << " units " << c.units << " precision " << c.precision;
  // A non-empty start value makes the check for an empty string meaningful: the refused call must
  // have cleared it.
  std::string out = "x";
  EXPECT_EQ(FormatDegMinSec(1.0, -1, &out), -5001);
  EXPECT_EQ(out, "");
  EXPECT_EQ(FormatAngle(1.0, 0, 2, nullptr, 0, '.'), -5001);
}

// Values from the drawing that make no number: each ends in a text or a refusal, never in a
// conversion the type cannot hold (a huge value to long, not a number to int, the negation of
// the least int) or a zero byte in the text.
TEST(DimensionTextFormat, VariablesAndValuesThatMakeNoNumberAreRefusedOrKept) {
  const double nan = std::nan("");
  std::string out;
  // Not a number is refused in both formats that split a value into whole and fractional parts.
  EXPECT_EQ(FormatDegMinSec(nan, 2, &out), -5001);
  EXPECT_EQ(FormatDistance(nan, 5, 4, &out, 0, '.'), -5001);
  for (double huge : {1e300, -1e300, 3e10}) {
    SCOPED_TRACE(huge);
    EXPECT_EQ(FormatDegMinSec(huge, 4, &out), 5100);
    // The conversion stops at the first character that is not a digit, which leaves the whole
    // degrees. The bounds exclude 361, so a full turn of 360 in either direction still passes.
    const int degrees = std::atoi(out.c_str());
    EXPECT_GT(degrees, -361);
    EXPECT_LT(degrees, 361);
  }
  // Beyond a long the whole number keeps its digits.
  EXPECT_EQ(FormatDistance(1e20, 5, 4, &out, 0, '.'), 5100);
  // 1e20 and 2.5e19 are exact as doubles, so their full digits are known, and both lie beyond the
  // 9.2e18 or so that a 64-bit long can hold.
  EXPECT_EQ(out, "100000000000000000000");
  EXPECT_EQ(FormatDistance(-2.5e19, 5, 4, &out, 0, '.'), 5100);
  EXPECT_EQ(out, "-25000000000000000000");

  struct Case {
    const char* what;
    std::function<void(KvDimVarTable&)> set;
    std::string want;
  };
  // 256 plus a comma would turn into a comma if it were cut down to one byte, so the point in the
  // expected text shows that the value was refused rather than shortened. Zero and the control
  // character fall back to the point as well.
  const Case cases[] = {
      {"a separator beyond a byte", [](KvDimVarTable& t) { t[kDIMDSEP].intValue = 256 + ','; },
       "\\A1;2.5000"},
      {"a zero separator", [](KvDimVarTable& t) { t[kDIMDSEP].intValue = 0; }, "\\A1;2.5000"},
      {"a control separator", [](KvDimVarTable& t) { t[kDIMDSEP].intValue = 10; }, "\\A1;2.5000"},
      {"a comma", [](KvDimVarTable& t) { t[kDIMDSEP].intValue = ','; }, "\\A1;2,5000"},
      {"the least unit with a tolerance",
       [](KvDimVarTable& t) {
         // The number and its tolerance are still composed for this unit, but the result carries
         // no \A1; lead.
         t[kDIMUNIT].intValue = INT_MIN;
         t[kDIMTOL].intValue = 1;
         t[kDIMTP].realValue = 0.1;
         t[kDIMTM].realValue = 0.1;
       },
       "2.5000%%p0.1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh table, so settings can't leak from one row to the next.
    KvDimVarTable t = Table();
    c.set(t);
    const std::string text = Text(t, 2.5);
    // The search covers the string's full length, so it finds a zero byte that a C string
    // comparison would stop at.
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_EQ(text, c.want);
  }
}

TEST(DimensionTextFormat, ComposedLinearTexts) {
  struct Case {
    const char* what;
    std::function<void(KvDimVarTable&)> set;
    double measurement;
    const char* letter;
    std::string want;
  };
  // In the expected texts %%c is the diameter sign, %%p plus-minus, \S a stack, \H a text height
  // and \A1; the lead in front of the measurement. Braces limit a height change to the stack they
  // enclose.
  const Case cases[] = {
      {"plain", [](KvDimVarTable&) {}, 2.5, nullptr, "\\A1;2.5000"},
      {"diameter", [](KvDimVarTable&) {}, 2.5, "D", "\\A1;%%c2.5000"},
      {"lfac and rounding",
       [](KvDimVarTable& t) {
         // The sign of the factor has no effect here: 1.3 times 2 is 2.6, which the step of 0.25
         // rounds to 2.5.
         t[kDIMLFAC].realValue = -2;
         t[kDIMRND].realValue = 0.25;
         t[kDIMDEC].intValue = 2;
       },
       1.3, nullptr, "\\A1;2.50"},
      {"rounding tie goes down",
       [](KvDimVarTable& t) {
         // 1.25 lies halfway between 1.0 and 1.5. Rounding half away from zero would give 1.5, so
         // this row pins the other choice.
         t[kDIMRND].realValue = 0.5;
         t[kDIMDEC].intValue = 1;
       },
       1.25, nullptr, "\\A1;1.0"},
      {"architectural half inch", [](KvDimVarTable& t) { t[kDIMUNIT].intValue = 4; }, 0.5, nullptr,
       "\\A1;{\\H1.000000x;\\S1/2;}\""},
      {"architectural half inch with feet",
       [](KvDimVarTable& t) {
         // With zin 1 the zero feet and zero inches stay, and the stacked fraction follows the
         // inches directly.
         t[kDIMUNIT].intValue = 4;
         t[kDIMZIN].intValue = 1;
       },
       0.5, nullptr, "\\A1;0'-0{\\H1.000000x;\\S1/2;}\""},
      {"fractional stack", [](KvDimVarTable& t) { t[kDIMUNIT].intValue = 5; }, 2.5, nullptr,
       "\\A1;2{\\H1.000000x;\\S1/2;}"},
      {"symmetric tolerance",
       [](KvDimVarTable& t) {
         // Equal plus and minus values collapse into a single plus-minus figure instead of a
         // stack.
         t[kDIMTOL].intValue = 1;
         t[kDIMTP].realValue = 0.1;
         t[kDIMTM].realValue = 0.1;
         t[kDIMTDEC].intValue = 1;
         t[kDIMDEC].intValue = 2;
       },
       3.0, nullptr, "\\A1;3.00%%p0.1"},
      {"tolerance stack",
       [](KvDimVarTable& t) {
         // Unequal values make a stack, with the plus value above the minus value.
         t[kDIMTOL].intValue = 1;
         t[kDIMTP].realValue = 0.2;
         t[kDIMTM].realValue = 0.1;
         t[kDIMTDEC].intValue = 1;
         t[kDIMDEC].intValue = 2;
       },
       3.0, nullptr, "\\A1;3.00\\S+0.2^-0.1;"},
      {"negative tolerance keeps its sign",
       [](KvDimVarTable& t) {
         // The upper value prints as -0.2, not +-0.2. The factor of 0.5 also makes the tolerance
         // smaller than the main text, which brings in the braces and the explicit height.
         t[kDIMTOL].intValue = 1;
         t[kDIMTP].realValue = -0.2;
         t[kDIMTM].realValue = 0.1;
         t[kDIMTDEC].intValue = 1;
         t[kDIMDEC].intValue = 2;
         t[kDIMTFAC].realValue = 0.5;
       },
       3.0, nullptr, "\\A1;3.00{\\H0.090000;\\S-0.2^-0.1;}"},
      {"limits",
       [](KvDimVarTable& t) {
         // Limits replace the measurement: 3.0 plus 0.2 stands over 3.0 minus 0.1, and the radius
         // letter stays in front of the stack.
         t[kDIMLIM].intValue = 1;
         t[kDIMTP].realValue = 0.2;
         t[kDIMTM].realValue = 0.1;
         t[kDIMTDEC].intValue = 1;
       },
       3.0, "R", "\\A1;R\\S3.2^2.9;"},
      {"prefix and suffix",
       [](KvDimVarTable& t) {
         // The measurement takes the place of <>; in the next row there is no such mark, and the
         // whole text goes behind the number.
         t[kDIMPOST].textValue = _T("L=<>mm");
         t[kDIMDEC].intValue = 1;
       },
       3.0, nullptr, "\\A1;L=3.0mm"},
      {"suffix only",
       [](KvDimVarTable& t) {
         t[kDIMPOST].textValue = _T("mm");
         t[kDIMDEC].intValue = 1;
       },
       3.0, nullptr, "\\A1;3.0mm"},
      {"alternate units",
       [](KvDimVarTable& t) {
         t[kDIMALT].intValue = 1;
         t[kDIMDEC].intValue = 2;
         // Here [] marks the place of the alternate number, and the suffix ends up inside the
         // brackets that enclose it.
         t[kDIMAPOST].textValue = _T("[]mm");
       },
       1.0, nullptr, "\\A1;1.00 [25.40mm]"},
      {"alternate units in tall brackets",
       [](KvDimVarTable& t) {
         // The tolerances are converted too: 0.2 times 25.4 is 5.08 and 0.1 times 25.4 is 2.54,
         // shown as 5.1 and 2.5 at one decimal. The brackets are drawn 0.432 high, which is 2.4
         // times the text height of 0.18, to span the stack.
         t[kDIMALT].intValue = 1;
         t[kDIMDEC].intValue = 2;
         t[kDIMTOL].intValue = 1;
         t[kDIMTP].realValue = 0.2;
         t[kDIMTM].realValue = 0.1;
         t[kDIMTDEC].intValue = 1;
         t[kDIMALTTD].intValue = 1;
       },
       1.0, nullptr,
       "\\A1;1.00\\S+0.2^-0.1; {\\o\\l\\H0.432000;[}25.40\\S+5.1^-2.5;{\\o\\l\\H0.432000;]}"},
  };
  for (const Case& c : cases) {
    KvDimVarTable t = Table();
    c.set(t);
    EXPECT_EQ(Text(t, c.measurement, c.letter), c.want) << c.what;
  }
}

TEST(DimensionTextFormat, AngularTextsAndOverrides) {
  KvDimVarTable t = Table();
  t[kDIMAUNIT].intValue = 0;
  // For angles this sets the decimals, so a quarter of pi reads 45.0 followed by the %%d degree
  // mark.
  t[kDIMADEC].intValue = 1;
  EXPECT_EQ(Text(t, std::numbers::pi / 4, nullptr, false), "\\A1;45.0%%d");
  t[kDIMPOST].textValue = _T("a<>b");
  EXPECT_EQ(Text(t, std::numbers::pi / 4, nullptr, false), "\\A1;a45.0%%db");
  // A lone < is no placeholder. The angle then comes back without the affix and without the \A1;
  // lead.
  t[kDIMPOST].textValue = _T("a<b");
  EXPECT_EQ(Text(t, std::numbers::pi / 4, nullptr, false), "45.0%%d");
  t[kDIMPOST].textValue = _T("");
  // A negative angular precision hands the choice to DIMDEC, here 2, so the angle reads 45.00.
  t[kDIMADEC].intValue = -1;
  t[kDIMDEC].intValue = 2;
  EXPECT_EQ(Text(t, std::numbers::pi / 4, nullptr, false), "\\A1;45.00%%d");
  // An override with "<>" keeps the measurement in front of the word; without it, alone.
  KvDimVarTable l = Table();
  l[kDIMDEC].intValue = 1;
  EXPECT_EQ(Text(l, 2.0, nullptr, true, _T("<> TYP")), "\\A1;2.0 TYP");
  // The first <> is replaced and the second stays as typed. The \A1; lead goes with the
  // measurement, not to the start of the text, which is why FIXED has none.
  EXPECT_EQ(Text(l, 2.0, nullptr, true, _T("A <> B <>")), "A \\A1;2.0 B <>");
  EXPECT_EQ(Text(l, 2.0, nullptr, true, _T("FIXED")), "FIXED");
}

// Texts from drawings can be as long as they like: prefix, number, tolerance stack, suffix and
// the alternate units all reach the result, however much longer than any fixed buffer.
TEST(DimensionTextFormat, LongDrawingTextsComposeWhole) {
  KvDimVarTable t = Table();
  // Each text within the 2048 characters a drawing may hand in; together far beyond.
  const std::string pre(1000, 'p'), post(1000, 's'), apre(1000, 'q'), apost(1000, 't');
  // Each affix comes to 2002 characters with its mark, just within the limit of 2048.
  t[kDIMPOST].textValue = CString((pre + "<>" + post).c_str());
  t[kDIMAPOST].textValue = CString((apre + "[]" + apost).c_str());
  t[kDIMALT].intValue = 1;
  t[kDIMTOL].intValue = 1;
  t[kDIMTP].realValue = 0.2;
  t[kDIMTM].realValue = 0.1;
  t[kDIMDEC].intValue = 2;
  t[kDIMTDEC].intValue = 1;
  t[kDIMALTTD].intValue = 1;
  DimensionData d;
  d.toleranceTextHeight = 0.18;
  // 2040 letters and the mark make 2042 characters, so the override is still accepted and the
  // measurement lands at its very end.
  d.dimensionText = CString((std::string(2040, 'o') + "<>").c_str());
  std::string out;
  ASSERT_EQ(FormatDimensionText(d, &out, 1.0, nullptr, true, t), 5100);
  EXPECT_EQ(out, std::string(2040, 'o') + "\\A1;" + pre + "1.00\\S+0.2^-0.1;" + post +
                     " {\\o\\l\\H0.432000;[}" + apre + "25.40\\S+5.1^-2.5;" + apost +
                     "{\\o\\l\\H0.432000;]}");
  // Longer than the longest text a drawing may hand in: not used.
  d.dimensionText = CString(std::string(2049, 'x').c_str());
  // Alternate units and tolerance go off so that the expected text shows just the fate of the two
  // overlong strings.
  t[kDIMALT].intValue = 0;
  t[kDIMTOL].intValue = 0;
  t[kDIMPOST].textValue = CString(std::string(2049, 's').c_str());
  // The output still holds the long text from before, so this also checks that a call replaces the
  // string instead of adding to it.
  ASSERT_EQ(FormatDimensionText(d, &out, 1.0, nullptr, true, t), 5100);
  EXPECT_EQ(out, "\\A1;1.00");
}

// Regional decimal texts keep the region's separators through the stacking step: a thousands
// separator "." must not be turned into the decimal separator.
TEST(DimensionTextFormat, RegionalUnitsKeepTheirSeparators) {
  LocaleScope scope;
  KvLocaleRecord de;
  de.decimal = ",";
  de.thousand = ".";
  KvSetLocaleRecord(de);
  KvDimVarTable t = Table();
  // Unit 8 takes its separators from the regional record, so the point set as DIMDSEP in the table
  // must not appear as the decimal mark.
  t[kDIMUNIT].intValue = 8;
  t[kDIMDEC].intValue = 2;
  EXPECT_EQ(Text(t, 1234567.5), "\\A1;1.234.567,50");
  // Both zeros around the separator go: 0,50 becomes ,5.
  t[kDIMZIN].intValue = 12;
  EXPECT_EQ(Text(t, 0.5), "\\A1;,5");
  // Without regional settings the format falls back to a comma for thousands and a point for
  // decimals, although the German-style record is still stored.
  KvSetLocaleAvailable(false);
  t[kDIMZIN].intValue = 0;
  EXPECT_EQ(Text(t, 1234.5), "\\A1;1,234.50");
}

// Runs a script and returns its output line by line, with line ends stripped. Error output is
// merged in, so a Python failure shows up as unexpected lines; an empty result can mean that the
// script file could not be created.
std::vector<std::string> RunPython(const std::string& script) {
  // A file of its own: both families' test programs run this at the same time.
  std::string path = ::testing::TempDir() + "dim_text_check_XXXXXX.py";
  // The 3 is the length of the .py ending, which has to stay behind the characters being replaced.
  // The call writes the unique name back into path.
  const int fd = mkstemps(path.data(), 3);
  if (fd < 0) return {};
  close(fd);
  FILE* f = fopen(path.c_str(), "w");
  if (f == nullptr) return {};
  fputs(script.c_str(), f);
  fclose(f);
  std::vector<std::string> lines;
  if (FILE* p = popen(("/usr/bin/python3 " + path + " 2>&1").c_str(), "r")) {
    char line[1024];
    while (fgets(line, sizeof line, p) != nullptr) {
      std::string l = line;
      while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
      lines.push_back(l);
    }
    // Waits for Python to finish, so the script is removed after its last use.
    pclose(p);
  }
  remove(path.c_str());
  return lines;
}

// Decimal texts over a table of DIMDEC, DIMZIN, DIMRND and DIMDSEP, as ezdxf formats them.
TEST(DimensionTextFormat, DecimalTextsAgreeWithEzdxf) {
  const double values[] = {1234.5678, 0.4567, 12.3, 5.0, 0.07, 98.765, 0.0004321};
  const int decs[] = {0, 2, 4};
  const int zins[] = {0, 4, 8, 12};
  const double rnds[] = {0.0, 0.25, 0.1};
  const char seps[] = {'.', ','};
  std::string script =
      "from ezdxf.render.dim_base import format_text\n"
      "cases = [\n";
  struct Case {
    double value, rnd;
    int dec, zin;
    char sep;
  };
  std::vector<Case> cases;
  for (double v : values)
    for (int dec : decs)
      for (int zin : zins)
        for (double rnd : rnds)
          for (char sep : seps) {
            // ezdxf gives "0" for any zero text under suppression; the builder's own rule
            // keeps the point (".00"), so zero results are left to the worked examples.
            const double rounded = rnd == 0 ? v : std::round(v / rnd) * rnd;
            // Anything below half a unit of the last decimal would print as zero. At 2 decimals
            // 0.0004321 is under 0.005 and skipped, while at 4 decimals the bound is 0.00005 and
            // it stays.
            if (std::fabs(rounded) < 0.5 * std::pow(10.0, -dec)) continue;
            // The case and its script row are added together, after the skip, which keeps output
            // line i matched to case i.
            cases.push_back({v, rnd, dec, zin, sep});
            char row[160];
            // Seventeen significant digits let Python read back exactly the same double. None
            // switches its rounding off, as a DIMRND of 0 does here.
            snprintf(row, sizeof row, "(%.17g, %s, %d, %d, '%c'),\n", v,
                     rnd == 0 ? "None" : (rnd == 0.25 ? "0.25" : "0.1"), dec, zin, sep);
            script += row;
          }
  script +=
      "]\n"
      "for v, r, d, z, s in cases:\n"
      "    print(format_text(v, r, d, z, s))\n";
  const std::vector<std::string> lines = RunPython(script);
  // This has to stop the test, as the loop below indexes lines by case. On a mismatch the first
  // line is shown, which may hold Python's error message.
  ASSERT_EQ(lines.size(), cases.size()) << (lines.empty() ? "" : lines[0]);
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    KvDimVarTable t = Table();
    t[kDIMDEC].intValue = c.dec;
    t[kDIMZIN].intValue = c.zin;
    t[kDIMRND].realValue = c.rnd;
    t[kDIMDSEP].intValue = c.sep;
    EXPECT_EQ(Text(t, c.value), "\\A1;" + lines[i])
        << c.value << " dec " << c.dec << " zin " << c.zin << " rnd " << c.rnd;
  }
}

// Regional units against the C library's grouped format of the same rounded number, with the
// region's separators and grouping put into the record.
TEST(DimensionTextFormat, RegionalUnitsAgreeWithTheSystemLocale) {
  // Separators and numbers are printed as hex because a region's thousands separator may be a
  // space or several bytes, which would not survive the splitting at blanks below. A locale that
  // isn't installed is passed over without output.
  const char* script =
      "import locale\n"
      "values = [0.5, 12.25, 1234.5, 1234567.125, 98765.4321]\n"
      "for name in ('de_DE.UTF-8', 'fr_FR.UTF-8'):\n"
      "    try:\n"
      "        locale.setlocale(locale.LC_ALL, name)\n"
      "    except locale.Error:\n"
      "        continue\n"
      "    c = locale.localeconv()\n"
      "    print('locale', c['decimal_point'].encode().hex(), c['thousands_sep'].encode().hex())\n"
      "    for v in values:\n"
      "        print(repr(v), locale.format_string('%.3f', v, grouping=True).encode().hex())\n";
  const std::vector<std::string> lines = RunPython(script);
  // Turns each pair of hex digits back into one byte.
  auto unhex = [](const std::string& h) {
    std::string out;
    for (size_t i = 0; i + 1 < h.size(); i += 2)
      out += static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16));
    return out;
  };
  LocaleScope scope;
  int compared = 0;
  for (const std::string& l : lines) {
    char a[64], b[128];
    // A header line matches the literal word and sets the separators for the values that follow
    // it; value lines start with a digit and fall through.
    if (sscanf(l.c_str(), "locale %63s %127s", a, b) == 2) {
      KvLocaleRecord r;
      r.decimal = unhex(a);
      r.thousand = unhex(b);
      KvSetLocaleRecord(r);
      continue;
    }
    ASSERT_EQ(sscanf(l.c_str(), "%63s %127s", a, b), 2) << l;
    EXPECT_EQ(Distance(atof(a), 8, 3, 0), unhex(b)) << a;
    ++compared;
  }
  // Comes before the count check, so a machine with neither locale skips instead of failing.
  if (compared == 0) GTEST_SKIP() << "neither de_DE.UTF-8 nor fr_FR.UTF-8 is installed";
  // Two locales with five values each.
  EXPECT_EQ(compared, 10);
}

}  // namespace
