#pragma once
// Language refresh of display names, QR symbols and the code-page conversions of the global
// API.
#include <string>

#include "platform/win/CString.h"

namespace Kv {
// After the host has loaded a language table: the colour names and the display names of the
// entity classes in the current language; a key without a text keeps the name as it was. The
// server family has no language table: only the colour names are set to their defaults.
void upArxLanguage();
// The display names of the entity classes from the current language table (part of
// upArxLanguage). Declared in both families, defined by the desktop family only.
void SetClassNamesFromLanguage();

#ifndef KV_SERVER_FAMILY
// The QR symbol of the text: the text in the ANSI code page, converted to UTF-8 unless
// `useBytesAsIs`. On success `modules` is a malloc'ed block of 177 rows of 177 bytes (row r at
// r x 177, 1 dark), of which the first `width` rows and columns are the symbol; the caller
// frees it with free. False with a null block and width 0 for an empty text or one that no
// symbol holds. The stride is 177 in any case.
bool QREncode(CString text, bool useBytesAsIs, unsigned char*& modules, int& width, int& stride);

// The base library's conversions between the application code page, UTF-8 and UTF-16.
void Gb2312ToUnicode(wchar_t* out, const char* in);
// The buffer is the caller's, freed with delete[].
void GB2312ToUTF_8(char*& out, const char* in, int length, int* outLength);
void UnicodeToGB2312(char* out, wchar_t ch);
void UTF_8ToGB2312(std::string& out, char* in, int length);
#endif
}  // namespace Kv
