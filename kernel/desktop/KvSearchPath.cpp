#include "kernel/desktop/KvSearchPath.h"

#include <mutex>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/core/KvBaseDll.h"
#include "platform/win/WinPath.h"

namespace {

std::mutex s_lock;
// The host's folder; empty while the program's own folder is the search path.
CString s_folder;
// The folders of referenced drawings, native and absolute.
std::vector<std::string> s_dwgFolders;

std::string AbsoluteFolder(const CString& folder) {
  std::string native = WinAbsolutePath(WinNativePath(folder.GetString()));
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  return native;
}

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
    taken = WinFromNativePath<TCHAR>(AbsoluteFolder(folder)).c_str();
  }
  std::lock_guard<std::mutex> hold(s_lock);
  s_folder = taken;
}

void Kv::AddDwgFileSearchPath(const CString& folder) {
  if (folder.IsEmpty()) return;
  std::string native = AbsoluteFolder(folder);
  std::lock_guard<std::mutex> hold(s_lock);
  s_dwgFolders.push_back(std::move(native));
}

void Kv::ClearDwgFileSearchPath() {
  std::lock_guard<std::mutex> hold(s_lock);
  s_dwgFolders.clear();
}

CString Kv::FindDwgFilePath(const CString& file) {
  const std::string name = std::filesystem::path(WinNativePath(file.GetString())).filename();
  if (name.empty() || name == "." || name == "..") return CString();
  std::vector<std::string> folders;
  {
    std::lock_guard<std::mutex> hold(s_lock);
    folders = s_dwgFolders;
  }
  for (const std::string& folder : folders) {
    const std::string candidate = folder + "/" + name;
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error))
      return CString(WinFromNativePath<TCHAR>(candidate).c_str());
  }
  return CString();
}
