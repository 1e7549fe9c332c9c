#pragma once
// Debugger lines of the 2d curve classes: caught kit errors and repaired input. Never shown to
// the user.

namespace QyGeDiagnostic {

// The base library's source-position idiom: "(File:<file>,Line:<line>) <message>", the message
// formatted printf-style from UTF-8 text.
void AtSource(const char* file, int line, const char* utf8Format, ...)
    __attribute__((format(printf, 3, 4)));

// A plain debugger line.
void Plain(const char* text);

}  // namespace QyGeDiagnostic
