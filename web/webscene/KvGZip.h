#pragma once
// Gzip streams (RFC 1952) of whole packets on top of zlib's stream interface: the browser
// un-gzips every binary message with a standard reader, and stored packets are read back here.
#include <cstdint>

class KvGZip {
 public:
  // Compresses `length` bytes into `out`, whose capacity `outLength` gives; on success
  // `outLength` becomes the bytes written and the result is 0. -1 for a null or empty input or
  // any zlib error (the length is then left alone); a positive number (the input bytes not yet
  // taken) when the output filled first.
  static int gzcompress(const uint8_t* data, uint32_t length, uint8_t* out, uint32_t& outLength);
  // Inflates a gzip stream into `out` of `capacity` bytes: the number of bytes produced (at
  // most `capacity`), or -1 for a stream that is not gzip, is damaged or cut short before its
  // end, or makes zlib fail.
  static int64_t gzdecompress(const uint8_t* stream, uint32_t length, uint8_t* out,
                              uint32_t capacity);
  // The output capacity that always holds the gzip stream of `length` bytes, wrapper included,
  // and at least 200 bytes. Every packer sizes its block with it.
  static uint32_t CompressCapacity(uint32_t length);
};
