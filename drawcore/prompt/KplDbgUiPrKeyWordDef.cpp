/*
 * Clears the earlier pick, asks, and on an empty input stores the default as the picked keyword,
 * so isKeyWordPicked finds it like a typed one.
 */
#include "drawcore/prompt/KplDbgUiPrKeyWordDef.h"

#include "cadapi/global/KvGlobalInput.h"

int KplDbgUiPrKeyWordDef::go() {
  setPicked(CString());
  initGet(0);
  TCHAR text[512] = {};
  const int result = Kv::qyedGetKword(prompt(), text);
  if (result == 5100) {
    setPicked(text);
    return kValue;
  }
  const int status = finish(result);
  if (status != kEmpty || m_default.IsEmpty()) return status;
  setPicked(m_default);
  return kValue;
}
