#pragma once
// An angle prompt whose empty input takes the default angle (radians). The default text is how
// a caller words that default; the prompt is shown as given.
#include "drawcore/prompt/KplDbgUiPrAngle.h"

class KplDbgUiPrAngleDef : public KplDbgUiPrAngle {
 public:
  KplDbgUiPrAngleDef(const TCHAR* prompt, const TCHAR* keyWords, int kind, double defaultAngle,
                     const TCHAR* defaultText)
      : KplDbgUiPrAngle(prompt, keyWords, kind),
        m_default(defaultAngle),
        m_defaultText(defaultText != nullptr ? defaultText : _T("")) {}
  // Without a default an empty input takes the angle 0.
  KplDbgUiPrAngleDef(const TCHAR* prompt, const TCHAR* keyWords, int kind)
      : KplDbgUiPrAngleDef(prompt, keyWords, kind, 0.0, nullptr) {}

  const CString& defaultText() const { return m_defaultText; }

 protected:
  int onEmpty() override {
    setValue(m_default);
    return kValue;
  }

 private:
  double m_default;
  CString m_defaultText;
};
