/*
 * Converts text between UTF-8 and the CString form of the family, going through wide characters
 * wherever the ANSI code page has to be decoded or produced. The family is a compile-time
 * constant, so one build takes the same side of each branch. The path functions copy narrow bytes
 * unchanged, where ToCString and ToUtf8 recode them.
 */
#include "dwgbridge/values/KvOdText.h"

#include "platform/win/CodePage.h"
#include "platform/win/KvFamily.h"

namespace KvOdText {

CString ToCString(const OdString& text) {
  std::wstring wide = WinMultiByteToWide(text.utf8(), CP_UTF8);
  if constexpr (kv::kServerFamily) {
    std::string narrow = WinWideToMultiByte(wide, CP_ACP);
    return CString(reinterpret_cast<LPCTSTR>(narrow.c_str()));
  } else {
    return CString(reinterpret_cast<LPCTSTR>(wide.c_str()));
  }
}

std::string ToUtf8(LPCTSTR text) {
  if (text == nullptr) return {};
  if constexpr (kv::kServerFamily) {
    const char* narrow = reinterpret_cast<const char*>(text);
    return WinWideToMultiByte(WinMultiByteToWide(narrow, CP_ACP), CP_UTF8);
  } else {
    return WinWideToMultiByte(reinterpret_cast<const wchar_t*>(text), CP_UTF8);
  }
}

std::string ToAnsi(LPCTSTR text) {
  if (text == nullptr) return {};
  if constexpr (kv::kServerFamily) {
    // These bytes are in the ANSI code page already, so they are copied without conversion.
    return std::string(reinterpret_cast<const char*>(text));
  } else {
    return WinWideToMultiByte(reinterpret_cast<const wchar_t*>(text), CP_ACP);
  }
}

OdString FromCString(LPCTSTR text) { return OdString(ToUtf8(text)); }

// A wide path converts as any wide text does; only a narrow one passes by the code page.
std::string PathToUtf8(LPCTSTR path) {
  if (path == nullptr) return {};
  if constexpr (kv::kServerFamily)
    return std::string(reinterpret_cast<const char*>(path));
  else
    return ToUtf8(path);
}

OdString PathFromCString(LPCTSTR path) { return OdString(PathToUtf8(path)); }

CString PathToCString(const OdString& path) {
  if constexpr (kv::kServerFamily)
    return CString(reinterpret_cast<LPCTSTR>(path.utf8().c_str()));
  else
    return ToCString(path);
}

// In the server family this recodes the path's UTF-8 bytes to the code page, so that they match
// the text around them.
CString PathInText(LPCTSTR path) { return ToCString(PathFromCString(path)); }

}  // namespace KvOdText
