/*
 * Turns printf-style or plain text into diagnostics, message boxes and conversions by forwarding
 * to the protocol held in KvPlatformData. The protocol pointer is fetched anew on each call and
 * tested, so with no protocol output is dropped and queries give an empty text. The variadic
 * functions format first, then pass the finished text to their plain counterparts.
 */
#include "platform/server/KvPlatform.h"

#include <cstdarg>

#include "platform/win/Format.h"
#include "platform/server/KvPlatformData.h"

namespace {

constexpr size_t kLogLimit = 16384;

std::string FormatText(const char* format, va_list args) {
  const std::string text = WinFormatV(format, args);
  // Copying through c_str() ends the text at its first zero byte, so size() counts just what a
  // C-string reader will see.
  return std::string(text.c_str());
}

}  // namespace

namespace Kv {

void KvLog(const char* text) {
  if (KvPlatformProtocol* protocol = KvPlatformData::Protocol()) protocol->KvLog(text);
}

void KvLuaLogA(const char* text) { KvLog(text); }

void KvLogA(const char* format, ...) {
  if (format == nullptr) return;
  va_list args;
  va_start(args, format);
  std::string text = FormatText(format, args);
  va_end(args);
  // The limit counts bytes and applies here only; BugEx passes its text on uncut.
  if (text.size() > kLogLimit) text.resize(kLogLimit);
  KvLog(text.c_str());
}

void Bug(const char* text) {
  if (text != nullptr) KvLog(text);
}

void BugEx(const char* format, ...) {
  if (format == nullptr) return;
  va_list args;
  va_start(args, format);
  const std::string text = FormatText(format, args);
  va_end(args);
  KvLog(text.c_str());
}

void BugEx1(const char* file, int line, const char* text) {
  // The protocol takes the text before the line number, unlike this function.
  if (KvPlatformProtocol* protocol = KvPlatformData::Protocol()) protocol->BugEx1(file, text, line);
}

void BugEx2(const char* file, int line, const char* format, ...) {
  if (format == nullptr) return;
  va_list args;
  va_start(args, format);
  const std::string text = FormatText(format, args);
  va_end(args);
  BugEx1(file, line, text.c_str());
}

KvStringA Format(const char* format, ...) {
  if (format == nullptr) return KvStringA();
  va_list args;
  va_start(args, format);
  KvStringA text(FormatText(format, args));
  va_end(args);
  return text;
}

KvStringA ProcFilePath(const char* path) {
  if (path == nullptr) return KvStringA();
  const std::string text(path);
  const size_t cut = text.find_last_of("\\/");
  // A drive without a folder ("C:plan.dwg") ends at its colon.
  size_t from = cut == std::string::npos ? 0 : cut + 1;
  if (cut == std::string::npos && text.size() >= 2 && text[1] == ':') from = 2;
  return KvStringA(text.substr(from));
}

void KvMessageBox(const char* text, const char* caption, void* owner) {
  // Caption and text change places here: the protocol expects the caption first.
  if (KvPlatformProtocol* protocol = KvPlatformData::Protocol())
    protocol->KvMessageBox(caption, text, owner);
}

void KvMessageBox(const char* text, void* owner) { KvMessageBox(text, "KvDraw Tip", owner); }

const char* GetKvDrawPath() {
  KvPlatformProtocol* protocol = KvPlatformData::Protocol();
  const char* path = protocol != nullptr ? protocol->GetKvDrawPath() : nullptr;
  return path != nullptr ? path : "";
}

std::string Utf8ToLocale(const std::string& utf8) {
  KvPlatformProtocol* protocol = KvPlatformData::Protocol();
  return protocol != nullptr ? protocol->Utf8ToLocale(utf8) : std::string();
}

std::string LocaleToUtf8(const std::string& local) {
  KvPlatformProtocol* protocol = KvPlatformData::Protocol();
  return protocol != nullptr ? protocol->LocaleToUtf8(local) : std::string();
}

}  // namespace Kv
