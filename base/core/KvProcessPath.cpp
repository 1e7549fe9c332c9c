// Folders and temporary names of the process.
#include <ctime>
#include <vector>

#include "base/core/KvBaseDll.h"
#include "platform/win/CFile.h"
#include "platform/win/FileApi.h"
#include "platform/win/Module.h"
#include "platform/win/Time.h"

namespace {

// Paths on this system may be longer than the 260 characters of the classic buffers.
constexpr DWORD kPathBuffer = 4096;

// Cuts at the last separator of either kind and drops it: "C:\a\b.exe" gives "C:\a". A name
// without a separator comes back whole.
CString FolderOf(const CString& file) {
  int last = -1;
  for (int i = 0; i < file.GetLength(); ++i) {
    if (file[i] == L'\\' || file[i] == L'/') last = i;
  }
  return last < 0 ? file : file.Left(last);
}

CString ModuleFileName(HMODULE module) {
  std::vector<wchar_t> buffer(kPathBuffer, L'\0');
  // A path too long for the buffer makes the call return the buffer size, so the length is held to
  // one less, leaving out the terminator.
  const DWORD n = GetModuleFileNameW(module, buffer.data(), kPathBuffer);
  return n == 0 ? CString()
                : CString(buffer.data(), static_cast<int>(n < kPathBuffer ? n : kPathBuffer - 1));
}

// The library's own module, as the process attached it.
HMODULE OwnModule() {
  // The address of a function in this library identifies its module; the static keeps the first
  // answer for later calls.
  static const HMODULE module = WinModuleFromAddress(reinterpret_cast<const void*>(&OwnModule));
  return module;
}

}  // namespace

// A null module stands for the executable that started the process.
CString Kv::GetAppPath() { return FolderOf(ModuleFileName(nullptr)); }

CString Kv::GetDllPath() {
  const HMODULE module = OwnModule();
  return module ? FolderOf(ModuleFileName(module)) : CString();
}

CString Kv::GetCurrentPath() {
  std::vector<wchar_t> buffer(kPathBuffer, L'\0');
  const DWORD n = GetCurrentDirectoryW(kPathBuffer, buffer.data());
  // A result of kPathBuffer or more is the size needed, not a length written, so the buffer holds
  // no usable path.
  return n == 0 || n >= kPathBuffer ? CString() : CString(buffer.data(), static_cast<int>(n));
}

CString Kv::GetTempPathW() {
  std::vector<wchar_t> buffer(kPathBuffer, L'\0');
  const DWORD n = ::GetTempPathW(kPathBuffer, buffer.data());
  return n == 0 || n >= kPathBuffer ? CString() : CString(buffer.data(), static_cast<int>(n));
}

CString Kv::GetTmpFileName() {
  const CString folder = Kv::GetTempPathW();
  // These values go into the name as they are if the local time cannot be had.
  int year = 0, month = 0, day = 0, minute = -1, second = -1;
  __time64_t now = _time64(nullptr);
  struct tm local;
  if (_localtime64_s(&local, &now) == 0) {
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    minute = local.tm_min;
    second = local.tm_sec;
  }
  CString stem;
  // No separator is added, because the system's temporary path ends in one.
  stem.Format(L"%sKvBase%d%d%d%d%d", folder.GetString(), year, month, day, minute, second);
  // Counts the suffix up from 1 until no file has the name. Nothing is created here; that is left
  // to the caller.
  for (int n = 1;; ++n) {
    CString name;
    name.Format(L"%s-%d", stem.GetString(), n);
    CFileStatus status;
    if (!CFile::GetStatus(name, status)) return name;
  }
}

bool Kv::IsFileExist(const wchar_t* path, bool nonEmpty) {
  if (!path) return false;
  CFileStatus status;
  try {
    if (!CFile::GetStatus(path, status)) return false;
  } catch (CFileException* e) {
    // The exception arrives by pointer, so the catcher must release it.
    e->Delete();
    return false;
  }
  return !nonEmpty || status.m_size > 0;
}
