#pragma once
// Diagnostic text for a debugger, never shown to the user.
//
// The source-position idiom tags a message with its file and line:
//   Kv::BugObj().OutInfoBegin(L"File:%s,Line:%d", KvDebug::ProcFilePath(__FILE__).GetString(),
//   __LINE__); Kv::BugObj().OutInfoEnd(L"bulge %g repaired", bulge);      // or
//   OutInfoEndNoFormat(L"text")
// The debugger then receives "\n (File:name.cpp,Line:42) bulge ... repaired" as one string.
// KV_DEBUG_BEGIN_HERE() writes the first two steps.
#include "platform/win/CString.h"

class KvDebug {
 public:
  KvDebug();
  KvDebug(const KvDebug& other);
  KvDebug& operator=(const KvDebug& other);
  virtual ~KvDebug();

  // Formats, then writes "\n %s" of the result to the debugger output. Takes no lock.
  void Out(const wchar_t* format, ...);
  // Writes "\n %s" of the text to the debugger output. Takes no lock.
  void OutNoFormat(const wchar_t* text);
  // The same for callers whose wide characters are 16-bit units (UTF-16).
  void _Out(const unsigned short* text);

  // File name and extension of a narrow path (drive and folders dropped); empty for null.
  static CString ProcFilePath(const char* path);
  static CStringA ProcFilePath2(const char* path);

  // Under the lock: sets the begun text (the tag of the next message).
  void OutInfoBegin(const wchar_t* format, ...);
  // Under the lock: writes "(begun) text" through Out and empties the begun text.
  void OutInfoEnd(const wchar_t* format, ...);
  void OutInfoEndNoFormat(const wchar_t* text);

 private:
  CStringW m_begun;
};

// Scope lock of the class-wide KvDebug section (recursive for one thread).
class KvDebugLock {
 public:
  KvDebugLock();
  virtual ~KvDebugLock();
  KvDebugLock(const KvDebugLock&) = delete;
  KvDebugLock& operator=(const KvDebugLock&) = delete;
};

namespace Kv {
// The process-wide debug object (created on first use when Kv::InitBaseDll has not run yet).
KvDebug& BugObj();
}  // namespace Kv

#define KV_DEBUG_BEGIN_HERE()                                                                \
  Kv::BugObj().OutInfoBegin(L"File:%s,Line:%d", KvDebug::ProcFilePath(__FILE__).GetString(), \
                            __LINE__)
