#pragma once
// The process's ANSI code page set for a while and put back afterwards. Header-only: it works
// on the platform layer of whichever family the test program links.
#include "platform/win/CodePage.h"

namespace kvtest {

class CodePageScope {
 public:
  explicit CodePageScope(UINT codePage) : m_previous(GetACP()) { WinSetACP(codePage); }
  ~CodePageScope() { WinSetACP(m_previous); }
  CodePageScope(const CodePageScope&) = delete;
  CodePageScope& operator=(const CodePageScope&) = delete;

 private:
  UINT m_previous;
};

}  // namespace kvtest
