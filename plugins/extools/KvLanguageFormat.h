#pragma once
// Texts of the language table that the commands fill with numbers. A translated text is only
// taken as the format when it asks for the same arguments, in the same order and of the same
// kinds, as the built-in text; any other text (one naming a string where a number is passed, an
// extra conversion, a "*" width or "%n") gives the built-in text, so that a table can change
// the wording but never what the formatter reads.
#include <string>

#include "platform/win/CString.h"

class KvLanguageFormat {
 public:
  // The format for the key: the table's text when its conversions match the default's, else
  // the default.
  static CString Of(const char* key, const wchar_t* defaultFormat);
  // The kinds of the arguments the format's conversions take, one word each; false for a
  // format with a conversion that is not a plain one.
  static bool ArgumentKinds(const CString& format, std::wstring& kinds);
};
