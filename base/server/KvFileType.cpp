#include "base/server/KvFileType.h"

#include <cctype>

namespace {

// The one table of the server's file types: its extension, whether a path with it is
// recognised, and whether the type gives it as its extension.
struct FileTypeEntry {
  Kv::FileType type;
  const char* extension;
  bool recognised;
  bool produced;
};

constexpr FileTypeEntry kFileTypes[] = {
    {Kv::kFileDwg, "dwg", true, true},  {Kv::kFileDxf, "dxf", true, true},
    {Kv::kFileDwf, "dwf", true, true},  {Kv::kFileStl, "stl", false, true},
    {Kv::kFileIgs, "igs", false, true}, {Kv::kFileBrep, "brep", false, true},
    {Kv::kFileBmp, "bmp", true, true},  {Kv::kFileJpg, "jpg", true, true},
    {Kv::kFilePng, "png", true, true},  {Kv::kFileKvbuf, "kvbuf", true, true},
    {Kv::kFileKvb, "kvb", true, true},  {Kv::kFileKvs, "kvs", true, true},
    {Kv::kFileM3d, "wvz", true, true},  {Kv::kFileTmp, "$tmp", true, false},
};

}  // namespace

namespace KvT {

Kv::FileType GetFileType(const KvStringA& path) {
  KvStringA ext = AnalyzeFileExtName(path);
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (ext.empty()) return Kv::kFileUnknown;
  for (const FileTypeEntry& entry : kFileTypes) {
    if (entry.recognised && ext == entry.extension) return entry.type;
  }
  return Kv::kFileUnknown;
}

KvStringA GetExName(Kv::FileType type) {
  for (const FileTypeEntry& entry : kFileTypes) {
    if (entry.type == type && entry.produced) return KvStringA(entry.extension);
  }
  return KvStringA();
}

KvStringA AnalyzeFileExtName(const KvStringA& path) {
  const size_t dot = path.rfind('.');
  return dot == KvStringA::npos ? KvStringA() : KvStringA(path.substr(dot + 1));
}

KvStringA AnalyzeFileName(const KvStringA& path, bool withExtension) {
  KvStringA copy = path;
  for (char& c : copy) {
    if (c == '\\') c = '/';
  }
  const size_t slash = copy.rfind('/');
  if (slash == KvStringA::npos) return path;
  KvStringA name(copy.substr(slash + 1));
  if (withExtension) return name;
  const size_t dot = name.rfind('.');
  return dot == KvStringA::npos ? name : KvStringA(name.substr(0, dot));
}

}  // namespace KvT
