#include "platform/win/Registry.h"

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"
#include "platform/win/WinPath.h"
#include "platform/win/WinError.h"

struct HKEY__ {
  std::wstring path;
};

namespace {

// The name the default value is kept under, as registry files write it.
constexpr const wchar_t* kDefaultValueName = L"@";
// What a read answers for a value that is not there; no text value can hold it.
constexpr const wchar_t* kMissing = L"\x01\x02missing";

// The handles these calls gave out and have not closed, so that a stale or foreign handle is
// refused instead of read through.
std::mutex& HandlesLock() {
  static std::mutex lock;
  return lock;
}
std::set<HKEY>& Handles() {
  static std::set<HKEY> handles;
  return handles;
}

const wchar_t* RootName(HKEY key) {
  if (key == HKEY_CLASSES_ROOT) return L"HKEY_CLASSES_ROOT";
  if (key == HKEY_CURRENT_USER) return L"HKEY_CURRENT_USER";
  if (key == HKEY_LOCAL_MACHINE) return L"HKEY_LOCAL_MACHINE";
  return nullptr;
}

// The whole path of the open key; false for a handle these calls do not know.
bool PathOf(HKEY key, std::wstring& path) {
  if (const wchar_t* root = RootName(key)) {
    path = root;
    return true;
  }
  std::lock_guard<std::mutex> hold(HandlesLock());
  if (Handles().count(key) == 0) return false;
  path = key->path;
  return true;
}

// The path below the open key: separators made "\\", none doubled or at either end. False for
// a name that steps out of its key or holds a bracket or a line end, which a section name
// cannot carry.
bool Join(const std::wstring& base, LPCWSTR subKey, std::wstring& path) {
  path = base;
  if (subKey == nullptr) return true;
  std::wstring part;
  const auto flush = [&]() {
    if (part.empty()) return true;
    if (part == L"." || part == L"..") return false;
    path += L'\\';
    path += part;
    part.clear();
    return true;
  };
  for (const wchar_t* c = subKey; *c != 0; ++c) {
    if (*c == L'[' || *c == L']' || *c == L'\r' || *c == L'\n') return false;
    if (*c == L'\\' || *c == L'/') {
      if (!flush()) return false;
    } else {
      part += *c;
    }
  }
  return flush();
}

std::wstring ProfileFile() { return WinMultiByteToWide(WinProfilePath(), CP_UTF8); }

// Every section name of the profile file.
std::vector<std::wstring> Sections() {
  const std::wstring file = ProfileFile();
  std::vector<wchar_t> buffer(4096);
  for (;;) {
    const DWORD copied = GetPrivateProfileStringW(nullptr, nullptr, L"", buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), file.c_str());
    if (copied + 2 < buffer.size()) break;
    buffer.resize(buffer.size() * 2);
  }
  std::vector<std::wstring> names;
  for (const wchar_t* name = buffer.data(); *name != 0; name += std::wcslen(name) + 1)
    names.emplace_back(name);
  return names;
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  return WinNameEqualNoCase(WinWideToMultiByte(a, CP_UTF8), WinWideToMultiByte(b, CP_UTF8));
}

bool KeyExists(const std::wstring& path) {
  if (path.find(L'\\') == std::wstring::npos) return true;  // a root
  for (const std::wstring& section : Sections()) {
    if (SameName(section, path)) return true;
    if (section.size() > path.size() && section[path.size()] == L'\\' &&
        SameName(section.substr(0, path.size()), path))
      return true;
  }
  return false;
}

LSTATUS Hand(const std::wstring& path, HKEY* result) {
  auto* key = new HKEY__{path};
  std::lock_guard<std::mutex> hold(HandlesLock());
  Handles().insert(key);
  *result = key;
  return ERROR_SUCCESS;
}

std::wstring ValueName(LPCWSTR name) {
  return name == nullptr || *name == 0 ? std::wstring(kDefaultValueName) : std::wstring(name);
}

