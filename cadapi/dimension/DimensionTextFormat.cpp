// Dimension text formatting: numbers in the unit formats, stacks, tolerances and the whole
// composed text.
#include "cadapi/dimension/DimensionTextFormat.h"

#include <stdarg.h>
#include <stdio.h>

#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "cadapi/database/CKvSysVar.h"
#include "cadapi/dimension/KvDimVarTable.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/dimension/DimensionData.h"
#include "platform/win/CodePage.h"
#include "platform/win/KvFamily.h"
#include "platform/win/Locale.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kGrads = 1.1111111111111112;

// The database whose system variables the formatters read on this thread. KvDimTextVariables sets
// it for its lifetime; while it is null, SysInt fails and SysIntOr gives its fallback.
thread_local QyDbDatabase* t_database = nullptr;

// printf into a string of whatever length it needs; the formats are always our own.
std::string Print(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The measuring call uses up args, so the printing call needs its own copy. The buffer has one
  // byte more for the terminating zero, cut off again afterwards.
  va_list again;
  va_copy(again, args);
  const int n = vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string out;
  if (n > 0) {
    out.resize(static_cast<size_t>(n) + 1);
    vsnprintf(out.data(), out.size(), format, again);
    out.resize(static_cast<size_t>(n));
  }
  va_end(again);
  return out;
}

// A system variable as an integer; false when it cannot be read.
bool SysInt(const TCHAR* name, int& value) {
  if (t_database == nullptr) return false;
  resbuf rb{};
  if (CKvSysVar::qyedGetVar(name, &rb, t_database) != KvRb::kNormal) return false;
  switch (rb.restype) {
    case KvRb::kShort:
      value = rb.resval.rint;
      return true;
    case KvRb::kLong:
      value = rb.resval.rlong;
      return true;
    case KvRb::kReal:
      value = static_cast<int>(rb.resval.rreal);
      return true;
    default:
      return false;
  }
}

int SysIntOr(const TCHAR* name, int fallback) {
  int value = fallback;
  return SysInt(name, value) ? value : fallback;
}

bool Zero(double x) { return std::fabs(x) <= 1e-11; }

bool EndsWith(const std::string& s, char c) { return !s.empty() && s.back() == c; }

void DropTrailingInch(std::string& s) {
  if (EndsWith(s, '"')) s.pop_back();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string LocaleValue(LCTYPE type, const char* fallback) {
  char buffer[16];
  return GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, sizeof buffer) > 0 ? buffer : fallback;
}

// Zeros and point at the end of a decimal text.
void DropTrailingZeros(std::string& s) {
  // Without a point the zeros count: 100 stays, while 1.50 becomes 1.5 and 2.00 becomes 2. A text
  // such as .00 ends up empty, which callers must deal with.
  if (s.find('.') == std::string::npos) return;
  while (EndsWith(s, '0')) s.pop_back();
  if (EndsWith(s, '.')) s.pop_back();
}

// Rounds up from the given fraction.
double RoundFrom(double x, double from) {
  // From 0.5 this is ordinary rounding; the fraction formatters pass 0.499999999995 so that a half
  // that arithmetic left slightly short still goes up.
  const double whole = std::floor(x);
  return x - whole >= from ? whole + 1 : whole;
}

