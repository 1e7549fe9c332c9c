#pragma once
// A text asked on the command line. With spaces allowed a space belongs to the text and only
// Enter ends it. An empty input takes the default when there is one (answering 1), else
// answers 2; Esc answers 0.
#include "drawcore/prompt/KplDbgUiPrBase.h"

class KplDbgUiPrString : public KplDbgUiPrBase {
 public:
  KplDbgUiPrString(const TCHAR* prompt, bool allowSpaces, const TCHAR* defaultText)
      : KplDbgUiPrBase(prompt, nullptr),
        m_spaces(allowSpaces),
        m_default(defaultText != nullptr ? defaultText : _T("")) {}

  int go() override;
  // Owned by the prompt: valid while it lives and until the next go.
  const TCHAR* value() const { return m_value.GetString(); }

 private:
  bool m_spaces;
  CString m_default;
  CString m_value;
};
