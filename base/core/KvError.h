#pragma once
// The process-wide error object: a module that fails records a user-readable text here and
// returns a failure code; a caller higher up reads it (Get), shows it (Out) or clears it.
//
// The two families build it differently. Desktop: wide text, every operation under one
// class-wide recursive lock, an accumulating log text, and a box (or, in server mode, the
// debugger output) that shows the text as it is. Server: the text in a KvStringA, no lock and no
// log (callers that share the object between threads serialise their calls), and a box that
// shows "Tip:<text>".
#ifdef KV_SERVER_FAMILY
#include "platform/win/KvStringA.h"
#else
#include "platform/win/CString.h"
#endif

class KvError {
 public:
#ifdef KV_SERVER_FAMILY
  using Char = char;
  using Text = KvStringA;
#else
  using Char = wchar_t;
  using Text = CString;
#endif

  KvError();
  KvError(const KvError& other);
  KvError& operator=(const KvError& other);
  virtual ~KvError();

  // Text = the formatted text; a null format empties it.
  void Set1(const Char* format, ...);
  // Text = `text`; null empties it.
  void Set2(const Char* text);
  Text Get();
  void Clear();
  // Shows the error text; the text stays. Desktop: the text is taken under the lock and shown
  // after it is released, so other threads never wait for a message box. Server: "Tip:<text>"
  // ("Empty Error" for an empty text) in a box captioned "KvErrorTip", which never blocks.
  void Out();
  void Out(const Char* format, ...);

#ifndef KV_SERVER_FAMILY
  // Set2 for callers whose wide characters are 16-bit units (UTF-16).
  void _Set(const unsigned short* text);
  // Appends "<entry>" to the log text, separated by commas.
  void AddLog1(const wchar_t* format, ...);
  void AddLog2(const wchar_t* text);
  CString GetLog();
  void ClearLog();
#endif

 private:
  static Text FormatErrHelp(const Text& text);

  Text m_error;
#ifndef KV_SERVER_FAMILY
  CString m_log;
#endif
};

#ifndef KV_SERVER_FAMILY
// Scope lock of the class-wide KvError section (recursive for one thread).
class KvErrorLock {
 public:
  KvErrorLock();
  virtual ~KvErrorLock();
  KvErrorLock(const KvErrorLock&) = delete;
  KvErrorLock& operator=(const KvErrorLock&) = delete;
};
#endif

namespace Kv {
// The process-wide error object. Desktop: created on first use and kept for the life of the
// library. Server: made when the library is loaded (before that, a fallback made on first use).
KvError& ErrObj();
}  // namespace Kv