std::string RegionalNumber(const std::string& text, int zin) {
  const std::string grouping = LocaleValue(LOCALE_SGROUPING, "");
  UINT groups = 3;
  // The third character decides: "3;0" gives 3, repeated groups of three, while "3;2;0" and a bare
  // "3" give 32, which NUMBERFMT reads as one group of three and then groups of two.
  if (!grouping.empty() && IsDigit(grouping[0]))
    groups = grouping.size() >= 3 && grouping[2] == '0' ? static_cast<UINT>(grouping[0] - '0') : 32;
  std::string decimal = LocaleValue(LOCALE_SDECIMAL, ".");
  std::string thousand = LocaleValue(LOCALE_STHOUSAND, ",");
  const int negative = atoi(LocaleValue(LOCALE_INEGNUMBER, "1").c_str());
  const size_t point = text.find('.');
  const UINT digits = point == std::string::npos ? 0 : static_cast<UINT>(text.size() - point - 1);
  NUMBERFMTA format{digits,         (zin & 4) != 0 ? 0u : 1u, groups,
                    decimal.data(), thousand.data(),          static_cast<UINT>(negative)};
  const int n = GetNumberFormatA(LOCALE_USER_DEFAULT, 0, text.c_str(), &format, nullptr, 0);
  if (n <= 0) return text;
  std::string out(static_cast<size_t>(n), '\0');
  if (GetNumberFormatA(LOCALE_USER_DEFAULT, 0, text.c_str(), &format, out.data(), n) <= 0)
    return text;
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

// Decimals beyond DIMSSPOS as a small stack.
void SubScaleDigits(std::string& text) {
  // Example: 3.14159 with DIMSSPOS 2 is cut after 3.14 and gets 159 as a half-height stack with a
  // blank lower part. Zeros at the end of the cut piece go, so 3.1400 becomes plain 3.14. With
  // DIMSS unreadable or 0 the text stays as it is.
  int on = 0;
  if (!SysInt(_T("DIMSS"), on) || on == 0) return;
  const int position = SysIntOr(_T("DIMSSPOS"), 0);
  const std::string decimal = LocaleValue(LOCALE_SDECIMAL, ".");
  const size_t point = text.find(decimal);
  if (point == std::string::npos || position < 0) return;
  const size_t cut = point + decimal.size() + static_cast<size_t>(position);
  if (cut >= text.size()) return;
  std::string digits = text.substr(cut);
  text.resize(cut);
  while (EndsWith(digits, '0')) digits.pop_back();
  if (!digits.empty()) text += "{\\A0;\\H0.5x;\\S" + digits + "^ ;}";
}

void ReplacePoint(std::string& text, int separator) {
  // Only a printable character separates: anything else (256 became a zero byte that cut the
  // text, a control or a lead byte would break it) leaves the point.
  if (separator < 0x20 || separator > 0x7E || separator == '.') return;
  for (char& c : text)
    if (c == '.') c = static_cast<char>(separator);
}

// Feet and decimal inches from a value in inches: 15.5 at precision 2 gives 1'-3.50" with zin 0
// and unitMode 0, or 1'3.50" with another unitMode. zin chooses which zero parts are shown.
int Engineering(double value, int precision, int zin, int unitMode, std::string& out) {
  const double m = std::fabs(value);
  const int p = precision > 15 ? 15 : precision;
  std::string sign = value < 0 ? "-" : "";
  const double feet = std::floor(m / 12.0);
  double inches = (m / 12.0 - feet) * 12.0;
  // Rounding to the printed digits first makes the zero tests below agree with the output: 12.001
  // at precision 2 has 0.00 inches, so zin 0 gives 1' and zin 1 gives 1'-0.00".
  inches = atof(Print("%0.*f", p, inches).c_str());
  std::string head;
  auto in = [](int code, std::initializer_list<int> codes) {
    for (int c : codes)
      if (c == code) return true;
    return false;
  };
  if (feet == 0) {
    if (inches > 0 && in(zin, {1, 2, 5, 6, 9, 10, 13, 14})) head = unitMode == 0 ? "0'-" : "0'";
  } else {
    if (inches > 0 || in(zin, {1, 3})) {
      head = Print(unitMode == 0 ? "%0.0f'-" : "%0.0f'", feet);
    } else {
      out = sign + Print("%0.0f'", feet);
      return KvRb::kNormal;
    }
  }
  std::string inch =
      zin >= 8 && zin <= 15 ? Print("%0.*g\"", p, inches) : Print("%0.*f\"", p, inches);
  if (zin > 11 && zin <= 15 && inches < 1) {
    const size_t point = inch.find('.');
    if (point != std::string::npos) inch.erase(0, point);
  }
  if (feet == 0 && (zin == 4 || zin == 7 || zin == 12) && inches < 1) {
    const size_t point = inch.find('.');
    if (point != std::string::npos) inch.erase(0, point);
  }
  out = sign + head + inch;
  return KvRb::kNormal;
}

int Architectural(double value, int precision, int zin, std::string& out) {
  const double m = std::fabs(value);
  const std::string sign = value < 0 ? "-" : "";
  const int bits = precision < 0 ? 0 : precision > 30 ? 30 : precision;
  int denominator = 1 << bits;
  // Half of the finest fraction, in feet, with a sliver added so that exact halves go up. What
  // lies within it of the next foot or inch is carried there: 11.98 at sixteenths is 0.02 short,
  // under 0.03125, and becomes 1'.
  const double limit = 0.500000000005 / (12.0 * denominator);
  double feet = std::floor(m / 12.0);
  double rest = m / 12.0 - feet;
  if (1.0 - rest <= limit) {
    feet += 1;
    rest = 0;
  }
  double inches = std::floor(rest * 12.0);
  double fraction = rest * 12.0 - inches;
  if (1.0 - fraction <= 12.0 * limit) {
    inches += 1;
    if (inches >= 11.99999999988) {
      inches = 0;
      feet += 1;
    }
    fraction = 0;
  }
  double numerator = RoundFrom(fraction * denominator, 0.499999999995);
  while (numerator != 0 && std::fmod(numerator, 2.0) == 0 && denominator > 1) {
    numerator /= 2;
    denominator /= 2;
  }
  std::string feetPart;
  const bool dropFeet = feet == 0 && (zin == 0 || zin == 3 || zin == 4 || zin == 7 || zin == 8 ||
                                      zin == 11 || zin == 12 || zin == 15);
  if (!dropFeet) feetPart = Print("%0.0f'", feet);
  const bool feetShown = !feetPart.empty();
  std::string inchPart;
  if (inches >= 1 || zin > 15 || zin < 0) {
    inchPart = numerator == 0 ? Print("%0.0f\"", inches)
                              : Print("%0.0f %0.0f/%d\"", inches, numerator, denominator);
  } else if (zin % 2 == 0) {
    // Even zin drops zero inches, odd zin keeps them: 12 gives 1' with zin 0 and 1'-0" with zin 1.
    if (numerator != 0) {
      // The zero is set straight against the numerator: 0.5 with zin 2 gives 0'-01/2", and
      // StackFractionText knows that 0'-0 start and splits after it.
      const bool zeroLead =
          zin == 2 || zin == 6 || zin == 10 || zin == 14 || (zin == 12 && feetShown);
      inchPart = Print(zeroLead ? "0%0.0f/%d\"" : "%0.0f/%d\"", numerator, denominator);
    }
  } else {
    if (numerator == 0) {
      inchPart = "0\"";
    } else {
      const bool plain = (zin == 3 || zin == 7 || zin == 11 || zin == 15) && !feetShown;
      inchPart = Print(plain ? "%0.0f/%d\"" : "0%0.0f/%d\"", numerator, denominator);
    }
  }
  if (!feetShown) {
    out = sign + (Zero(m) || m < 1.0 / (1 << bits) ? std::string("0\"") : inchPart);
  } else {
    out = sign + feetPart + (inchPart.empty() ? "" : "-" + inchPart);
  }
  return KvRb::kNormal;
}

// Whole units and a binary fraction: 2.75 at precision 3 is 6/8, reduced to 3/4, and gives 2 3/4,
// or 2-3/4 when unitMode is not 0. Infinite and NaN values are refused, since the integer casts
// below need a finite value.
int Fractional(double value, int precision, int unitMode, std::string& out) {
  if (!std::isfinite(value)) return KvRb::kError;
  const double m = std::fabs(value);
  std::string text = value < 0 ? "-" : "";
  const int bits = precision < 0 ? 0 : precision > 30 ? 30 : precision;
  int64_t denominator = int64_t{1} << bits;
  double whole = std::floor(m);
  double numerator = RoundFrom((m - whole) * static_cast<double>(denominator), 0.499999999995);
  // A full fraction goes into the whole number: 2.99 at eighths rounds to 8/8 and prints 3.
  if (numerator == static_cast<double>(denominator)) {
    out = text + Print("%.0f", whole + 1);
    return KvRb::kNormal;
  }
  if (numerator == 0) {
    out = whole == 0 ? std::string("0") : text + Print("%.0f", whole);
    return KvRb::kNormal;
  }
  while (std::fmod(numerator, 2.0) == 0 && denominator > 1) {
    numerator /= 2;
    denominator /= 2;
  }
  // Whole numbers are printed as doubles: one beyond a long has no fraction left, but still
  // its digits.
  if (whole > 0) text += Print("%.0f", whole) + (unitMode == 0 ? " " : "-");
  out = text + Print("%i/%i", static_cast<int>(numerator), static_cast<int>(denominator));
  return KvRb::kNormal;
}

// The part before the opening mark and after the closing one; false when the text lacks one.
bool SplitAround(const std::string& text, char open, char close, std::string& before,
                 std::string& after) {
  const size_t o = text.find(open);
  if (o == std::string::npos) return false;
  // The search starts at the opening mark, so an earlier closing mark is skipped. Text between the
  // marks is lost, and before and after stay untouched when the result is false.
  const size_t c = text.find(close, o);
  if (c == std::string::npos) return false;
  before = text.substr(0, o);
  after = text.substr(c + 1);
  return true;
}

// The linear rounding: the nearer multiple of r, the lower one on a tie.
double RoundTo(double x, double r) {
  if (Zero(r)) return x;
  r = std::fabs(r);
  const double q = std::fabs(x / r);
  const double low = std::floor(q) * r;
  const double high = std::floor(q + 1) * r;
  const double a = std::fabs(x);
  const double rounded = a - low <= high - a ? low : high;
  return x < 0 ? -rounded : rounded;
}

// Wide texts from the drawing longer than this are not used.
constexpr int kLongestText = 2048;

std::string DrawingText(const CString& text) {
  // An overlong text becomes empty, so FormatDimensionText treats it as if the variable or
  // override were not set.
  return text.GetLength() > kLongestText ? std::string() : KvDimText::ToAnsi(text);
}

}  // namespace

