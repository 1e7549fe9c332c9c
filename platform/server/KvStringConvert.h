#pragma once
// Conversions between the local code page ("Ansi": the process's ANSI code page), UTF-8 and
// the family's string classes. The "Local" functions use the conversion of the platform
// protocol. Every function works on its text up to the first zero byte, except
// AnsiToKvString and KvStringToAnsi, which copy every byte.
#include <string>

#include "platform/win/KvStringA.h"

class KvStringConvert {
 public:
  KvStringConvert() = default;
  KvStringConvert(const KvStringConvert&) = default;
  KvStringConvert& operator=(const KvStringConvert&) = default;
  KvStringConvert& operator=(KvStringConvert&&) = default;

  static std::string AnsiToUtf8(const std::string& text);
  static std::string Utf8ToAnsi(const std::string& text);
  static std::string KvStringToUtf8(const KvStringA& text);
  static KvStringA Utf8ToKvString(const std::string& text);
  static KvStringA AnsiToKvString(const std::string& text);
  static std::string KvStringToAnsi(const KvStringA& text);
  static std::string LocalToUtf8(const KvStringA& text);
  static KvStringA Utf8ToLocal(const std::string& text);
};
