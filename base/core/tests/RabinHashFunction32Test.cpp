#include "base/core/RabinHashFunction32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Bit-by-bit reference: the fingerprint is the input polynomial times x^32 reduced modulo
// x^32 + P, taken byte by byte from the initial value, with the first (length mod 4) bytes
// entering without reduction, as the table form does.
uint32_t Reference(const std::string& data, uint32_t P, uint32_t w) {
  auto shift8 = [&](uint32_t v) {  // v * x^8 mod (x^32 + P), with the top byte folded back
    for (int i = 0; i < 8; ++i) v = (v << 1) ^ ((v & 0x80000000u) ? P : 0u);
    return v;
  };
  const size_t starters = data.size() % 4;
  size_t i = 0;
  for (; i < starters; ++i) w = (w << 8) ^ static_cast<unsigned char>(data[i]);
  for (; i < data.size(); i += 4) {
    uint32_t shifted = w;
    for (int k = 0; k < 4; ++k) shifted = shift8(shifted);
    const uint32_t word = (uint32_t(uint8_t(data[i])) << 24) |
                          (uint32_t(uint8_t(data[i + 1])) << 16) |
                          (uint32_t(uint8_t(data[i + 2])) << 8) | uint8_t(data[i + 3]);
    w = word ^ shifted;
  }
  return w;
}

TEST(RabinHashFunction32, EdgeValues) {
  RabinHashFunction32 h(RabinHashFunction32::DEFAULT_IRREDUCIBLE_POLY);
  EXPECT_EQ(h.getP(), 0x8D);
  EXPECT_EQ(h.hash("", 0), 0);
  EXPECT_EQ(h.hash("abc", 0, 0, 1234), 1234);
  EXPECT_EQ(h.hash("A", 1), 0x41);
  RabinHashFunction32 one(1);
  const char bytes[] = {0, 0, 0, 1};
  EXPECT_EQ(one.hash(bytes, 4), 1);
  EXPECT_EQ(RabinHashFunction32::P_DEGREE, 32);
  EXPECT_EQ(static_cast<uint32_t>(RabinHashFunction32::X_P_DEGREE), 0x80000000u);
  EXPECT_EQ(RabinHashFunction32::READ_BUFFER_SIZE, 1024);
}

TEST(RabinHashFunction32, TablesAgreeWithBitwiseReduction) {
  const std::string inputs[] = {"http://127.0.0.1/cache/drawing.dwg", "\xff\xfe\x80\x7f\x00zz",
                                std::string(1000, '\xA5'), "abcdefgh", "12345"};
  for (int P : {1, 0x8D, static_cast<int>(0xEDB88320u), 0x04C11DB7}) {
    RabinHashFunction32 h(P);
    for (const std::string& s : inputs) {
      EXPECT_EQ(static_cast<uint32_t>(h.hash(s.data(), static_cast<int>(s.size()))),
                Reference(s, static_cast<uint32_t>(P), 0))
          << "P=" << P << " len=" << s.size();
    }
    // Continuing a fingerprint over a slice.
    const std::string s = inputs[0];
    EXPECT_EQ(static_cast<uint32_t>(h.hash(s.data(), 3, 8, 77)), Reference(s.substr(3, 8), P, 77));
  }
}

}  // namespace
