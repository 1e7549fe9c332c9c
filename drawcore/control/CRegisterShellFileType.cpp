#include "drawcore/control/CRegisterShellFileType.h"

#include "base/core/KvBaseDll.h"
#include "platform/win/Debug.h"
#include "platform/win/Registry.h"
#include "platform/win/WinError.h"

namespace {

// The longest extension owner read back, in characters.
constexpr DWORD kOwnerChars = 520;

// Sets the key's value (null name: its default value) to the text, making the key when missing.
bool SetText(const CString& key, const wchar_t* name, const CString& text) {
  HKEY opened = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.GetString(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_WRITE, nullptr, &opened, nullptr) != ERROR_SUCCESS)
    return false;
  const LSTATUS set =
      RegSetValueExW(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                     static_cast<DWORD>((text.GetLength() + 1) * sizeof(wchar_t)));
  RegCloseKey(opened);
  return set == ERROR_SUCCESS;
}

// The program id the extension's key names; empty when there is no key or no value.
CString ExtensionOwner() {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, CRegisterShellFileType::kExtension, 0, KEY_READ, &opened) !=
      ERROR_SUCCESS)
    return CString();
  wchar_t owner[kOwnerChars + 1] = {};
  DWORD size = kOwnerChars * sizeof(wchar_t);
  const LSTATUS read =
      RegQueryValueExW(opened, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(owner), &size);
  RegCloseKey(opened);
  return read == ERROR_SUCCESS ? CString(owner) : CString();
}

CString Joined(const wchar_t* format, const CString& first, const wchar_t* second) {
  CString text;
  text.Format(format, first.GetString(), second);
  return text;
}

}  // namespace

bool CRegisterShellFileType::Register() {
  const CString library = Kv::GetDllPath();
  const CString program = m_program.IsEmpty() ? Joined(L"%s\\%s", library, L"edit.exe") : m_program;
  if (!Kv::IsFileExist(program.GetString(), false)) return false;
  const CString id(kProgramId);
  CString icon = Joined(L"%s\\%s", library, L"drawcore.dll");
  icon.AppendFormat(L",%d", 0);
  if (!SetText(id, nullptr, kDescription) ||
      !SetText(Joined(L"%s\\DefaultIcon", id, L""), nullptr, icon) ||
      !SetText(Joined(L"%s\\shell\\open\\%s", id, L"command"), nullptr, program + L" \"%1\"") ||
      !SetText(Joined(L"%s\\shell\\print\\%s", id, L"command"), nullptr, program + L" /p \"%1\"") ||
      !SetText(Joined(L"%s\\shell\\printto\\%s", id, L"command"), nullptr,
               program + L" /pt \"%1\" \"%2\" \"%3\" \"%4\""))
    return false;
  const CString owner = ExtensionOwner();
  if (owner.IsEmpty() || owner == id) {
    if (!SetText(kExtension, nullptr, id)) return false;
    // The New menu's empty file is a convenience: the type is registered without it.
    SetText(Joined(L"%s\\ShellNew", CString(kExtension), L""), L"NullFile", CString());
  }
  OutputDebugStringW(L"CRegisterShellFileType::Register Ok");
  return true;
}
