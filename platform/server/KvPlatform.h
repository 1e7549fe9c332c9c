#pragma once
// The platform functions of the server family: diagnostic output, formatting, file names,
// message boxes, the module directory and UTF-8/local conversion. Each reads the platform
// protocol at the moment of the call.
#include <string>

#include "platform/win/KvStringA.h"

namespace Kv {

// Diagnostic text as given; nothing when there is no protocol.
void KvLog(const char* text);
void KvLuaLogA(const char* text);
// Formatted diagnostic text of at most 16384 bytes (longer texts are cut).
void KvLogA(const char* format, ...);
// Diagnostic text; nothing for a null text.
void Bug(const char* text);
void BugEx(const char* format, ...);
// Diagnostic text with a source position (only the text is written).
void BugEx1(const char* file, int line, const char* text);
void BugEx2(const char* file, int line, const char* format, ...);

// Formatted text; a null format gives an empty text.
KvStringA Format(const char* format, ...);
// The file name with its extension, taken from a path ("\" or "/"); null gives an empty text.
KvStringA ProcFilePath(const char* path);

// A message box with the text in the box and the caption in the title; it never blocks.
void KvMessageBox(const char* text, const char* caption, void* owner);
// The same with the caption "KvDraw Tip".
void KvMessageBox(const char* text, void* owner);

// The directory of the platform module, with "/" and without a trailing separator; never null.
const char* GetKvDrawPath();

std::string Utf8ToLocale(const std::string& utf8);
std::string LocaleToUtf8(const std::string& local);

}  // namespace Kv