namespace KvDimText {
std::string ToAnsi(const CString& text) {
#ifdef KV_SERVER_FAMILY
  return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
#else
  return WinWideToMultiByte(
      std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength())));
#endif
}

CString FromAnsi(const std::string& text) {
  if constexpr (kv::kServerFamily) {
    return CString(text.c_str());
  } else {
    return CString(WinMultiByteToWide(text).c_str());
  }
}
}  // namespace KvDimText

// Scopes may nest: each restores the database it found, so they must end in reverse order and on
// the thread that made them.
KvDimTextVariables::KvDimTextVariables(QyDbDatabase* database) : m_previous(t_database) {
  t_database = database;
}

KvDimTextVariables::~KvDimTextVariables() { t_database = m_previous; }

// Decimal text by zin: up to 3 leaves the zeros, 4 to 7 drops the leading one, 8 to 11 the
// trailing ones, higher values both. So 0.50 becomes .50, 0.5 or .5.
int FormatDecimal(double value, int precision, int zin, std::string* out) {
  if (out == nullptr) return KvRb::kError;
  *out = Print("%.*f", precision, value);
  if (zin <= 3) return KvRb::kNormal;
  *out = Print("%0.*f", precision > 15 ? 10 : precision, value);
  std::string& s = *out;
  if (zin < 8 || zin > 11) {
    if (s.rfind("0.", 0) == 0)
      s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0)
      s.erase(1, 1);
  }
  if (zin >= 8 && s.find('.') != std::string::npos) {
    DropTrailingZeros(s);
    if (s.empty() && Zero(value)) s = "0";
  }
  return KvRb::kNormal;
}

