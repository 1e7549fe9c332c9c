// The static face's environment: the error text and log, the version and about texts, the
// library, search and resource folders, the exception guard switch, the installed ActiveX build,
// the shell file type, the crash dumps and logs of the temporary folder, temporary files, the
// GDI+ start and a few text and number routines.
#include <unistd.h>

#include <string>
#include <vector>

#include "base/core/KvBaseDll.h"
#include "base/core/KvError.h"
#include "base/core/KvNumeric.h"
#include "cadapi/global/KvGlobalInput.h"
#include "drawcore/control/CRegisterShellFileType.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/InitGDIPlus.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/network/KvWebFile.h"
#include "kernel/desktop/KvAnalyzeString.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "kernel/desktop/KvSearchPath.h"
#include "kernel/space/KvClip.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"
#include "platform/win/Module.h"
#include "platform/win/Registry.h"
#include "platform/win/WinError.h"
#include "platform/win/WinHandle.h"
#include "platform/win/WinPath.h"

namespace {

// The class identifier of the ActiveX build of the control.
constexpr const wchar_t* kActiveXServerKey =
    L"CLSID\\{7C0F2E61-4B3A-4D8E-9A55-3E1B6D2C8F40}\\InprocServer32";
// The registry's longest default value that the check reads, in bytes.
constexpr DWORD kServerPathBytes = 520;

// The per-user temporary folder as the system's paths write it, with its trailing "/".
CString TempFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  return length == 0 || length > MAX_PATH ? CString() : CString(buffer);
}

// Appends the files of the temporary folder that match the stem and extension; 1 when the list
// is not empty afterwards.
int AppendTempFiles(const wchar_t* stem, const wchar_t* extension, std::vector<CString>& paths) {
  const CString folder = TempFolder();
  if (!folder.IsEmpty()) {
    CString pattern;
    pattern.Format(L"%s%s*.%s", folder.GetString(), stem, extension);
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW(pattern.GetString(), &found);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        const CString name(found.cFileName);
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || name == L"." ||
            name == L"..")
          continue;
        paths.push_back(folder + name);
      } while (FindNextFileW(find, &found));
      FindClose(find);
    }
  }
  return paths.empty() ? 0 : 1;
}

// Loads the thumbnail handler beside the library and has it register itself.
void RegisterThumbnailHandler() {
  CString path;
  path.Format(L"%s\\%s", Kv::GetDllPath().GetString(), L"thumbshell.dll");
  // The module's file carries this system's name for the library.
  const std::string file =
      WinNativePath(Kv::GetDllPath().GetString()) + "/" + WinModuleFileName("thumbshell.dll");
  if (::access(file.c_str(), F_OK) != 0) return;
  HMODULE module = LoadLibraryW(path.GetString());
  if (module == nullptr) {
    OutputDebugStringW(L"不能载入该文件 thumbshell.dll");
    return;
  }
  // A 32-bit result: negative when the registration failed.
  using Register = LONG (*)();
  auto entry = reinterpret_cast<Register>(
      reinterpret_cast<void*>(GetProcAddress(module, "DllRegisterServer")));
  const bool registered = entry != nullptr && entry() >= 0;
  OutputDebugStringW(registered ? L"thumbshell.dll注册成功" : L"thumbshell.dll注册失败");
  FreeLibrary(module);
}

}  // namespace

CString KvDraw::GetLog() { return Kv::ErrObj().GetLog(); }

CString KvDraw::GetOcxAppPath() { return Kv::GetDllPath(); }

void KvDraw::GetBulidVersion(int& major, int& minor) { Kv::GetBulidVersion(major, minor); }

void KvDraw::AboutInformation(CString& title, CString& details, CString& version,
                              bool& showDetails) {
  CString name;
  Kv::GetBulidInformation(name, title, details);
  showDetails = false;
  int major = 50;
  int minor = 0;
  Kv::GetBulidVersion(major, minor);
  version.Format(L"%d%d", major, minor);
}

CString KvDraw::GetSearchPath() { return Kv::GetSearchPath(); }

void KvDraw::SetSearchPath(const CString& folder) { Kv::SetSearchPath(folder); }

CString KvDraw::GetResPath() { return KvDrawData::Get().resDir; }

void KvDraw::SetResPath(const CString& folder) { KvDrawData::Get().resDir = folder; }

void KvDraw::EnableProcessSHE(bool on) { Kv::SetEnablePermanentTrySeh(on); }

int KvDraw::IsInstalledKvDrawXOcx() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kActiveXServerKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return 0;
  wchar_t server[kServerPathBytes / sizeof(wchar_t) + 1] = {};
  DWORD size = kServerPathBytes;
  const LSTATUS read =
      RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(server), &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS || server[0] == 0) return 0;
  HANDLE file = CreateFileW(server, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  CloseHandle(file);
  return 1;
}

int KvDraw::RegisterShellFileType(const CString& program) {
  RegisterThumbnailHandler();
  CRegisterShellFileType registration(program);
  return registration.Register() ? 1 : 0;
}

int KvDraw::GetKvBugFiles(std::vector<CString>& paths) {
  return AppendTempFiles(L"KvBug", L"dmp", paths);
}

int KvDraw::GetKvLogFiles(std::vector<CString>& paths) {
  Kv::qyutPrintf(L"%s\n", TempFolder().GetString());
  return AppendTempFiles(L"KvLog", L"log", paths);
}

CString KvDraw::GetTmpFileName(const wchar_t* extension) {
  const CString kind = extension != nullptr ? CString(extension) : CString();
  // Without the folder a bare name would land in the current folder.
  if (WinTempFolder().empty()) {
    OutputDebugStringW(L"KvDraw::GetTmpFileName: there is no temporary folder");
    return CString();
  }
  // The name comes made, empty and exclusively: it is this caller's alone, however many ask in
  // the same second and whatever another process of the user puts in the folder.
  const CString path = MakeWebTempFileName(kind);
  if (!path.IsEmpty()) return path;
  OutputDebugStringW(L"KvDraw::GetTmpFileName: no temporary file could be made");
  return CString();
}

void KvDraw::GDIPlusInitialize() { KvDrawData::Get().gdiplus->Initialize(); }

void KvDraw::GDIPlusDeinitialize() { KvDrawData::Get().gdiplus->Deinitialize(); }

int KvDraw::PointInPolygon(const std::vector<QyGePoint2d>& polygon, double x, double y) {
  return KvT::PointInPolyline(polygon, x, y) ? 1 : 0;
}

bool KvDraw::IsNumerical(const CString& text) { return KvT::IsNumerical(text.GetString()); }

bool KvDraw::IsEqual(double a, double b, double tolerance) { return KvT::IsEqual(a, b, tolerance); }

bool KvDraw::IsZero(double a, double tolerance) { return KvT::IsEqual(a, 0.0, tolerance); }

bool KvDraw::AnalyzeString(const CString& text, const CString& separator,
                           std::vector<CString>& parts) {
  return KvT::AnalyzeString(text, separator, parts);
}
