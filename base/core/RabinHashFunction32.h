#pragma once
// 32-bit Rabin fingerprint over the polynomial x^32 + P, four bytes per table step.
#include <cstdint>

class RabinHashFunction32 {
 public:
  static const int DEFAULT_IRREDUCIBLE_POLY;  // 0x8D
  static const int P_DEGREE;                  // 32
  static const int X_P_DEGREE;                // 1 << 31
  static const int READ_BUFFER_SIZE;          // 1024

  explicit RabinHashFunction32(int P);
  ~RabinHashFunction32();
  RabinHashFunction32(const RabinHashFunction32&) = delete;
  RabinHashFunction32& operator=(const RabinHashFunction32&) = delete;

  int getP();
  int computeWShifted(int w);
  int hash(const char* data, int length);
  // Continues the fingerprint w over `length` bytes starting at `offset`.
  int hash(const char* data, int offset, int length, int w);
#ifdef KV_SERVER_FAMILY
  // The fingerprint (start value 0) of a file's whole content, streamed in fixed chunks; 0
  // when the path is null or the file cannot be opened, cannot be measured or is empty.
  int hashFile(const char* path);
#endif

 private:
  int m_P;
  uint32_t* m_table32;
  uint32_t* m_table40;
  uint32_t* m_table48;
  uint32_t* m_table56;
};
