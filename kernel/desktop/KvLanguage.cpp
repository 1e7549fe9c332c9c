#include "kernel/desktop/KvLanguage.h"

namespace {
IKvLanguageSource* s_source = nullptr;
}  // namespace

namespace Kv {

CStringW GetLanguageString(const char* key, const wchar_t* defaultText) {
  CStringW text;
  if (s_source != nullptr && key != nullptr && s_source->GetLanguageString(key, text)) return text;
  return CStringW(defaultText != nullptr ? defaultText : L"");
}

CStringW GetLanguageKey() { return s_source != nullptr ? s_source->GetLanguage() : CStringW(); }

void SetLanguageSource(IKvLanguageSource* source) { s_source = source; }

}  // namespace Kv
