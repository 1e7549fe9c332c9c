#pragma once
// Tokenising, UTF-8 conversion and unique texts of the server base library.
#include <string>
#include <vector>

#include "platform/win/KvStringA.h"

namespace KvT {

// Splits `text` at every character of `delimiters`; runs of delimiters count as one and
// give no empty token, and a zero byte ends the text. False with `tokens` untouched for an
// empty text or empty delimiters; otherwise `tokens` is cleared first, and the result is
// true when a token was found.
bool AnalyzeString(KvStringA text, KvStringA delimiters, std::vector<KvStringA>& tokens);

// A local-code-page text in UTF-8.
std::string WideByte2UTF8(const std::string& text);
// A wide text in UTF-8; empty when it cannot be converted.
std::string WideByte2UTF8(const std::wstring& text);

// A text that differs between calls and between processes: day, hour and minute of the
// local time, then two numbers from the system's random source, the last with six decimals
// (as "%d%d%d%ld%f"). It is not a GUID and has no fixed length.
KvStringA CreateGUID();

}  // namespace KvT
