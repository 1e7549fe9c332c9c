#pragma once
// File types of the server family by extension, and the name parts of a path.
#include "platform/win/KvStringA.h"

namespace Kv {

// Values are stable: the drawing server compares them. Any other number is a type too (an
// unknown one), so the type holds every int.
enum FileType : int {
  kFileUnknown = 0,
  kFileDwg = 1,
  kFileDxf = 2,
  kFileDwf = 3,
  kFileStl = 4,   // only produced as an extension
  kFileIgs = 5,   // only produced as an extension
  kFileBrep = 6,  // only produced as an extension
  kFileBmp = 7,
  kFileJpg = 8,
  kFilePng = 9,
  kFileKvbuf = 10,
  kFileKvb = 11,
  kFileKvs = 12,
  kFileM3d = 13,  // the server's own container, extension "wvz"
  kFileTmp = 14,  // a temporary DWG copy: recognised, never produced
};

}  // namespace Kv

namespace KvT {

// The type of a path by the text after its last "." (in any letter case); 0 when unknown.
Kv::FileType GetFileType(const KvStringA& path);
// The extension of a type, without a dot; empty for 0, 14 and values outside 1 to 13.
KvStringA GetExName(Kv::FileType type);
// The text after the last "." of the whole path (folders included); empty without ".".
KvStringA AnalyzeFileExtName(const KvStringA& path);
// The file name of a path ("\" or "/"): the text after the last separator, without its
// last extension unless `withExtension`. A path without any separator comes back whole.
KvStringA AnalyzeFileName(const KvStringA& path, bool withExtension);

}  // namespace KvT
