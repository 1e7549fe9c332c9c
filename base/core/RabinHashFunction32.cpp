/*
 * Computes a 32-bit fingerprint by reading the bytes as a polynomial with one-bit coefficients,
 * reduced modulo x^32 + P. The constructor derives four tables from P; hash takes the input as
 * big-endian words and calls computeWShifted to move the running value up by 32 bits between them.
 */
#include "base/core/RabinHashFunction32.h"

const int RabinHashFunction32::DEFAULT_IRREDUCIBLE_POLY = 0x8D;
const int RabinHashFunction32::P_DEGREE = 32;
const int RabinHashFunction32::X_P_DEGREE = static_cast<int>(0x80000000u);
const int RabinHashFunction32::READ_BUFFER_SIZE = 1024;

RabinHashFunction32::RabinHashFunction32(int P)
    : m_P(P),
      m_table32(new uint32_t[256]()),
      m_table40(new uint32_t[256]()),
      m_table48(new uint32_t[256]()),
      m_table56(new uint32_t[256]()) {
  // mods[i] is x^(32+i) reduced modulo x^32 + P.
  const uint32_t p = static_cast<uint32_t>(P);
  uint32_t mods[32];
  mods[0] = p;
  for (int i = 1; i < 32; ++i) {
    const uint32_t prev = mods[i - 1];
    // Multiplies by x; a bit shifted out at the top stands for x^32 and is replaced by P. With P =
    // 0x8D, mods[1] is 0x11A.
    mods[i] = (prev << 1) ^ ((prev & 0x80000000u) ? p : 0u);
  }
  for (int b = 0; b < 256; ++b) {
    for (int j = 0; j < 8; ++j) {
      if (b & (1 << j)) {
        // An entry is the XOR of the remainders of its index's set bits: for P = 0x8D,
        // m_table32[3] is 0x8D ^ 0x11A = 0x197.
        m_table32[b] ^= mods[j];
        m_table40[b] ^= mods[j + 8];
        m_table48[b] ^= mods[j + 16];
        m_table56[b] ^= mods[j + 24];
      }
    }
  }
}

RabinHashFunction32::~RabinHashFunction32() {
  delete[] m_table32;
  delete[] m_table40;
  delete[] m_table48;
  delete[] m_table56;
}

int RabinHashFunction32::getP() { return m_P; }

int RabinHashFunction32::computeWShifted(int w) {
  const uint32_t u = static_cast<uint32_t>(w);
  return static_cast<int>(m_table56[(u >> 24) & 0xFF] ^ m_table48[(u >> 16) & 0xFF] ^
                          m_table40[(u >> 8) & 0xFF] ^ m_table32[u & 0xFF]);
}

int RabinHashFunction32::hash(const char* data, int length) { return hash(data, 0, length, 0); }

int RabinHashFunction32::hash(const char* data, int offset, int length, int w) {
  // Empty input leaves the fingerprint as it was, so it can be continued later.
  if (length <= 0 || !data) return w;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data) + offset;
  uint32_t h = static_cast<uint32_t>(w);
  const int starters = length % 4;
  int i = 0;
  // The odd bytes go first so that whole words remain: a length of 6 takes two bytes here, then
  // one word.
  for (; i < starters; ++i) h = (h << 8) ^ bytes[i];
  for (; i < length; i += 4) {
    const uint32_t word = (static_cast<uint32_t>(bytes[i]) << 24) |
                          (static_cast<uint32_t>(bytes[i + 1]) << 16) |
                          (static_cast<uint32_t>(bytes[i + 2]) << 8) | bytes[i + 3];
    h = word ^ static_cast<uint32_t>(computeWShifted(static_cast<int>(h)));
  }
  return static_cast<int>(h);
}