// A number as RegSetValueExW keeps it: "dword:" and eight hexadecimal digits.
bool ReadNumber(const std::wstring& text, uint32_t* number) {
  if (text.size() != 14 || text.compare(0, 6, L"dword:") != 0) return false;
  uint32_t value = 0;
  for (size_t i = 6; i < 14; ++i) {
    const wchar_t c = text[i];
    const int digit = c >= L'0' && c <= L'9'   ? c - L'0'
                      : c >= L'a' && c <= L'f' ? c - L'a' + 10
                      : c >= L'A' && c <= L'F' ? c - L'A' + 10
                                               : -1;
    if (digit < 0) return false;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  *number = value;
  return true;
}

}  // namespace

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, void*, HKEY* result,
                        DWORD* disposition) {
  std::wstring base, path;
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  if (!PathOf(key, base)) return ERROR_INVALID_HANDLE;
  if (!Join(base, subKey, path)) return ERROR_INVALID_NAME;
  if (disposition != nullptr)
    *disposition = KeyExists(path) ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
  return Hand(path, result);
}

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, HKEY* result) {
  std::wstring base, path;
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  if (!PathOf(key, base)) return ERROR_INVALID_HANDLE;
  if (!Join(base, subKey, path)) return ERROR_INVALID_NAME;
  if (!KeyExists(path)) return ERROR_FILE_NOT_FOUND;
  return Hand(path, result);
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data,
                       DWORD size) {
  std::wstring path;
  if (!PathOf(key, path)) return ERROR_INVALID_HANDLE;
  if (type == REG_DWORD) {
    if (data == nullptr || size != 4) return ERROR_INVALID_PARAMETER;
    if (path.find(L'\\') == std::wstring::npos) return ERROR_ACCESS_DENIED;
    uint32_t number = 0;
    std::memcpy(&number, data, 4);
    wchar_t text[16];
    std::swprintf(text, 16, L"dword:%08x", number);
    return WinWriteProfileString(path, ValueName(valueName), text) ? ERROR_SUCCESS
                                                                   : ERROR_ACCESS_DENIED;
  }
  if (type != REG_SZ || (data == nullptr && size != 0)) return ERROR_INVALID_PARAMETER;
  std::wstring text(size / sizeof(wchar_t), L'\0');
  if (!text.empty()) std::memcpy(text.data(), data, text.size() * sizeof(wchar_t));
  text = text.substr(0, text.find(L'\0'));
  if (text.find_first_of(L"\r\n") != std::wstring::npos) return ERROR_INVALID_PARAMETER;
  if (path.find(L'\\') == std::wstring::npos) return ERROR_ACCESS_DENIED;  // no values at a root
  // Quoted, so that blanks and quotes at either end come back as they went in.
  const std::wstring quoted = L"\"" + text + L"\"";
  return WinWriteProfileString(path, ValueName(valueName), quoted) ? ERROR_SUCCESS
                                                                   : ERROR_ACCESS_DENIED;
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, DWORD*, DWORD* type, BYTE* data,
                         DWORD* size) {
  std::wstring path;
  if (!PathOf(key, path)) return ERROR_INVALID_HANDLE;
  if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
  const std::wstring text = WinGetProfileString(path, ValueName(valueName), kMissing);
  if (text == kMissing) return ERROR_FILE_NOT_FOUND;
  uint32_t number = 0;
  if (ReadNumber(text, &number)) {
    if (type != nullptr) *type = REG_DWORD;
    if (size == nullptr) return ERROR_SUCCESS;
    const DWORD room = *size;
    *size = 4;
    if (data == nullptr) return ERROR_SUCCESS;
    if (room < 4) return ERROR_MORE_DATA;
    std::memcpy(data, &number, 4);
    return ERROR_SUCCESS;
  }
  if (type != nullptr) *type = REG_SZ;
  const DWORD needed = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  if (size == nullptr) return ERROR_SUCCESS;
  const DWORD room = *size;
  *size = needed;
  if (data == nullptr) return ERROR_SUCCESS;
  if (room < needed) return ERROR_MORE_DATA;
  std::memcpy(data, text.c_str(), needed);
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
  if (RootName(key) != nullptr) return ERROR_SUCCESS;
  {
    std::lock_guard<std::mutex> hold(HandlesLock());
    if (Handles().erase(key) == 0) return ERROR_INVALID_HANDLE;
  }
  delete key;
  return ERROR_SUCCESS;
}
