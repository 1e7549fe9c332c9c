#include "kernel/desktop/KvSearchPath.h"

#include <mutex>
#include <string>

#include "base/core/KvBaseDll.h"
#include "platform/win/WinPath.h"

namespace {

std::mutex s_lock;
// The host's folder; empty while the program's own folder is the search path.
CString s_folder;

}  // namespace

CString Kv::GetSearchPath() {
  {
    std::lock_guard<std::mutex> hold(s_lock);
    if (!s_folder.IsEmpty()) return s_folder;
  }
  return Kv::GetAppPath();
}

void Kv::SetSearchPath(const CString& folder) {
  CString taken;
  if (!folder.IsEmpty()) {
    // Absolute now, so that a later change of the current folder does not move it.
    std::string native = WinAbsolutePath(WinNativePath(folder.GetString()));
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    taken = WinFromNativePath<TCHAR>(native).c_str();
  }
  std::lock_guard<std::mutex> hold(s_lock);
  s_folder = taken;
}
