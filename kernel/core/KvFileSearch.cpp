/*
 * Finds files by probing candidate paths in order, each test going through isFileExist, which
 * converts the path with WinNativePath before asking stat.
 */
#include "kernel/core/KvFileSearch.h"

#include <sys/stat.h>

#include "kernel/core/KvKernel.h"
#include "platform/win/WinPath.h"

namespace {

KvStringA JoinPath(const KvStringA& folder, const KvStringA& name) {
  KvStringA path;
  path.Format("%s/%s", folder.c_str(), name.c_str());
  return path;
}

}  // namespace

namespace KvT {

bool isFileExist(const char* path) {
  if (path == nullptr || *path == '\0') return false;
  const std::string native = WinNativePath(path);
  struct stat status;
  // An empty conversion result counts as absent and never reaches stat.
  return !native.empty() && ::stat(native.c_str(), &status) == 0;
}

bool isFileExist(const KvStringA& path) { return isFileExist(path.c_str()); }

KvStringA GetSearchFilePath(const std::vector<KvStringA>& folders, const KvStringA& name) {
  for (const KvStringA& folder : folders) {
    KvStringA path = JoinPath(folder, name);
    if (isFileExist(path)) return path;
  }
  return KvStringA();
}

KvStringA AdjustFilePath(KvStringA path) {
  if (isFileExist(path)) return path;
  // For a missing "a/b/x.shx" and the work folder "w" this tries "w/x.shx" and falls back to
  // "x.shx", which is returned without a test of its own.
  KvStringA name = KvT::AnalyzeFileName(path, true);
  KvStringA inWorkDir = JoinPath(KvStringA(Kv::getWorkDir()), name);
  if (isFileExist(inWorkDir)) return inWorkDir;
  return name;
}

}  // namespace KvT
