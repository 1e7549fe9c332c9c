#pragma once
// Debugger lines of the 2d curve classes: caught kit errors and repaired input. Never shown to
// the user.

namespace QyGeDiagnostic {

// The base library's source-position idiom: "(File:<file>,Line:<line>) <message>", the message
// formatted from UTF-8 text by the system's one formatter (Windows rules: %I64d is 64-bit, %ld
// 32-bit).
void AtSource(const char* file, int line, const char* utf8Format, ...);

// A plain debugger line.
void Plain(const char* text);

}  // namespace QyGeDiagnostic
