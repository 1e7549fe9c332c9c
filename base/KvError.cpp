#include "base/KvError.h"

#include <cstdarg>
#include <mutex>
#include <string>

#include "base/KvBaseDll.h"
#include "base/KvUtf16.h"
#include "platform/win/Debug.h"
#include "platform/win/MessageBox.h"

namespace {
// The class-wide section: created on first use, never deleted (objects may be used from
// static destructors of other modules).
std::recursive_mutex& ErrorSection() {
  static std::recursive_mutex* section = new std::recursive_mutex();
  return *section;
}

}  // namespace

KvErrorLock::KvErrorLock() { ErrorSection().lock(); }
KvErrorLock::~KvErrorLock() { ErrorSection().unlock(); }

KvError::KvError() { KvErrorLock lock; }

KvError::KvError(const KvError& other) {
  KvErrorLock lock;
  m_error = other.m_error;
  m_log = other.m_log;
}

KvError& KvError::operator=(const KvError& other) {
  KvErrorLock lock;
  if (this != &other) {
    m_error = other.m_error;
    m_log = other.m_log;
  }
  return *this;
}

KvError::~KvError() = default;

void KvError::Set1(const wchar_t* format, ...) {
  KvErrorLock lock;
  if (!format) {
    m_error.Empty();
    return;
  }
  va_list args;
  va_start(args, format);
  m_error.FormatV(format, args);
  va_end(args);
}

void KvError::Set2(const wchar_t* text) {
  KvErrorLock lock;
  m_error = text;
}

CString KvError::Get() {
  KvErrorLock lock;
  return m_error;
}

void KvError::Clear() {
  KvErrorLock lock;
  m_error.Empty();
}

CString KvError::FormatErrHelp(const CString& text) {
  if (text.IsEmpty()) return CString(L"unknown error");
  CString out;
  out.Format(L"%s", text.GetString());
  return out;
}

void KvError::Out() {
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
}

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

void KvError::Out(const wchar_t* format, ...) {
  {
    KvErrorLock lock;
    if (!format) {
      m_error.Empty();
    } else {
      va_list args;
      va_start(args, format);
      m_error.FormatV(format, args);
      va_end(args);
    }
  }
  Out();
}
