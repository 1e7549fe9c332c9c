// The user's and the process's folders, and the base library's path helpers for hosts.
#include <cstdlib>

#include "base/core/KvBaseDll.h"
#include "base/core/KvFilePath.h"
#include "drawcore/control/KvDraw.h"
#include "platform/win/CodePage.h"

namespace {

// The longest user folder the control takes, as the classic buffer held it.
constexpr size_t kUserPathBuffer = 1024;

}  // namespace

CString KvDraw::GetUserPath() {
  // The user's folder has another name on this system; a value set for the Windows name wins.
  const char* value = std::getenv("USERPROFILE");
  if (value == nullptr) value = std::getenv("HOME");
  if (value == nullptr) return CString();
  const std::wstring folder = WinMultiByteToWide(value, CP_UTF8);
  return folder.size() < kUserPathBuffer ? CString(folder.c_str()) : CString();
}

CString KvDraw::GetCurrentPath() { return Kv::GetCurrentPath(); }

int KvDraw::SplitPath(const CString& path, CString& drive, CString& folder, CString& name,
                      CString& extension) {
  return KvT::SplitPath(path, drive, folder, name, extension);
}

CString KvDraw::AnalyzeFileName(const CString& path, int withExtension) {
  return KvT::AnalyzeFileName(path, withExtension);
}

bool KvDraw::isAbsolutePath(const CString& path) { return KvT::isAbsolutePath(path); }
