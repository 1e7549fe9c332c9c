#pragma once
// The gzip streams (RFC 1952) of the web packets, all made with one set of settings: zlib's
// default level, deflate, a 32 KiB window with a gzip header and trailer, memory level 8 and the
// default strategy. The browser un-gzips every binary message with a standard reader.
#include <cstddef>
#include <cstdint>
#include <string>

namespace kvwire {

// The gzip stream of `size` bytes in `out`; false (out empty) for no bytes or a zlib failure.
bool Gzip(const std::uint8_t* bytes, std::size_t size, std::string& out);

enum class GzipFit { kFits, kLonger, kFailed };
// The gzip stream of the bytes when it takes at most `most` bytes (kFits, the stream in `out`);
// kLonger, as soon as deflate has given that many bytes without ending, when it takes more.
// Deciding between two forms of a packet by their packed sizes then costs no more of the
// larger one than the size of the smaller.
GzipFit GzipWithin(const std::uint8_t* bytes, std::size_t size, std::size_t most, std::string& out);

// The bytes of one whole gzip stream with nothing after it, when they inflate to at most `most`
// bytes; false (out empty) for anything else.
bool Gunzip(const std::uint8_t* bytes, std::size_t size, std::size_t most, std::string& out);

}  // namespace kvwire
