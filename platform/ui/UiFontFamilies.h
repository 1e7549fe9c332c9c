#pragma once
// The installed font families as the window system enumerates them: one call of the caller's
// procedure per family and character set, over fontconfig's list of the machine's fonts (taken
// once per process). A family's character sets come from the languages it covers; TrueType
// families are reported as such, PostScript outlines as vector fonts and bitmap fonts as raster
// fonts. A test may put a list of its own in place of the machine's.
#include <vector>

#include "platform/ui/CDC.h"
#include "platform/win/CString.h"

// Character sets.
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE SHIFTJIS_CHARSET = 128;
constexpr BYTE HANGUL_CHARSET = 129;
constexpr BYTE GB2312_CHARSET = 134;
constexpr BYTE CHINESEBIG5_CHARSET = 136;
constexpr BYTE GREEK_CHARSET = 161;
constexpr BYTE TURKISH_CHARSET = 162;
constexpr BYTE HEBREW_CHARSET = 177;
constexpr BYTE ARABIC_CHARSET = 178;
constexpr BYTE BALTIC_CHARSET = 186;
constexpr BYTE RUSSIAN_CHARSET = 204;
constexpr BYTE THAI_CHARSET = 222;
constexpr BYTE EASTEUROPE_CHARSET = 238;
// Font types the procedure is told.
constexpr DWORD RASTER_FONTTYPE = 0x0001;
constexpr DWORD DEVICE_FONTTYPE = 0x0002;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;
// Pitches and families of lfPitchAndFamily.
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr int LF_FULLFACESIZE = 64;

// What the procedure's font description points at.
struct ENUMLOGFONTEX {
  LOGFONT elfLogFont;
  TCHAR elfFullName[LF_FULLFACESIZE];
  TCHAR elfStyle[LF_FACESIZE];
  TCHAR elfScript[LF_FACESIZE];
};
struct NEWTEXTMETRICEX {
  TEXTMETRIC ntmTm;
  DWORD ntmFlags;
};

// The description (an ENUMLOGFONTEX), the metrics (a NEWTEXTMETRICEX), the font type and the
// caller's value; 0 stops the enumeration.
using FONTENUMPROC = int (*)(const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM);

// Every family with the face name (all when empty) in the character set (all for
// DEFAULT_CHARSET) of the description; the device context is not read. Answers the last value
// the procedure gave, 1 when it was never called, 0 for a null description or procedure.
int EnumFontFamiliesEx(HDC dc, LOGFONT* font, FONTENUMPROC procedure, LPARAM param, DWORD flags);
inline int EnumFontFamiliesExW(HDC dc, LOGFONT* font, FONTENUMPROC procedure, LPARAM param,
                               DWORD flags) {
  return EnumFontFamiliesEx(dc, font, procedure, param, flags);
}

// One family of the list: its face, font type, pitch and character sets, in reporting order.
struct UiFontFamily {
  CString face;
  DWORD fontType = TRUETYPE_FONTTYPE;
  BYTE pitch = VARIABLE_PITCH;
  std::vector<BYTE> charSets;
};
// The families from now on (copied); null goes back to the machine's.
void UiSetFontFamilies(const std::vector<UiFontFamily>* families);
// The families reported now.
std::vector<UiFontFamily> UiFontFamilyList();
