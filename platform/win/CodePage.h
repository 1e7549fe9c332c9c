#pragma once
// Code pages: conversion between multi-byte text and wide text (UTF-32 wchar_t), with the
// Win32 signatures and results. Conversions go through iconv; UTF-8 is decoded here directly.
// Malformed input becomes the replacement character; nothing is read past the given length.
#include "platform/win/WinError.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <string_view>

#define CP_ACP 0u
#define CP_OEMCP 1u
#define CP_MACCP 2u
#define CP_THREAD_ACP 3u
#define CP_UTF7 65000u
#define CP_UTF8 65001u

#define MB_PRECOMPOSED 0x00000001u
#define MB_COMPOSITE 0x00000002u
#define MB_USEGLYPHCHARS 0x00000004u
#define MB_ERR_INVALID_CHARS 0x00000008u

#define WC_COMPOSITECHECK 0x00000200u
#define WC_DISCARDNS 0x00000010u
#define WC_SEPCHARS 0x00000020u
#define WC_DEFAULTCHAR 0x00000040u
#define WC_ERR_INVALID_CHARS 0x00000080u
#define WC_NO_BEST_FIT_CHARS 0x00000400u

// Multi-byte to wide. srcLen -1: the text up to and including its terminator. dstLen 0: only
// the number of wide characters needed is returned. 0 on failure (GetLastError tells why).
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst, int dstLen);

// Wide to multi-byte. Characters the code page lacks become defaultChar (or the code page's own
// default, '?'), and *usedDefaultChar is set. Same length rules as MultiByteToWideChar.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLen, LPSTR dst, int dstLen,
                        LPCSTR defaultChar, BOOL* usedDefaultChar);

// The application (ANSI) code page: 936 unless set with WinSetACP. CP_ACP resolves to it.
UINT GetACP();
// The OEM code page: follows the ANSI one for the double-byte code pages, 437 otherwise.
UINT GetOEMCP();
// Sets the process's ANSI code page (0 restores the default, 936).
void WinSetACP(UINT codePage);

// Whether the code page is known (has a conversion).
BOOL IsValidCodePage(UINT codePage);
// Lead bytes of the double-byte code pages (932, 936, 949, 950, 1361).
BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar);
BOOL IsDBCSLeadByte(BYTE testChar);  // in the ANSI code page
int _ismbblead(unsigned int c);      // in the ANSI code page

// The iconv name of a Windows code page number; null when there is none.
const char* WinCodePageName(UINT codePage);

// Whole-text helpers over the two functions above (code page defaults, replacement characters).
std::wstring WinMultiByteToWide(std::string_view text, UINT codePage = CP_ACP);
std::string WinWideToMultiByte(std::wstring_view text, UINT codePage = CP_ACP);

// Number of bytes of the character that starts at text[0] in the code page (1 or 2; a lead byte
// with nothing after it counts 1).
inline int WinCharLength(const BYTE* leadTable, const char* text, size_t remaining) {
  if (leadTable != nullptr && remaining >= 2 && leadTable[static_cast<unsigned char>(text[0])] &&
      text[1] != '\0')
    return 2;
  return 1;
}
// The lead-byte table (256 flags) of the ANSI code page, or null when it is not double-byte.
const BYTE* WinLeadByteTable();
const BYTE* WinLeadByteTableFor(UINT codePage);
