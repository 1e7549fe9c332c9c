#include "base/core/KvError.h"

#include <cstdarg>

#include "platform/win/MessageBox.h"

#ifdef KV_SERVER_FAMILY
#include <string>
#else
#include <mutex>

#include "base/core/KvBaseDll.h"
#include "base/core/KvUtf16.h"
#include "platform/win/Debug.h"
#endif

namespace {

#ifdef KV_SERVER_FAMILY
// The server build takes no lock.
struct ErrorScope {
  ErrorScope() {}
};
#else
// The class-wide section: created on first use, never deleted (objects may be used from
// static destructors of other modules).
std::recursive_mutex& ErrorSection() {
  static std::recursive_mutex* section = new std::recursive_mutex();
  return *section;
}

using ErrorScope = KvErrorLock;
#endif

}  // namespace

#ifndef KV_SERVER_FAMILY
KvErrorLock::KvErrorLock() { ErrorSection().lock(); }
KvErrorLock::~KvErrorLock() { ErrorSection().unlock(); }
#endif

KvError::KvError() { ErrorScope lock; }

KvError::KvError(const KvError& other) {
  ErrorScope lock;
  m_error = other.m_error;
#ifndef KV_SERVER_FAMILY
  m_log = other.m_log;
#endif
}

KvError& KvError::operator=(const KvError& other) {
  ErrorScope lock;
  if (this != &other) {
    m_error = other.m_error;
#ifndef KV_SERVER_FAMILY
    m_log = other.m_log;
#endif
  }
  return *this;
}

KvError::~KvError() = default;

void KvError::Set1(const Char* format, ...) {
  ErrorScope lock;
  if (!format) {
    m_error = Text();
    return;
  }
  va_list args;
  va_start(args, format);
  m_error.FormatV(format, args);
  va_end(args);
}

void KvError::Set2(const Char* text) {
  ErrorScope lock;
  m_error = text;
}

KvError::Text KvError::Get() {
  ErrorScope lock;
  return m_error;
}

void KvError::Clear() {
  ErrorScope lock;
  m_error = Text();
}

KvError::Text KvError::FormatErrHelp(const Text& text) {
#ifdef KV_SERVER_FAMILY
  if (text.empty()) return KvStringA("Empty Error");
  return KvStringA("Tip:" + text);
#else
  if (text.IsEmpty()) return CString(L"unknown error");
  CString out;
  out.Format(L"%s", text.GetString());
  return out;
#endif
}

void KvError::Out() {
#ifdef KV_SERVER_FAMILY
  // No server-mode branch: the platform's box never blocks a server (it logs and answers OK).
  MessageBoxA(nullptr, FormatErrHelp(m_error).c_str(), "KvErrorTip", MB_OK);
#else
  CString text;
  {
    KvErrorLock lock;
    text = m_error;
  }  // shown after the lock is released: other threads never wait for the box
  if (Kv::isServerMode()) {
    OutputDebugStringW(text);
  } else {
    AfxMessageBox(FormatErrHelp(text), MB_OK, 0);
  }
#endif
}

void KvError::Out(const Char* format, ...) {
  {
    ErrorScope lock;
    if (!format) {
      m_error = Text();
    } else {
      va_list args;
      va_start(args, format);
      m_error.FormatV(format, args);
      va_end(args);
    }
  }
  Out();
}

#ifndef KV_SERVER_FAMILY
void KvError::_Set(const unsigned short* text) {
  KvErrorLock lock;
  m_error = KvUtf16ToWide(text).c_str();
}

void KvError::AddLog1(const wchar_t* format, ...) {
  CString entry;
  if (format) {
    va_list args;
    va_start(args, format);
    entry.FormatV(format, args);
    va_end(args);
  }
  AddLog2(entry);
}

void KvError::AddLog2(const wchar_t* text) {
  KvErrorLock lock;
  CString entry(text);
  if (m_log.IsEmpty()) {
    m_log = L"<" + entry + L">";
  } else {
    m_log += L",<" + entry + L">";
  }
}

CString KvError::GetLog() {
  KvErrorLock lock;
  return m_log;
}

void KvError::ClearLog() {
  KvErrorLock lock;
  m_log.Empty();
}
#endif