// Degrees, minutes and seconds from radians, with a plain d as degree mark that FormatAngle later
// has ReplaceDegreeMarks turn into the sign. Precision 0 gives degrees, 1 and 2 minutes, 3 and 4
// whole seconds, higher ones decimals of seconds: 12.5125 degrees at 4 gives 12d30'45". Negative
// precision and non-finite angles fail with an empty text.
int FormatDegMinSec(double angle, int precision, std::string* out) {
  if (out == nullptr) return KvRb::kError;
  out->clear();
  if (precision < 0 || !std::isfinite(angle)) return KvRb::kError;
  if (angle > kTwoPi) angle -= std::floor(angle / kTwoPi) * kTwoPi;
  // Whole turns off a huge angle leave more than an int's degrees (the floor above is coarser
  // than a turn there): by the remainder instead.
  if (!(std::fabs(angle * 57.29577951308232) < 2147483647.0)) angle = std::fmod(angle, kTwoPi);
  const double degrees = angle * 57.29577951308232;
  int d = static_cast<int>(degrees);
  double fraction = degrees - d;
  if (precision == 0 && fraction >= 0.5) ++d;
  std::string& s = *out;
  s = Print("%dd", d);
  if (precision < 1) return KvRb::kNormal;
  const double minutes = fraction * 60.0;
  int m = static_cast<int>(minutes);
  const double rest = minutes - m;
  if (precision < 3 && rest >= 0.5) ++m;
  // 12.999 degrees at precision 2 has 59.94 minutes, rounded to 60, so the degrees go up and the
  // text restarts as 13d before 0' is added.
  if (m == 60) {
    ++d;
    m = 0;
    s = Print("%dd", d);
  }
  s += Print("%d'", m);
  if (precision < 3) return KvRb::kNormal;
  const double seconds = rest * 60.0;
  if (precision <= 4) {
    int sec = static_cast<int>(seconds + 0.5);
    if (sec == 60) {
      sec = 0;
      if (++m == 60) {
        m = 0;
        ++d;
      }
      s = Print("%dd%d'", d, m);
    }
    s += Print("%d\"", sec);
  } else {
    s += Print("%0.*f\"", precision - 4 > 13 ? 13 : precision - 4, seconds);
  }
  return KvRb::kNormal;
}

// Works in two passes: a d or D becomes %%d, then %%d becomes the degree sign. Any letter d counts
// as a mark, so this suits number texts, not free text.
void ReplaceDegreeMarks(std::string& text) {
  std::string marked;
  for (char c : text) {
    if (c == 'd' || c == 'D')
      marked += "%%d";
    else
      marked += c;
  }
  std::string degree = WinWideToMultiByte(std::wstring_view(L"\u00B0", 1));
  if (degree.empty() || degree == "?") degree = "\xB0";
  std::string out;
  for (size_t i = 0; i < marked.size();) {
    if (marked.compare(i, 3, "%%d") == 0) {
      out += degree;
      i += 3;
    } else {
      out += marked[i++];
    }
  }
  text = out;
}

