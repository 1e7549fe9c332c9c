#pragma once
// Line-break marks for double-byte text. Japanese and Chinese text has no spaces at which a
// line could wrap, so before a multi-line text of code page 932, 936 or 950 is parsed a single
// backslash byte is put between two double-byte characters wherever a line may break there:
// never after a character that may not end a line (an opening bracket, a currency sign) and
// never before one that may not begin a line (a closing mark, a comma, a small kana).
#include <cstdint>
#include <span>
#include <string>

// 1 when the character at `text` may not end a line, else 2 when it may not begin one, else 0;
// 0 in every code page but 932, 936 and 950. A double-byte character counts lead byte x 256 +
// trail byte; a lead byte with nothing after it counts as a single byte.
int KinsokuClass(int codePage, const char* text);

// The text with a backslash at every break between two double-byte characters in code pages
// 932, 936 and 950; an unchanged copy in any other code page. Font codes ("\f...;" and
// "\F...;") are copied whole and never marked.
std::string MarkCjkLineBreaks(const char* text, int codePage);

// The character codes of a code page that may not end a line (`mayNotEnd`) or may not begin
// one; empty for other code pages.
std::span<const uint32_t> KinsokuTable(int codePage, bool mayNotEnd);
