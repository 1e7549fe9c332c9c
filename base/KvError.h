#pragma once
// The process-wide error object: a module that fails records a user-readable text here and
// returns a failure code; a caller higher up reads it (Get), shows it (Out) or clears it.
// Every operation runs under one class-wide recursive lock; the object also keeps an
// accumulating log text.
#include "platform/win/CString.h"

class KvError {
 public:
  KvError();
  KvError(const KvError& other);
  KvError& operator=(const KvError& other);
  virtual ~KvError();

  void Set1(const wchar_t* format, ...);
  void Set2(const wchar_t* text);
  CString Get();
  void Clear();
  // Shows the error text. The text is taken under the lock and shown after it is released, so
  // other threads never wait for a message box.
  void Out();
  void Out(const wchar_t* format, ...);

  // Set2 for callers whose wide characters are 16-bit units (UTF-16).
  void _Set(const unsigned short* text);
  // Appends "<entry>" to the log text, separated by commas.
  void AddLog1(const wchar_t* format, ...);
  void AddLog2(const wchar_t* text);
  CString GetLog();
  void ClearLog();

 private:
  static CString FormatErrHelp(const CString& text);

  CString m_error;
  CString m_log;
};

// Scope lock of the class-wide KvError section (recursive for one thread).
class KvErrorLock {
 public:
  KvErrorLock();
  virtual ~KvErrorLock();
  KvErrorLock(const KvErrorLock&) = delete;
  KvErrorLock& operator=(const KvErrorLock&) = delete;
};

namespace Kv {
// The process-wide error object, created on first use and kept for the life of the library.
KvError& ErrObj();
}  // namespace Kv
