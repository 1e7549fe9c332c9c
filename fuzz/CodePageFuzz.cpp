// Code-page conversions over every code page the platform knows: any bytes decode and any wide
// text encodes without harm, a length query gives the length of the conversion, and a buffer
// one unit short is refused.
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/win/CodePage.h"

namespace {

const UINT kCodePages[] = {
    CP_ACP, CP_OEMCP, CP_MACCP, CP_THREAD_ACP, 437,   737,   775,   850,     852,     855,
    857,    860,      861,      862,           863,   864,   865,   866,     869,     874,
    932,    936,      949,      950,           1250,  1251,  1252,  1253,    1254,    1255,
    1256,   1257,     1258,     1361,          10000, 10001, 20127, 20866,   20932,   20936,
    21866,  28591,    28592,    28593,         28594, 28595, 28596, 28597,   28598,   28599,
    28603,  28605,    50220,    51932,         51936, 51949, 54936, CP_UTF7, CP_UTF8, 12345};

void Decode(UINT codePage, DWORD flags, const std::string& bytes) {
  if (bytes.empty()) return;
  const int length = static_cast<int>(bytes.size());
  const int needed = MultiByteToWideChar(codePage, flags, bytes.data(), length, nullptr, 0);
  if (needed <= 0) return;
  std::vector<wchar_t> out(static_cast<size_t>(needed) + 1, L'\x7777');
  KV_FUZZ_CHECK(MultiByteToWideChar(codePage, flags, bytes.data(), length, out.data(), needed) ==
                needed);
  KV_FUZZ_CHECK(out[static_cast<size_t>(needed)] == L'\x7777');
  // One unit short (a length of 0 would be a length query).
  if (needed > 1)
    KV_FUZZ_CHECK(
        MultiByteToWideChar(codePage, flags, bytes.data(), length, out.data(), needed - 1) == 0);
  // Up to and including the terminator of a text that has one.
  const std::string terminated = bytes + '\0';
  const int withEnd = MultiByteToWideChar(codePage, flags, terminated.data(), -1, nullptr, 0);
  if (withEnd > 0) {
    std::vector<wchar_t> all(static_cast<size_t>(withEnd));
    KV_FUZZ_CHECK(MultiByteToWideChar(codePage, flags, terminated.data(), -1, all.data(),
                                      withEnd) == withEnd);
    KV_FUZZ_CHECK(all.back() == L'\0');
  }
}

void Encode(UINT codePage, DWORD flags, const std::wstring& text, bool withDefault) {
  if (text.empty()) return;
  const int length = static_cast<int>(text.size());
  const char* defaultChar = withDefault ? "\x81\x40" : nullptr;
  BOOL used = FALSE;
  BOOL* usedFlag = withDefault ? &used : nullptr;
  const int needed =
      WideCharToMultiByte(codePage, flags, text.data(), length, nullptr, 0, defaultChar, usedFlag);
  if (needed <= 0) return;
  std::string out(static_cast<size_t>(needed) + 1, '\x77');
  KV_FUZZ_CHECK(WideCharToMultiByte(codePage, flags, text.data(), length, out.data(), needed,
                                    defaultChar, usedFlag) == needed);
  KV_FUZZ_CHECK(out[static_cast<size_t>(needed)] == '\x77');
  // One unit short.
  if (needed > 1)
    KV_FUZZ_CHECK(WideCharToMultiByte(codePage, flags, text.data(), length, out.data(), needed - 1,
                                      defaultChar, usedFlag) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::Input input(data, size);
  const UINT codePage = kCodePages[input.Pick(std::size(kCodePages))];
  const uint8_t mode = input.Byte();
  const DWORD decodeFlags = (mode & 1) != 0 ? MB_ERR_INVALID_CHARS : 0;
  const DWORD encodeFlags = (mode & 2) != 0 ? WC_ERR_INVALID_CHARS : 0;
  const bool withDefault = (mode & 4) != 0;
  const std::string bytes = input.Rest();

  Decode(codePage, decodeFlags, bytes);
  const std::wstring wide = WinMultiByteToWide(bytes, codePage);
  Encode(codePage, encodeFlags, wide, withDefault);
  WinWideToMultiByte(wide, codePage);
  // The same bytes taken as wide characters, whatever their values.
  std::wstring raw(bytes.size() / sizeof(wchar_t), L'\0');
  std::memcpy(raw.data(), bytes.data(), raw.size() * sizeof(wchar_t));
  Encode(codePage, encodeFlags, raw, withDefault);
  WinWideToMultiByte(raw, codePage);
  for (unsigned b = 0; b < 256; b += 37) IsDBCSLeadByteEx(codePage, static_cast<BYTE>(b));
  return 0;
}
