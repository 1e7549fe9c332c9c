#pragma once
// Splitting a text at separators, as the control splits its lists of names and the items of
// its menus ("a,b,c", "[x/y/z]").
#include <vector>

#include "platform/win/CString.h"

namespace KvT {
// Splits the text at every character of `delimiters`: runs of delimiters and delimiters at
// either end give no empty token. False with `tokens` untouched for an empty text or empty
// delimiters; otherwise `tokens` is cleared first, and the result is true when a token was
// found.
bool AnalyzeString(const CString& text, const CString& delimiters, std::vector<CString>& tokens);
}  // namespace KvT
