// Paths and file types: both separators are taken, every result uses "/".
#include <algorithm>

#include "kernel/core/KvFileSearch.h"
#include "server/drawcore/KvDraw.h"

namespace {

std::string FileNameOf(std::string path, bool withExtension) {
  std::replace(path.begin(), path.end(), '\\', '/');
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (!withExtension) {
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
  }
  return name;
}

}  // namespace

Kv::FileType KvDraw::GetFileType(const KvStringA& path) { return KvT::GetFileType(path); }

KvStringA KvDraw::SplitFileName(const KvStringA& path, bool withExtension) {
  return KvStringA(FileNameOf(path, withExtension));
}

std::string KvDraw::SplitFileName(const std::string& path, bool withExtension) {
  return FileNameOf(path, withExtension);
}

bool KvDraw::SplitPath(KvStringA path, KvStringA& folder, KvStringA& name, KvStringA& extension) {
  if (path.empty()) return false;
  std::replace(path.begin(), path.end(), '\\', '/');
  std::string file = path;
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos) {
    folder = path.substr(0, slash);
    file = path.substr(slash + 1);
  }
  const size_t dot = file.rfind('.');
  if (dot != std::string::npos) {
    extension = file.substr(dot + 1);
    file.erase(dot);
  }
  name = file;
  return true;
}

KvStringA KvDraw::AdjustFilePath(KvStringA path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return KvT::AdjustFilePath(path);
}

bool KvDraw::IsFileExist(const KvStringA& path) { return KvT::isFileExist(path); }