// Angle text by units: 0 degrees, 1 degrees-minutes-seconds, 2 grads, 3 radians, 4 and above
// bearings. The angle comes in radians. Negative units or precision are read from AUNITS and
// AUPREC, and zeroMode 0 to 3 maps to the DIMZIN bits 4 for leading and 8 for trailing zeros;
// other modes take DIMZIN itself.
int FormatAngle(double angle, int units, int precision, std::string* out, int zeroMode,
                int separator) {
  if (out == nullptr) return KvRb::kError;
  out->clear();
  if (units < 0) units = SysIntOr(_T("AUNITS"), 0);
  if (units > 4) units = 4;
  if (precision < 0) precision = SysIntOr(_T("AUPREC"), 0);
  if (precision > 15) precision = 10;
  int zin = 0;
  switch (zeroMode) {
    case 0:
      zin = 0;
      break;
    case 1:
      zin = 4;
      break;
    case 2:
      zin = 8;
      break;
    case 3:
      zin = 12;
      break;
    default:
      zin = SysIntOr(_T("DIMZIN"), 0);
      break;
  }
  KvNormalizeAngles(angle);
  // Angles a hair above zero or below a full turn count as zero, so a turn that misses closing by
  // arithmetic noise gives 0, not 360.
  const double t = std::pow(10.0, -(precision > 10 ? precision : 10));
  if (angle < t || angle > kTwoPi - t) angle = 0;
  std::string& s = *out;
  if (units == 0 || units == 2 || units == 3) {
    const double value = units == 0   ? angle * 57.29577951308232
                         : units == 2 ? angle * 57.29577951308232 * kGrads
                                      : angle;
    const int limit = value < 1 ? 30 : 15;
    s = Print("%0.*f", precision < limit ? precision : limit, value);
    if ((zin & 4) != 0 && value < 1) {
      const size_t point = s.find('.');
      if (point != std::string::npos) s.erase(0, point);
    }
    if ((zin & 8) != 0 && precision > 0) DropTrailingZeros(s);
    if (s.empty()) s = "0";
    if (units == 2) s += "g";
    if (units == 3) s += "r";
    ReplacePoint(s, separator);
    return KvRb::kNormal;
  }
  if (units == 1) {
    const int r = FormatDegMinSec(angle, precision, out);
    if (r != KvRb::kNormal) return r;
    ReplaceDegreeMarks(s);
    return KvRb::kNormal;
  }
  // Bearings.
  const bool spaced = SysIntOr(_T("UNITMODE"), 0) == 0;
  auto exact = [](double a, double b) { return std::fabs(a - b) <= 1e-10; };
  // Puts the angle from the north or south axis into the %s of the form. With angles running from
  // east towards north, 30 degrees gives N 60d E and 150 degrees N 60d W at precision 0 and
  // UNITMODE 0.
  auto bearing = [&](const char* spacedForm, const char* tightForm, double a) {
    std::string dms;
    if (FormatDegMinSec(a, precision, &dms) != KvRb::kNormal) return false;
    const std::string form = spaced ? spacedForm : tightForm;
    const size_t at = form.find("%s");
    s = form.substr(0, at) + dms + form.substr(at + 2);
    return true;
  };
  bool ok = true;
  if (exact(angle, 0) || exact(angle, kTwoPi)) {
    s = precision > 0 ? "E" : spaced ? "N 90d E" : "N90dE";
  } else if (angle < std::numbers::pi / 2 && !exact(angle, std::numbers::pi / 2)) {
    ok = bearing("N %s E", "N%sE", std::numbers::pi / 2 - angle);
  } else if (exact(angle, std::numbers::pi / 2)) {
    s = precision > 0 ? "N" : spaced ? "N 0d W" : "N0dW";
  } else if (angle < std::numbers::pi && !exact(angle, std::numbers::pi)) {
    ok = bearing("N %s W", "N%sW", angle - std::numbers::pi / 2);
  } else if (exact(angle, std::numbers::pi)) {
    s = precision > 0 ? "W" : spaced ? "S 90d W" : "S90dW";
  } else if (angle < 3 * std::numbers::pi / 2 && !exact(angle, 3 * std::numbers::pi / 2)) {
    ok = bearing("S %s W", "S%sW", 3 * std::numbers::pi / 2 - angle);
  } else if (exact(angle, 3 * std::numbers::pi / 2)) {
    s = precision > 0 ? "S" : spaced ? "S 0d E" : "S0dE";
  } else {
    ok = bearing("S %s E", "S%sE", angle - 3 * std::numbers::pi / 2);
  }
  if (!ok) {
    s.clear();
    return KvRb::kError;
  }
  ReplaceDegreeMarks(s);
  return KvRb::kNormal;
}

