#pragma once
// One keyword of the list asked on the command line; an empty input takes the default keyword
// (without one it answers 2). go answers 1 when a keyword was taken either way.
#include "drawcore/prompt/KplDbgUiPrBase.h"

class KplDbgUiPrKeyWordDef : public KplDbgUiPrBase {
 public:
  // The last argument is kept for the callers' form and is not used.
  KplDbgUiPrKeyWordDef(const TCHAR* prompt, const TCHAR* keyWords, const TCHAR* defaultKeyWord,
                       const void* unused = nullptr)
      : KplDbgUiPrBase(prompt, keyWords),
        m_default(defaultKeyWord != nullptr ? defaultKeyWord : _T("")) {
    (void)unused;
  }

  int go() override;

 private:
  CString m_default;
};
