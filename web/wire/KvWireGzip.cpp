#include "web/wire/KvWireGzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace kvwire {

namespace {

constexpr int kGzipWindowBits = 31;
constexpr int kMemoryLevel = 8;

bool Start(z_stream& z) {
  z = z_stream();
  return deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                      Z_DEFAULT_STRATEGY) == Z_OK;
}

}  // namespace

GzipFit GzipWithin(const std::uint8_t* bytes, std::size_t size, std::size_t most,
                   std::string& out) {
  out.clear();
  if (bytes == nullptr || size == 0 || size > UINT_MAX) return GzipFit::kFailed;
  z_stream z;
  if (!Start(z)) return GzipFit::kFailed;
  const std::size_t bound = deflateBound(&z, static_cast<uLong>(size));
  out.resize(std::min<std::size_t>({bound, most, UINT_MAX}));
  z.next_in = const_cast<Bytef*>(bytes);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  // One call: deflate stops when the output is full. Short of the end it has more to give
  // (the trailer at least), so the stream is longer than the room.
  const int result = deflate(&z, Z_FINISH);
  const std::size_t written = out.size() - z.avail_out;
  deflateEnd(&z);
  if (result == Z_STREAM_END) {
    out.resize(written);
    return GzipFit::kFits;
  }
  out.clear();
  return (result == Z_OK || result == Z_BUF_ERROR) && written == most ? GzipFit::kLonger
                                                                      : GzipFit::kFailed;
}

bool Gzip(const std::uint8_t* bytes, std::size_t size, std::string& out) {
  // The bound always holds the whole stream.
  return GzipWithin(bytes, size, SIZE_MAX, out) == GzipFit::kFits;
}

bool Gunzip(const std::uint8_t* bytes, std::size_t size, std::size_t most, std::string& out) {
  out.clear();
  if (bytes == nullptr || size < 18 || size > UINT_MAX || bytes[0] != 0x1f || bytes[1] != 0x8b)
    return false;
  z_stream z = z_stream();
  if (inflateInit2(&z, kGzipWindowBits) != Z_OK) return false;
  // The trailer's length (modulo 2^32) sizes the first try.
  std::uint32_t hint = 0;
  for (int i = 0; i < 4; ++i) hint |= std::uint32_t{bytes[size - 4 + std::size_t(i)]} << (8 * i);
  // Deflate gives at most 1032 bytes for every byte of its stream; a trailer that claims more
  // is believed no further than that, nor past a first try of 64 MiB.
  const std::size_t likely = std::min<std::size_t>({hint, size * 1032, std::size_t{1} << 26});
  out.resize(std::min<std::size_t>(std::max<std::size_t>(likely, 64), most) + 1);
  z.next_in = const_cast<Bytef*>(bytes);
  z.avail_in = static_cast<uInt>(size);
  int result = Z_OK;
  std::size_t produced = 0;
  while (result == Z_OK) {
    if (produced == out.size()) {
      // One byte past the most tells a stream that inflates to more.
      if (out.size() > most) break;
      out.resize(std::min<std::size_t>(out.size() * 2, most + 1));
    }
    z.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
    z.avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - produced, UINT_MAX));
    result = inflate(&z, Z_NO_FLUSH);
    produced +=
        static_cast<std::size_t>(z.next_out - reinterpret_cast<Bytef*>(out.data() + produced));
  }
  const bool whole = result == Z_STREAM_END && z.avail_in == 0 && produced <= most;
  inflateEnd(&z);
  if (!whole) {
    out.clear();
    return false;
  }
  out.resize(produced);
  return true;
}

}  // namespace kvwire
