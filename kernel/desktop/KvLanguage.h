#pragma once
// The desktop kernel's language: the texts of the current language by narrow key, and the key
// of that language. The host loads its language table and hands the kernel a source for it;
// until then, and after the source is withdrawn, every lookup answers its default and the
// language key is empty (the default texts are the native ones).
#include "platform/win/CString.h"

class IKvLanguageSource {
 public:
  virtual ~IKvLanguageSource() = default;
  // The text of the key in the current language; false when the table has none.
  virtual bool GetLanguageString(const char* key, CStringW& text) = 0;
  // The current language's key ("en" for English).
  virtual CStringW GetLanguage() = 0;
};

namespace Kv {
// The text of the key, or the default when there is no source, no key or no text for it.
CStringW GetLanguageString(const char* key, const wchar_t* defaultText);
// The current language's key; empty without a source.
CStringW GetLanguageKey();
// The host's language source (not owned); null withdraws it.
void SetLanguageSource(IKvLanguageSource* source);
}  // namespace Kv
