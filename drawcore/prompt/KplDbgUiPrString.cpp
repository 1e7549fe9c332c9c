/*
 * Asks for one text and lets the default replace an empty one, whether the input reports it as an
 * empty value or as an empty result.
 */
#include "drawcore/prompt/KplDbgUiPrString.h"

#include "cadapi/global/KvGlobalInput.h"

int KplDbgUiPrString::go() {
  setPicked(CString());
  m_value.Empty();
  initGet(0);
  TCHAR text[512] = {};
  const int result = Kv::qyedGetString(m_spaces ? 1 : 0, prompt(), text);
  int status = result == 5100 ? kValue : finish(result);
  if (status == kValue) m_value = text;
  if ((status == kValue && m_value.IsEmpty()) || status == kEmpty) {
    if (m_default.IsEmpty()) return kEmpty;
    m_value = m_default;
    status = kValue;
  }
  return status;
}
