#pragma once
// The text a dimension shows: its measurement in the unit format of the dimension variables,
// rounded and with zeros suppressed, with prefix and suffix, tolerances or limits as stacked
// fractions and the alternate units in brackets, written with the multi-line text codes
// (\A1; alignment, \S stacks, \H heights, \o\l brackets, %%p, %%c and %%d).
//
// Everything works on narrow text in the ANSI code page. Results grow as needed: prefixes,
// suffixes and overrides come from drawings, so no composed text is ever cut to a fixed size.
// Results are 5100 (done) or -5001 (bad argument, the text then empty).
#include <string>

#include "platform/win/CString.h"

class QyDbDatabase;
class KvDimVarTable;
struct DimensionData;

// Reads the system variables the formatters fall back to (LUNITS, LUPREC, AUNITS, AUPREC,
// UNITMODE, DIMZIN, DIMALTZ, DIMALTTZ, DIMTZIN, DIMSS, DIMSSPOS) while it is alive; without
// one, or when the database does not know a variable, the formatters use 0 (LUNITS 2).
class KvDimTextVariables {
 public:
  explicit KvDimTextVariables(QyDbDatabase* database);
  ~KvDimTextVariables();
  KvDimTextVariables(const KvDimTextVariables&) = delete;
  KvDimTextVariables& operator=(const KvDimTextVariables&) = delete;

 private:
  QyDbDatabase* m_previous;
};

// "%.*f"; zin above 3 prints again with at most 15 decimals (more become 10), drops the
// leading zero unless zin is 8 to 11 and, with zin 8 and above, trailing zeros and point.
int FormatDecimal(double value, int precision, int zin, std::string* out);
// Degrees, minutes ("'") and seconds (inch mark) of an angle in radians with "d" after the
// degrees.
int FormatDegMinSec(double angle, int precision, std::string* out);
// Every "d" and "D" becomes the degree sign of the ANSI code page.
void ReplaceDegreeMarks(std::string& text);
// Angles in units 0 decimal degrees, 1 degrees-minutes-seconds, 2 grads, 3 radians, 4
// bearings; units below 0 and precisions below 0 read AUNITS and AUPREC; zero suppression
// 0 to 3 (leading, trailing, both), other values DIMZIN; a separator other than 0 and '.'
// replaces the decimal point.
int FormatAngle(double angle, int units, int precision, std::string* out, int zeroMode,
                int separator);
// Distances in units 1 scientific, 2 decimal, 3 engineering, 4 architectural, 5 fractional
// (6 and 7 as 4 and 5), 8 decimal in the regional number format; units below 1 and precisions
// below 0 read LUNITS and LUPREC; the selector -1 to -4 reads DIMZIN, DIMALTZ, DIMALTTZ,
// DIMTZIN, other values are the zero suppression code.
int FormatDistance(double value, int units, int precision, std::string* out, int zeroSelector,
                   int separator);
// The stacked form of a formatted number with the prefix in front (a prefix "D" writes the
// diameter sign); the alignment code is left out when asked.
void StackFractionText(int units, std::string& text, const char* prefix, bool noAlignment,
                       const DimensionData& data, const KvDimVarTable& table);
// Appends the tolerance stack, or replaces the text by the limits stack, when DIMTOL or
// DIMLIM is set. Mode -1 angular, 1 alternate units, 57 primary units.
void AppendToleranceText(int mode, double measurement, std::string& text, const DimensionData& data,
                         const KvDimVarTable& table);
// The whole text of a dimension: prefix letter "D", "R" or empty; linear or angular.
int FormatDimensionText(const DimensionData& data, std::string* out, double measurement,
                        const char* prefixLetter, bool linear, const KvDimVarTable& table);

namespace KvDimText {
// Text of the drawing to the ANSI code page and back.
std::string ToAnsi(const CString& text);
CString FromAnsi(const std::string& text);
}  // namespace KvDimText
