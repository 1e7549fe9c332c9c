// The Rabin fingerprint of a whole file, computed while streaming it in fixed chunks.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/core/RabinHashFunction32.h"
#include "base/server/KvFile.h"

int RabinHashFunction32::hashFile(const char* path) {
  if (path == nullptr) return 0;
  KvFile file;
  if (!file.Open(path, 0x8000))  // binary reading
    return 0;
  const uint32_t total = file.GetLength();
  // The length is a signed 32-bit value.
  if (total == 0 || total > uint32_t(INT32_MAX)) return 0;
  const int32_t length = int32_t(total);
  constexpr int32_t kChunk = 4000;
  char buffer[kChunk];

  // The leading length mod 4 bytes are folded in one by one, then whole words follow.
  const int32_t r = length % 4;
  std::memset(buffer, 0, sizeof buffer);
  int w = 0;
  if (r > 0) {
    file.Read(buffer, unsigned(r));
    w = hash(buffer, 0, r, 0);
  }
  // A short read leaves the rest of the cleared buffer as zero bytes; the words are still
  // taken over the length measured.
  for (int32_t done = r; done < length;) {
    const int32_t n = std::min(kChunk, length - done);
    std::memset(buffer, 0, sizeof buffer);
    file.Read(buffer, unsigned(n));
    w = hash(buffer, 0, n, w);
    done += n;
  }
  return w;
}
