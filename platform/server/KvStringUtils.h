#pragma once
// Conversions from C texts, splitting, replacing and printf-style formatting (Windows rules
// of the platform's one formatter).
#include <string>
#include <vector>

#include "platform/win/KvStringA.h"
#include "platform/server/KvStringW.h"

class KvStringUtils {
 public:
  KvStringUtils() = default;
  KvStringUtils(const KvStringUtils&) = default;
  KvStringUtils& operator=(const KvStringUtils&) = default;
  KvStringUtils& operator=(KvStringUtils&&) = default;

  // Local code page to UTF-8; null gives an empty text.
  static std::string AnsiToUtf8(const char* text);
  // UTF-8 to the local code page; null or empty gives an empty text.
  static std::string Utf8ToAnsi(const char* text);
  static KvStringA Utf8ToKvString(const char* text);
  // Wide text to the local code page (characters it lacks become its default character);
  // null gives an empty text.
  static std::string WcharToAnsi(const wchar_t* text);
  // Wide text straight to UTF-8, every character kept; null gives an empty text.
  static std::string WcharToUtf8(const wchar_t* text);
  // Local code page to wide text, of any length; null gives an empty text.
  static KvStringW AnsiToWchar(const char* text);

  // Formatted text; a null format gives an empty text.
  static std::string Format(const char* format, ...);

  // Appends the pieces between separators to `pieces` (not cleared first): every
  // separator ends a piece, a separator at the very end starts no further piece, an empty
  // text gives none. True when `pieces` is non-empty afterwards.
  static bool GetDevideString(const std::string& text, char separator,
                              std::vector<std::string>& pieces);
  static bool GetDevideString(const KvStringA& text, char separator,
                              std::vector<KvStringA>& pieces);
  // The same for wide text, split on the wide separator itself; a piece that begins with
  // a byte-order mark (U+FEFF) loses it.
  static bool GetDevideString(const KvStringW& text, wchar_t separator,
                              std::vector<KvStringW>& pieces);

  // Replaces every occurrence of `from` by `to`, left to right, going on after each
  // inserted text; an empty `from` changes nothing. Returns `text`.
  static std::string& replace_all(std::string& text, const std::string& from,
                                  const std::string& to);
  static std::wstring& replace_all(std::wstring& text, const std::wstring& from,
                                   const std::wstring& to);
};

namespace KvT {
// GB2312 to UTF-8 into a caller's buffer: not offered in this family; writes nothing and
// returns -1.
int gb23122utf8(char* out, int size, const char* in);
}  // namespace KvT
