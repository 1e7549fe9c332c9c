#include "base/KvChineseCode.h"

#include <cstring>

#include "base/KvBaseDll.h"
#include "platform/win/CodePage.h"

namespace {

UINT AppCodePage() { return Kv::GetAppCodePage(); }

// One conversion call each way: a byte gives at most one wide character, and a wide character
// at most four bytes, so the buffers below always suffice.
std::wstring ToWide(const char* in, int length, UINT codePage) {
  std::wstring wide(static_cast<size_t>(length), L'\0');
  const int n = MultiByteToWideChar(codePage, 0, in, length, wide.data(), length);
  wide.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return wide;
}

std::string ToBytes(const std::wstring& wide, UINT codePage) {
  if (wide.empty() || wide.size() > 0x1FFFFFFF) return std::string();
  const int room = static_cast<int>(wide.size() * 4);
  std::string bytes(static_cast<size_t>(room), '\0');
  const int n = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), room,
                                    nullptr, nullptr);
  bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return bytes;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

void KvChineseCode::UnicodeToUTF_8(char* out, wchar_t* in) {
  const unsigned u = static_cast<unsigned>(*in) & 0xFFFF;
  out[0] = static_cast<char>(0xE0 | (u >> 12));
  out[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (u & 0x3F));
}

void KvChineseCode::UTF_8ToUnicode(wchar_t* out, char* in) {
  const unsigned b0 = static_cast<unsigned char>(in[0]);
  const unsigned b1 = static_cast<unsigned char>(in[1]);
  const unsigned b2 = static_cast<unsigned char>(in[2]);
  *out = static_cast<wchar_t>(((b0 << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F)) & 0xFFFF);
}

void KvChineseCode::UnicodeToGB2312(char* out, wchar_t ch) {
  WideCharToMultiByte(AppCodePage(), 0, &ch, 1, out, 2, nullptr, nullptr);
}

void KvChineseCode::Gb2312ToUnicode(wchar_t* out, const char* in) {
  MultiByteToWideChar(AppCodePage(), MB_PRECOMPOSED, in, 2, out, 1);
}

void KvChineseCode::GB2312ToUTF_8(char*& out, const char* in, int length, int* outLength) {
  std::string utf8;
  if (in && length > 0) {
    const std::wstring wide = ToWide(in, length, AppCodePage());
    utf8.reserve(wide.size() * 3);
    for (wchar_t c : wide) AppendUtf8(utf8, static_cast<char32_t>(c));
  }
  out = new char[utf8.size() + 1];
  std::memcpy(out, utf8.data(), utf8.size());
  out[utf8.size()] = '\0';
  if (outLength) *outLength = static_cast<int>(utf8.size());
}

void KvChineseCode::UTF_8ToGB2312(std::string& out, char* in, int length) {
  out.clear();
  if (!in || length <= 0) return;
  std::string bytes = ToBytes(ToWide(in, length, CP_UTF8), AppCodePage());
  // As before, the text ends at its first zero byte.
  const size_t zero = bytes.find('\0');
  if (zero != std::string::npos) bytes.resize(zero);
  out = std::move(bytes);
}
