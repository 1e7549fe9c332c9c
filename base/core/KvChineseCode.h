#pragma once
// Conversions between the application code page (the Chinese one on the systems served, hence
// the names), UTF-8 and UTF-16 units.
#include <string>

class KvChineseCode {
 public:
  // One UTF-16 unit as the three bytes 0xE0|u>>12, 0x80|(u>>6&0x3F), 0x80|(u&0x3F) in out[0..2].
  static void UnicodeToUTF_8(char* out, wchar_t* in);
  // Three bytes in[0..2] back into one UTF-16 unit.
  static void UTF_8ToUnicode(wchar_t* out, char* in);
  // One UTF-16 unit to at most 2 bytes of the application code page (no terminator).
  static void UnicodeToGB2312(char* out, wchar_t ch);
  // The double-byte character at in[0..1] to one UTF-16 unit.
  static void Gb2312ToUnicode(wchar_t* out, const char* in);

  // `length` bytes of application-code-page text to standard UTF-8 in a new zero-terminated
  // buffer (the caller frees it with delete[]); *outLength receives its length.
  static void GB2312ToUTF_8(char*& out, const char* in, int length, int* outLength);
  // `length` bytes of UTF-8 to the application code page; malformed or cut sequences become
  // the replacement character (which the code page writes as its default character).
  static void UTF_8ToGB2312(std::string& out, char* in, int length);
};
