#pragma once
// The user's regional number settings and the number formatter that reads them. The settings
// are one record that the process sets (tests and hosts choose the region); nothing here reads
// or changes the C library's locale, whose numeric rules stay those of "C".
#include <string>

#include "platform/win/WinTypes.h"

using LCID = uint32_t;
using LCTYPE = uint32_t;

#define LOCALE_USER_DEFAULT 0x0400u
#define LOCALE_SYSTEM_DEFAULT 0x0800u
#define LOCALE_SLIST 0x0000000Cu
#define LOCALE_SDECIMAL 0x0000000Eu
#define LOCALE_STHOUSAND 0x0000000Fu
#define LOCALE_SGROUPING 0x00000010u
#define LOCALE_IDIGITS 0x00000011u
#define LOCALE_ILZERO 0x00000012u
#define LOCALE_INEGNUMBER 0x00001010u

struct NUMBERFMTA {
  UINT NumDigits;
  UINT LeadingZero;
  // 0 to 9: groups of that size; 32: a group of 3, then groups of 2.
  UINT Grouping;
  LPSTR lpDecimalSep;
  LPSTR lpThousandSep;
  // 0 "(1.1)", 1 "-1.1", 2 "- 1.1", 3 "1.1-", 4 "1.1 -".
  UINT NegativeOrder;
};

// The regional settings as the Windows locale values hold them: texts in the ANSI code page,
// grouping as "3;0" (groups of 3) or "3;2;0" (3, then 2).
struct KvLocaleRecord {
  std::string decimal = ".";
  std::string thousand = ",";
  std::string grouping = "3;0";
  std::string list = ",";
  int negativeOrder = 1;
  int digits = 2;
  int leadingZero = 1;
};

// The record in force: the one last set, or the default above.
const KvLocaleRecord& KvGetLocaleRecord();
void KvSetLocaleRecord(const KvLocaleRecord& record);
// With false the locale values cannot be read (GetLocaleInfoA fails), as on a system without
// the user's settings; callers then use their own fallbacks.
void KvSetLocaleAvailable(bool available);

// The value as text with its terminator: the number of characters written, or with size 0
// the number needed; 0 for an unknown type, an unreadable record or a buffer too small.
int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR data, int size);
// The plain number (optional "-", digits, optional "." and digits) in the format given, or
// the record's when it is null: rounded to the digits (half away from zero), grouped, with
// the separators and the negative form. The result as GetLocaleInfoA's; 0 for a number that
// does not parse.
int GetNumberFormatA(LCID locale, DWORD flags, LPCSTR value, const NUMBERFMTA* format, LPSTR out,
                     int size);

// The locale of the calling thread: 0 (the default) until set, which stands for the process's
// ANSI code page. The thread's ANSI code page (CP_THREAD_ACP) is the locale's: 1252 for the
// Western European languages (English 1033 among them), 936, 950, 932 and 949 for Chinese,
// Japanese and Korean; a locale of another language keeps the process's.
LCID GetThreadLocale();
// Sets the calling thread's locale; TRUE.
BOOL SetThreadLocale(LCID locale);
// The ANSI code page of the locale (the process's for 0 and for languages without one above).
UINT KvLocaleCodePage(LCID locale);
