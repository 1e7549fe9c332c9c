#include "geometry/api/QyGeDiagnostic.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/win/Debug.h"
#include "platform/win/Format.h"
#ifndef KV_SERVER_FAMILY
#include "base/core/KvDebug.h"
#include "platform/win/CodePage.h"
#endif

namespace {

#ifndef KV_SERVER_FAMILY
CStringW Wide(const std::string& utf8) {
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0)
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), static_cast<int>(utf8.size()), text.data(), n);
  return CStringW(text.c_str());
}
#endif

}  // namespace

void QyGeDiagnostic::AtSource(const char* file, int line, const char* utf8Format, ...) {
  va_list args;
  va_start(args, utf8Format);
  const std::string message = WinFormatV(utf8Format, args);
  va_end(args);
#ifdef KV_SERVER_FAMILY
  // The server base library has no debug object: the same line straight to the debugger.
  char tag[512];
  std::snprintf(tag, sizeof tag, "\n (File:%s,Line:%d) ", file, line);
  WinDebugWrite(std::string(tag) + message);
#else
  Kv::BugObj().OutInfoBegin(L"File:%s,Line:%d", Wide(file).GetString(), line);
  Kv::BugObj().OutInfoEndNoFormat(Wide(message).GetString());
#endif
}

void QyGeDiagnostic::Plain(const char* text) { OutputDebugStringA(text); }
