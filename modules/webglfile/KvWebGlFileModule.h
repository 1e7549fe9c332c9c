#pragma once
// The WebGL file module: the bytes on disk of a drawing's WebGL file. The web back end loads
// it as "webglfile6" and calls its "Init", which registers the module's one IKvFileWebGlOpt
// object; the content then writes and reads its values through a filer of the server's
// container format.
//
// A file is a 20-byte head followed by the body:
//
//   offset  width  content
//   0       8      the magic "KvWebGl\0"
//   8       4      the format number, 1 (little-endian, as every number here)
//   12      4      the body's byte count
//   16      4      the body's CRC-32 (zlib's)
//   20      ...    the body: the content's values in the container's primitive encodings
//                  (the container filer over a stream of 8-byte ids, double reals and 3-D
//                  points), with long strings as a 32-bit byte count followed by the bytes
//
// A file is written beside its final name and renamed over it only when complete, so a failed
// write never leaves a cut file, nor removes the previous one. A read refuses a file whose
// magic, format, count or CRC does not match, and one whose values the content cannot read
// to the end: a damaged file is never replayed in part.
#include <cstdint>

#include "web/webscene/KvWebGlFile.h"

class KvWebGlFileOpt : public IKvFileWebGlOpt {
 public:
  static constexpr char kMagic[8] = {'K', 'v', 'W', 'e', 'b', 'G', 'l', '\0'};
  static constexpr uint32_t kFormat = 1;
  static constexpr uint32_t kHeadBytes = 20;

  int writeContent(const char* path, KvWebGlFileContent* content) override;
  int readContent(const char* path, KvWebGlFileContent* content, int flags) override;
};
