// Writes a run of values through the memory write filer, started far smaller than what it
// holds at the end, and copies its bytes to the path given, so that a reader that knows only
// the layout (little-endian values, no tags, no padding) can check them (memory_filer_check.py).
#include <cstdio>
#include <cstdlib>

#include "cadapi/database/QyDbDwgMemoryFiler.h"
#include "cadapi/runtime/QyCmColor.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s output-file\n", argv[0]);
    return 2;
  }
  QyDbDwgMemoryWriteFiler writer(16);
  constexpr int kRecords = 1000;
  for (int i = 0; i < kRecords; ++i) {
    writer.writeInt8(static_cast<int8_t>(i % 256 - 128));
    writer.writeInt16(static_cast<int16_t>(i * 37 - 20000));
    writer.writeInt32(i * 100003 - 50000000);
    writer.writeInt64(int64_t{i} * 0x100000001LL - (int64_t{1} << 62));
    writer.writeReal(i / 7.0);
    writer.writeVector3d(QyGeVector3d(i, -i, i * 0.25));
    QyCmColor colour;
    colour.setColor((3u << 24) | static_cast<uint32_t>(i * 4099 % 0x1000000));
    writer.writeColor(colour);
  }
  void* bytes = nullptr;
  uint32_t length = 0;
  writer.GetData(bytes, length);
  std::FILE* out = std::fopen(argv[1], "wb");
  const bool written = out != nullptr && std::fwrite(bytes, 1, length, out) == length;
  if (out != nullptr) std::fclose(out);
  std::free(bytes);
  return written ? 0 : 1;
}
