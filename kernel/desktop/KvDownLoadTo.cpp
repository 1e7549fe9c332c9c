#include "kernel/desktop/KvDownLoadTo.h"

#include <unistd.h>

#include <string>

#include "kernel/desktop/KvDownLoad.h"
#include "platform/win/CodePage.h"
#include "platform/win/WinPath.h"

namespace KvT {

namespace {

std::string Utf8(const CString& text) {
#ifdef KV_SERVER_FAMILY
  return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
#else
  return WinWideToMultiByte(std::wstring_view(text.GetString(), text.GetLength()), CP_UTF8);
#endif
}

}  // namespace

CString DownLoad2(const CString& address) {
  CString local;
  return DownLoad(address, local) ? local : CString();
}

bool DownLoad3(const CString& address, const CString& localPath) {
  if (localPath.IsEmpty()) return false;
  CString fetched;
  if (!DownLoad(address, fetched)) return false;
  const std::string from = WinNativePath(fetched.GetString());
  // A hard link puts the file in place only when nothing has that name yet; the fetched name
  // then goes.
  const bool placed = ::link(from.c_str(), WinNativePath(localPath.GetString()).c_str()) == 0;
  ::unlink(from.c_str());
  return placed;
}

CString UrlEncode(const CString& text) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : Utf8(text)) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~') {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kDigits[byte >> 4];
      encoded += kDigits[byte & 0xF];
    }
  }
  return CString(encoded.c_str());
}

}  // namespace KvT