// Length text by units: 1 scientific, 2 decimal, 3 engineering, 4 and 6 architectural, 5 and 7
// fractional, 8 regional. Units below 1 and negative precision come from LUNITS and LUPREC.
// zeroSelector -1 to -4 names the variable to read the zero suppression from; any other value is
// the suppression itself.
int FormatDistance(double value, int units, int precision, std::string* out, int zeroSelector,
                   int separator) {
  if (out == nullptr) return KvRb::kError;
  out->clear();
  if (units < 1) units = SysIntOr(_T("LUNITS"), 2);
  if (precision < 0) precision = SysIntOr(_T("LUPREC"), 0);
  int zin = zeroSelector;
  switch (zeroSelector) {
    case -1:
      zin = SysIntOr(_T("DIMZIN"), 0);
      break;
    case -2:
      zin = SysIntOr(_T("DIMALTZ"), 0);
      break;
    case -3:
      zin = SysIntOr(_T("DIMALTTZ"), 0);
      break;
    case -4:
      zin = SysIntOr(_T("DIMTZIN"), 0);
      break;
    default:
      break;
  }
  if (units < 1 || units > 8) zin = 0;
  const int unitMode = SysIntOr(_T("UNITMODE"), 0);
  const double m = std::fabs(value);
  const int p15 = precision > 15 ? 15 : precision;
  std::string& s = *out;
  const bool scientific =
      units == 1 || ((units == 2 || units == 8) && m != 0 && (m < 1e-15 || m > 1e15));
  if (scientific) {
    s = Print("%0.*E", p15, value);
    return KvRb::kNormal;
  }
  switch (units) {
    case 2:
    case 8: {
      const int limit = m < 1 ? 30 : 15;
      FormatDecimal(value, precision < limit ? precision : limit, zin, out);
      if (units == 8) {
        s = RegionalNumber(s, zin);
        if (zeroSelector != -4 && zeroSelector != -3) SubScaleDigits(s);
      } else {
        ReplacePoint(s, separator);
      }
      return KvRb::kNormal;
    }
    case 3:
      return Engineering(value, p15, zin, unitMode, s);
    case 4:
    case 6:
      return Architectural(value, precision, zin, s);
    case 5:
    case 7:
      return Fractional(value, precision, unitMode, s);
    default:
      return KvRb::kNormal;
  }
}

// Turns a formatted number into text markup: positive units are for the main text, negative ones
// for the tolerance parts that AppendToleranceText assembles. For units 4 and 5, 3 1/2" becomes
// \A1;3{\H1.000000x;\S1/2;}" when DIMTFAC is 1 and noAlignment is false.
void StackFractionText(int units, std::string& text, const char* prefix, bool noAlignment,
                       const DimensionData& data, const KvDimVarTable& table) {
  const std::string input = text;
  std::string lead = prefix == nullptr ? "" : std::string(prefix) == "D" ? "%%c" : prefix;
  if (input.empty() || !IsDigit(input[0])) lead.clear();
  const std::string align = noAlignment ? "" : "\\A1;";
  const bool slash = input.find('/') != std::string::npos;
  if ((units == 4 || units == 5) && slash) {
    std::string whole, fraction;
    bool split = true;
    // A blank is the first choice for the cut; the other branches serve starts that touch the
    // numerator, so 0'-01/2 splits into 0'-0 and 1/2.
    const size_t blank = input.find(' ');
    if (blank != std::string::npos) {
      whole = input.substr(0, blank);
      fraction = input.substr(blank + 1);
    } else if (input.rfind("0'-0", 0) == 0) {
      whole = "0'-0";
      fraction = input.substr(4);
    } else if (input.rfind("-0", 0) == 0) {
      whole = "-0";
      fraction = input.substr(2);
    } else if (input.rfind("-", 0) == 0) {
      whole = "-";
      fraction = input.substr(1);
    } else {
      split = false;
    }
    if (!split) {
      std::string f = input;
      DropTrailingInch(f);
      // A bare fraction such as 1/2" goes whole into the stack; its inch mark is taken off and put
      // behind the closing brace, except for units 5, which have none.
      text = align + lead + "{\\H1.000000x;\\S" + f + ";}\"";
      if (units == 5) DropTrailingInch(text);
      return;
    }
    DropTrailingInch(fraction);
    const size_t bar = fraction.find('/');
    const std::string numerator = bar == std::string::npos ? fraction : fraction.substr(0, bar);
    const std::string denominator = bar == std::string::npos ? "" : fraction.substr(bar + 1);
    const std::string height = Zero(table.Real(kDIMTFAC) - 1.0)
                                   ? std::string("1.000000x")
                                   : Print("%f", data.toleranceTextHeight);
    text = align + lead + whole + "{\\H" + height + ";\\S" + numerator + "/" + denominator + ";}\"";
    if (table.Int(kDIMUNIT) == 5 || table.Int(kDIMALTU) == 5) DropTrailingInch(text);
    return;
  }
  if ((units == 4 || units == 5) && input.find('^') != std::string::npos) return;
  if ((units >= 1 && units <= 7) || units == 8) {
    // A regional number already carries the region's separators.
    text = align + lead + input;
    return;
  }
  // The slash is escaped because this text may go inside another stack, where a bare one would
  // split it: 1/2 becomes 1\/2. Units -7 also get the inch mark here.
  if (units <= -4 && units >= -7) {
    const size_t bar = input.find('/');
    if (bar != std::string::npos) {
      text = input.substr(0, bar) + "\\/" + input.substr(bar + 1);
      if (units == -7) text += "\"";
    } else if (units == -7) {
      text = input + "\"";
    }
  }
}

