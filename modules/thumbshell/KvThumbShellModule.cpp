// The thumbnail handler of the control's drawing files, as far as the control needs it: its
// registration entry, which names the handler's class, its server file (this module) and the
// drawing extension's thumbnail handler in the user's registry file. No picture is made here.
#include <string>

#include "platform/win/Module.h"
#include "platform/win/Registry.h"
#include "platform/win/WinError.h"

#define KV_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr const wchar_t* kHandlerClass = L"{5B9D1E47-2C6A-4F83-B0D4-91E7A3C5F268}";
// The shell's key for the thumbnail handler of a file type.
constexpr const wchar_t* kThumbnailKey = L"{e357fccd-a995-4576-b01f-234630154e96}";
// What a registration entry answers, a 32-bit result whose sign tells: done, or failed.
constexpr LONG kDone = 0;
constexpr LONG kFailed = static_cast<LONG>(0x80004005u);

bool SetDefault(const std::wstring& key, const std::wstring& text) {
  HKEY opened = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_WRITE, nullptr, &opened, nullptr) != ERROR_SUCCESS)
    return false;
  const LSTATUS set =
      RegSetValueExW(opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(opened);
  return set == ERROR_SUCCESS;
}

std::wstring OwnFile() {
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameW(
      WinModuleFromAddress(reinterpret_cast<const void*>(&SetDefault)), path, MAX_PATH + 1);
  return length == 0 || length > MAX_PATH ? std::wstring() : std::wstring(path, length);
}

}  // namespace

KV_MODULE_EXPORT LONG DllRegisterServer() {
  const std::wstring server = OwnFile();
  const std::wstring handler = std::wstring(L"CLSID\\") + kHandlerClass;
  if (server.empty() || !SetDefault(handler, L"drawcore thumbnail handler") ||
      !SetDefault(handler + L"\\InprocServer32", server) ||
      !SetDefault(std::wstring(L".kvg\\ShellEx\\") + kThumbnailKey, kHandlerClass))
    return kFailed;
  return kDone;
}
