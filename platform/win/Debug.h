#pragma once
// The debugger output of the system. Every OutputDebugString call hands its text, as UTF-8, to
// one process-wide sink: standard error by default (with a line end added when the text has
// none), or a function a test or a host installs.
#include "platform/win/WinTypes.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

void OutputDebugStringA(LPCSTR text);  // text in the ANSI code page
void OutputDebugStringW(LPCWSTR text);
inline void OutputDebugString(LPCSTR text) { OutputDebugStringA(text); }
inline void OutputDebugString(LPCWSTR text) { OutputDebugStringW(text); }

// The sink: receives each text as UTF-8. An empty function restores standard error.
using WinDebugSinkFn = std::function<void(std::string_view utf8)>;
// Installs a sink and returns the one it replaces.
WinDebugSinkFn WinSetDebugSink(WinDebugSinkFn sink);
// Hands a UTF-8 text to the sink (the layer's own diagnostics use this too).
void WinDebugWrite(std::string_view utf8);

// Test hook: collects every debug text while it lives, then puts the previous sink back.
class WinDebugCapture {
 public:
  WinDebugCapture();
  ~WinDebugCapture();
  WinDebugCapture(const WinDebugCapture&) = delete;
  WinDebugCapture& operator=(const WinDebugCapture&) = delete;

  std::vector<std::string> Lines() const;  // one entry per call, as UTF-8
  std::string Text() const;                // all texts joined
  bool Contains(std::string_view utf8) const;
  void Clear();

 private:
  struct Store {
    mutable std::mutex lock;
    std::vector<std::string> lines;
  };
  std::shared_ptr<Store> m_store;
  WinDebugSinkFn m_previous;
};
