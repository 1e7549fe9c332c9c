#pragma once
// The little-endian 32-bit words the packets are made of, read from bytes and written to text.
#include <cstddef>
#include <cstdint>
#include <string>

namespace kvwire {

inline std::uint32_t WordAt(const std::uint8_t* bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
         std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

inline void PutWord(std::string& out, std::uint32_t word) {
  const char bytes[4] = {static_cast<char>(word), static_cast<char>(word >> 8),
                         static_cast<char>(word >> 16), static_cast<char>(word >> 24)};
  out.append(bytes, 4);
}

inline void SetWord(std::string& out, std::size_t at, std::uint32_t word) {
  for (int i = 0; i < 4; ++i) out[at + std::size_t(i)] = static_cast<char>(word >> (8 * i));
}

}  // namespace kvwire
