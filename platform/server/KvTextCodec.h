#pragma once
// Whole-text conversions through the wide form, on the text up to its first zero.
#include <string>

#include "platform/win/CodePage.h"

namespace KvTextCodec {

// Multi-byte text of the code page to wide text.
std::wstring ToWide(const char* text, UINT codePage);
// Wide text to multi-byte text of the code page (characters it lacks become its default
// character).
std::string FromWide(const wchar_t* text, UINT codePage);
// From one code page to another, through the wide form.
std::string Recode(const char* text, UINT from, UINT to);

}  // namespace KvTextCodec
