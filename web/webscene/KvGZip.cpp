#include "web/webscene/KvGZip.h"

#include <zlib.h>

#include <algorithm>

namespace {
// Level, method, window and memory settings of every stream: zlib's default level, deflate, a
// 32 KiB window with a gzip header and trailer (15 + 16), memory level 8, default strategy.
constexpr int kGzipWindowBits = 31;
constexpr int kMemoryLevel = 8;
constexpr uint32_t kMinimumCapacity = 200;

int StartDeflate(z_stream& stream) {
  stream = z_stream();
  return deflateInit2_(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                       Z_DEFAULT_STRATEGY, ZLIB_VERSION, int(sizeof(z_stream)));
}
}  // namespace

uint32_t KvGZip::CompressCapacity(uint32_t length) {
  // The bound of a stream set up exactly as gzcompress sets it up counts the gzip header and
  // trailer; compressBound counts only a zlib wrapper and falls short on data that does not
  // compress.
  z_stream stream;
  uLong bound = 0;
  if (StartDeflate(stream) == Z_OK) {
    bound = deflateBound(&stream, length);
    deflateEnd(&stream);
  } else {
    // Without a stream: the zlib bound plus the difference between the two wrappers.
    bound = compressBound(length) + 18 - 6;
  }
  const uLong capped = std::min<uLong>(bound, UINT32_MAX);
  return std::max(uint32_t(capped), kMinimumCapacity);
}

int KvGZip::gzcompress(const uint8_t* data, uint32_t length, uint8_t* out, uint32_t& outLength) {
  if (data == nullptr || length == 0 || out == nullptr) return -1;
  z_stream stream;
  if (StartDeflate(stream) != Z_OK) return -1;
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = length;
  stream.next_out = out;
  stream.avail_out = outLength;
  while (stream.avail_in != 0) {
    if (stream.total_out >= outLength) {
      const int left = int(std::min<uint32_t>(stream.avail_in, INT32_MAX));
      deflateEnd(&stream);
      return left;
    }
    if (deflate(&stream, Z_NO_FLUSH) != Z_OK) {
      deflateEnd(&stream);
      return -1;
    }
  }
  for (;;) {
    const int result = deflate(&stream, Z_FINISH);
    if (result == Z_STREAM_END) break;
    // A full output block makes the next call report a buffer error, which ends the loop.
    if (result != Z_OK) {
      deflateEnd(&stream);
      return -1;
    }
  }
  const uLong written = stream.total_out;
  if (deflateEnd(&stream) != Z_OK) return -1;
  outLength = uint32_t(written);
  return 0;
}

int64_t KvGZip::gzdecompress(const uint8_t* stream, uint32_t length, uint8_t* out,
                             uint32_t capacity) {
  if (stream == nullptr || out == nullptr) return -1;
  z_stream z = z_stream();
  if (inflateInit2_(&z, kGzipWindowBits, ZLIB_VERSION, int(sizeof(z_stream))) != Z_OK) return -1;
  z.next_out = out;
  // The bytes of the stream taken so far; zlib's own input count would also hold the header
  // bytes offered after a data error.
  uint32_t taken = 0;
  bool failed = false;
  bool ended = false;
  while (z.total_out < capacity && taken < length) {
    // One byte in and one byte out at a time, so that neither block is overrun.
    z.next_in = const_cast<Bytef*>(stream) + taken;
    z.avail_in = 1;
    z.avail_out = 1;
    const int result = inflate(&z, Z_NO_FLUSH);
    taken += 1 - z.avail_in;
    if (result == Z_STREAM_END) {
      ended = true;
      break;
    }
    if (result == Z_OK) continue;
    if (result == Z_DATA_ERROR) {
      static const Bytef kZlibHeader[2] = {0x78, 0x01};
      z.next_in = const_cast<Bytef*>(kZlibHeader);
      z.avail_in = sizeof(kZlibHeader);
      z.avail_out = 1;
      if (inflate(&z, Z_NO_FLUSH) == Z_OK) continue;
    }
    failed = true;
    break;
  }
  // A stream that runs out before its end (a cut stored packet) is damaged, not a shorter
  // packet: its bytes would go out as a packet whose lengths do not add up.
  if (!ended && z.total_out < capacity) failed = true;
  const uLong produced = z.total_out;
  if (inflateEnd(&z) != Z_OK || failed) return -1;
  return int64_t(produced);
}
