/*
 * Builds the paths of the bars' files and checks them against the disk. A name from a definition
 * file goes through Below first and then ExistingFile; a refused name is an empty text, which
 * ExistingFile answers with an empty path.
 */
#include "drawcore/ui/KvBarPaths.h"

#include <sys/stat.h>

#include "base/core/KvBaseDll.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/desktop/KvSearchPath.h"
#include "platform/win/WinPath.h"

namespace KvBarPaths {

CString ResourceFolder() {
  CString folder = Kv::GetSearchPath();
  const CString& sub = KvDrawData::Get().resDir;
  if (!sub.IsEmpty()) folder += L"\\" + sub;
  return folder;
}

CString VersionedModuleName(const CString& name) {
  CString upper = name;
  upper.MakeUpper();
  const CString word = CString(KV_MODULE_VERSION_WORD) + L"x64";
  const int dot = upper.ReverseFind(L'.');
  if (dot < 0) return upper + word + L".";
  return upper.Left(dot) + word + upper.Mid(dot);
}

CString Below(const CString& folder, const CString& relative) {
  if (relative.IsEmpty()) return CString();
  const wchar_t first = relative.GetAt(0);
  if (first == L'\\' || first == L'/') return CString();
  if (relative.GetLength() >= 2 && relative.GetAt(1) == L':') return CString();
  // Every part between separators; ".." anywhere leaves the folder.
  int start = 0;
  const int length = relative.GetLength();
  for (int i = 0; i <= length; ++i) {
    if (i < length && relative.GetAt(i) != L'\\' && relative.GetAt(i) != L'/') continue;
    if (relative.Mid(start, i - start).Trim() == L"..") return CString();
    start = i + 1;
  }
  return folder + L"\\" + relative;
}

std::string ExistingFile(const CString& path) {
  if (path.IsEmpty()) return std::string();
  const std::string found = WinFindPathNoCase(WinNativePath(path.GetString()));
  struct stat info {};
  // A folder of that name does not count as a file.
  if (found.empty() || ::stat(found.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  return found;
}

}  // namespace KvBarPaths