// Adds the tolerance or limits in markup. mode -1 is angular, 1 the alternate units, any other
// value the primary ones. With DIMLIM at 1 the two limits replace text; otherwise the deviations
// are appended, and with neither DIMTOL nor DIMLIM at 1 nothing changes.
void AppendToleranceText(int mode, double measurement, std::string& text, const DimensionData& data,
                         const KvDimVarTable& table) {
  const bool limits = table.Int(kDIMLIM) == 1;
  if (table.Int(kDIMTOL) != 1 && !limits) return;
  double upper = table.Real(kDIMTP);
  double lower = table.Real(kDIMTM);
  const bool symmetric = std::fabs(upper - lower) <= 1e-11;
  int units = 0;
  std::string up, low;
  if (mode == -1) {
    units = table.Int(kDIMAUNIT);
    const int precision = table.Int(kDIMADEC) == -1 ? table.Int(kDIMDEC) : table.Int(kDIMADEC);
    // Deviations are held in degrees, in grads for units 2 or in radians for units 3, while
    // measurement and FormatAngle use radians: 100 grads times pi/180, divided by 10/9, is a right
    // angle.
    if (units != 3) {
      upper *= std::numbers::pi / 180.0;
      lower *= std::numbers::pi / 180.0;
      if (units == 2) {
        upper /= kGrads;
        lower /= kGrads;
      }
    }
    if (limits) {
      upper = measurement + upper;
      lower = measurement - lower;
    }
    auto angle = [&](double v, std::string& t) {
      FormatAngle(std::fabs(v), units, precision, &t, table.Int(kDIMAZIN), table.Int(kDIMDSEP));
      if (v < 0) t = "-" + t;
    };
    angle(upper, up);
    angle(lower, low);
  } else if (mode == 1) {
    units = table.Int(kDIMALTU);
    const double f = table.Real(kDIMALTF);
    // The factor applies after the deviations are added: 10 with an upper one of 0.1 and DIMALTF
    // 25.4 gives 256.54. So callers pass the unconverted measurement.
    if (limits) {
      upper = (measurement + upper) * f;
      lower = (measurement - lower) * f;
    } else {
      upper *= f;
      lower *= f;
    }
    FormatDistance(upper, units, table.Int(kDIMALTTD), &up, table.Int(kDIMALTTZ),
                   table.Int(kDIMDSEP));
    FormatDistance(lower, units, table.Int(kDIMALTTD), &low, table.Int(kDIMALTTZ),
                   table.Int(kDIMDSEP));
  } else {
    units = table.Int(kDIMUNIT);
    if (limits) {
      upper = measurement + upper;
      lower = measurement - lower;
    }
    FormatDistance(upper, units, table.Int(kDIMTDEC), &up, table.Int(kDIMTZIN),
                   table.Int(kDIMDSEP));
    FormatDistance(lower, units, table.Int(kDIMTDEC), &low, table.Int(kDIMTZIN),
                   table.Int(kDIMDSEP));
  }
  // The unit variable comes from the drawing: its negation must stay an int.
  const int stacked = units == INT_MIN ? INT_MAX : -units;
  StackFractionText(stacked, up, nullptr, true, data, table);
  StackFractionText(stacked, low, nullptr, true, data, table);
  const bool plainHeight = Zero(table.Real(kDIMTFAC) - 1.0);
  const std::string height = Print("%f", data.toleranceTextHeight);
  // Example: 10 with deviations 0.2 and 0.1 gives \S10.2^9.9; at one decimal. The measured text is
  // thrown away, so callers put prefix and alignment on after this call.
  if (limits) {
    text = plainHeight ? "\\S" + up + "^" + low + ";"
                       : "{\\H" + height + ";\\S" + up + "^" + low + ";}";
    return;
  }
  if (!symmetric) {
    // DIMTM counts downwards, so a positive lower value gets a minus and a negative one a plus:
    // 0.2 and 0.1 give \S+0.2^-0.1;.
    auto signed_ = [](char sign, std::string t) {
      if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.erase(0, 1);
      return std::string(1, sign) + t;
    };
    const std::string a = signed_(upper < 0 ? '-' : '+', up);
    const std::string b = signed_(lower < 0 ? '+' : '-', low);
    text += plainHeight ? "\\S" + a + "^" + b + ";" : "{\\H" + height + ";\\S" + a + "^" + b + ";}";
    return;
  }
  const bool inch = units == 7 && !EndsWith(up, '"');
  text += plainHeight ? "%%p" + up + (inch ? "\"" : "")
                      : "{\\H" + height + ";%%p" + up + (inch ? "\"" : "") + "}";
}

