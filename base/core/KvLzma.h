#pragma once
// The stand-alone LZMA format over the LZMA SDK: a 13-byte header (properties byte, dictionary
// size, uncompressed size; little-endian) and the LZMA stream. Encoding and decoding work on
// streams of bytes, given as a pair of callbacks, or on memory buffers.
//
// Results are the SDK's codes: 0 success, 1 corrupt data, 2 no memory, 4 unsupported
// properties, 5 bad parameters, 6 the input ended too soon, 7 the output would pass its limit,
// 8 a read failed, 9 a write failed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace KvLzma {

inline constexpr int kOk = 0;
inline constexpr int kDataError = 1;
inline constexpr int kNoMemory = 2;
inline constexpr int kUnsupported = 4;
inline constexpr int kInputEnded = 6;
inline constexpr int kOutputLimit = 7;
inline constexpr int kReadError = 8;
inline constexpr int kWriteError = 9;

inline constexpr size_t kHeaderSize = 13;
// The header's uncompressed size when the writer did not know it: the stream then ends in an
// end marker.
inline constexpr uint64_t kUnknownSize = ~uint64_t{0};

// Fills `buffer` with up to `*size` bytes and sets `*size` to the count (0 at the end); false
// for a read error.
using Reader = std::function<bool(void* buffer, size_t* size)>;
// Takes all `size` bytes; false when they could not be written.
using Writer = std::function<bool(const void* data, size_t size)>;

// Encodes the `inSize` bytes that `in` gives: mode 1 fast (level 0, 8 fast bytes: a 16 KiB
// dictionary), any other mode level 6 (32 MiB); the header carries the exact size and the
// stream has no end marker. The source is read to its end: one that gives fewer bytes than
// `inSize` ends with 6, one that gives more with 1, since the header would not tell its length.
int Encode(const Reader& in, uint64_t inSize, const Writer& out, int mode);
int EncodeBuffer(const void* data, size_t size, std::string& out, int mode);

// Decodes a header and its stream. A stream of known size ends after that many bytes; one of
// unknown size at its end marker. Nothing beyond `maxSize` bytes is produced: a larger stated
// size is refused before decoding (7), as is a stream that goes on past it. The dictionary is
// never made larger than the output can be, nor than the 1 GiB any encoder makes, so a header
// cannot ask for more memory than that.
// `*decoded` (when given) receives the bytes produced.
int Decode(const Reader& in, const Writer& out, uint64_t maxSize, uint64_t* decoded = nullptr);
int DecodeBuffer(const void* data, size_t size, std::string& out, uint64_t maxSize);

// The status a save reports for an encoder result: 0 stays 0, -1 gives 3200, 1 to 49 give
// 3201 + the result, anything else 3201.
int SaveStatus(int result);

}  // namespace KvLzma
