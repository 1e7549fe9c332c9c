#include "base/core/KvDebug.h"

#include <cstdarg>
#include <mutex>
#include <string>

#include "base/core/KvUtf16.h"
#include "platform/win/Debug.h"
#include "platform/win/WinPath.h"

namespace {
std::recursive_mutex& DebugSection() {
  static std::recursive_mutex* section = new std::recursive_mutex();
  return *section;
}

CStringW FormatW(const wchar_t* format, va_list args) {
  CStringW text;
  if (format) text.FormatV(format, args);
  return text;
}

// Name and extension as the run-time splitter gives them (empty for a part longer than 255).
CStringA FileNameOf(const char* path) {
  if (!path) return CStringA();
  char name[_MAX_FNAME] = {};
  char ext[_MAX_EXT] = {};
  if (_splitpath_s(path, nullptr, 0, nullptr, 0, name, _MAX_FNAME, ext, _MAX_EXT) != 0)
    return CStringA();
  return CStringA(name) + ext;
}
}  // namespace

KvDebugLock::KvDebugLock() { DebugSection().lock(); }
KvDebugLock::~KvDebugLock() { DebugSection().unlock(); }

KvDebug::KvDebug() { DebugSection(); }

KvDebug::KvDebug(const KvDebug& other) {
  KvDebugLock lock;
  m_begun = other.m_begun;
}

KvDebug& KvDebug::operator=(const KvDebug& other) {
  KvDebugLock lock;
  m_begun = other.m_begun;
  return *this;
}

KvDebug::~KvDebug() = default;

void KvDebug::Out(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const CStringW text = FormatW(format, args);
  va_end(args);
  OutNoFormat(text);
}

void KvDebug::OutNoFormat(const wchar_t* text) {
  CStringW line(L"\n ");
  line += text;
  OutputDebugStringW(line);
}

void KvDebug::_Out(const unsigned short* text) { OutNoFormat(KvUtf16ToWide(text).c_str()); }

CString KvDebug::ProcFilePath(const char* path) { return CString(FileNameOf(path)); }

CStringA KvDebug::ProcFilePath2(const char* path) { return FileNameOf(path); }

void KvDebug::OutInfoBegin(const wchar_t* format, ...) {
  KvDebugLock lock;
  va_list args;
  va_start(args, format);
  m_begun = FormatW(format, args);
  va_end(args);
}

void KvDebug::OutInfoEnd(const wchar_t* format, ...) {
  KvDebugLock lock;
  va_list args;
  va_start(args, format);
  const CStringW text = FormatW(format, args);
  va_end(args);
  OutInfoEndNoFormat(text);
}

void KvDebug::OutInfoEndNoFormat(const wchar_t* text) {
  KvDebugLock lock;
  CStringW line(L"(");
  line += m_begun;
  line += L") ";
  line += text;
  m_begun.Empty();
  OutNoFormat(line);
}