// Composes the whole dimension text: measured value, tolerance, DIMPOST prefix and suffix,
// alternate units in brackets, then the user's override. An override without <> is returned as it
// is, before any formatting; otherwise the composed text takes the place of its first <>. For
// angles, linear is false and measurement is in radians.
int FormatDimensionText(const DimensionData& data, std::string* out, double measurement,
                        const char* prefixLetter, bool linear, const KvDimVarTable& table) {
  if (out == nullptr) return KvRb::kError;
  out->clear();
  const std::string letter = prefixLetter == nullptr ? "" : prefixLetter;
  const std::string post = DrawingText(table.Text(kDIMPOST));
  const std::string apost = DrawingText(table.Text(kDIMAPOST));
  const std::string override_ = DrawingText(data.dimensionText);
  std::string prefix, suffix, aprefix, asuffix;
  // Without the marks the whole text is a suffix: a DIMPOST of "mm" follows the value, while "ca.
  // <> mm" surrounds it. DIMAPOST works the same way with square brackets.
  if (!SplitAround(post, '<', '>', prefix, suffix)) suffix = post;
  if (!SplitAround(apost, '[', ']', aprefix, asuffix)) asuffix = apost;
  if (!override_.empty() && override_.find("<>") == std::string::npos) {
    *out = override_;
    return KvRb::kNormal;
  }
  std::string text;
  const char* letterOrNull = letter.empty() ? nullptr : letter.c_str();
  if (linear) {
    double x = measurement * std::fabs(table.Real(kDIMLFAC));
    // Scaled first, rounded second: 2.3 with DIMLFAC 10 and DIMRND 5 is 23 and becomes 25.
    x = RoundTo(x, table.Real(kDIMRND));
    FormatDistance(x, table.Int(kDIMUNIT), table.Int(kDIMDEC), &text, table.Int(kDIMZIN),
                   table.Int(kDIMDSEP));
    if (!prefix.empty()) {
      // DIMPOST's own prefix takes the place of the letter, which is not passed on here. The
      // alignment code is added last so that it stands in front of the prefix.
      StackFractionText(table.Int(kDIMUNIT), text, nullptr, true, data, table);
      AppendToleranceText(57, x, text, data, table);
      text = "\\A1;" + prefix + text;
    } else if (table.Int(kDIMLIM) == 1) {
      StackFractionText(table.Int(kDIMUNIT), text, letterOrNull, true, data, table);
      AppendToleranceText(57, x, text, data, table);
      // The limits have replaced the text, and with it the prefix made by StackFractionText, so
      // the letter goes on again.
      text = (letter == "D" ? "\\A1;%%c" : letter == "R" ? "\\A1;R" : "\\A1;") + text;
    } else {
      StackFractionText(table.Int(kDIMUNIT), text, letterOrNull, false, data, table);
      AppendToleranceText(57, x, text, data, table);
    }
    text += suffix;
    if (table.Int(kDIMALT) != 0) {
      // The alternate value starts from the scaled and rounded x. The tolerance call below gets x,
      // not alt, because it multiplies by DIMALTF itself.
      const double alt = RoundTo(x * table.Real(kDIMALTF), table.Real(kDIMALTRND));
      std::string a;
      FormatDistance(alt, table.Int(kDIMALTU), table.Int(kDIMALTD), &a, table.Int(kDIMALTZ),
                     table.Int(kDIMDSEP));
      StackFractionText(table.Int(kDIMALTU), a, letterOrNull, true, data, table);
      AppendToleranceText(1, x, a, data, table);
      const bool tolerance = table.Int(kDIMTOL) == 1;
      const bool limits = table.Int(kDIMLIM) == 1;
      // Brackets around a two-line stack grow to 2.4 tolerance heights, but are enlarged only when
      // that exceeds the text height: tolerance height 1 with limits gives 2.4, above a DIMTXT of
      // 2.
      double g = data.toleranceTextHeight;
      if (limits || (tolerance && std::fabs(table.Real(kDIMTP) - table.Real(kDIMTM)) > 1e-11))
        g *= 2.4;
      const double reference =
          Zero(data.textHeightOverride) ? table.Real(kDIMTXT) : data.textHeightOverride;
      if ((tolerance || limits) && g > reference) {
        const std::string h = Print("%f", g);
        text += " {\\o\\l\\H" + h + ";[}" + aprefix + a + asuffix + "{\\o\\l\\H" + h + ";]}";
      } else {
        text += " [" + aprefix + a + asuffix + "]";
      }
    }
  } else {
    const int precision = table.Int(kDIMADEC) == -1 ? table.Int(kDIMDEC) : table.Int(kDIMADEC);
    FormatAngle(measurement, table.Int(kDIMAUNIT), precision, &text, table.Int(kDIMAZIN),
                table.Int(kDIMDSEP));
    if (table.Int(kDIMAUNIT) == 0) text += "%%d";
    StackFractionText(table.Int(kDIMUNIT), text, letterOrNull, true, data, table);
    AppendToleranceText(-1, measurement, text, data, table);
    const size_t lt = post.find('<');
    if (lt != std::string::npos) {
      const size_t gt = post.find('>', lt);
      if (gt == std::string::npos) {
        *out = text;
        return KvRb::kNormal;
      }
      text = post.substr(0, lt) + text + post.substr(gt + 1);
    } else {
      text += post;
    }
    text = "\\A1;" + text;
  }
  // Text after the first <> stays as typed, a second <> included: 2x <> with a composed text of 25
  // gives 2x 25.
  const size_t marks = override_.find("<>");
  if (marks != std::string::npos)
    text = override_.substr(0, marks) + text + override_.substr(marks + 2);
  *out = text;
  return KvRb::kNormal;
}
