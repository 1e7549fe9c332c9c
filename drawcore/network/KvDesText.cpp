#include "drawcore/network/KvDesText.h"

#include <cstring>
#include <limits>
#include <new>

#include "drawcore/network/KvDesCipher.h"

namespace KvDesText {

int StoredLength(int plainLength) { return 8 * BlockCount(plainLength) + 2; }

bool MakeKeyBlock(const CString& key, int length, uint8_t block[8]) {
  std::memset(block, 0, 8);
  if (length < 1 || length > 8 || key.GetLength() != length) return false;
  for (int i = 0; i < length; ++i) {
    const auto ch = static_cast<unsigned long>(key.GetAt(i));
    if (ch < 1 || ch > 127) return false;
    block[i] = static_cast<uint8_t>(ch);
  }
  return true;
}

void EncipherBlocks(const uint8_t key[8], uint8_t* buffer, int blockCount) {
  KvDesCipher cipher;
  cipher.DesSetSubKeys(key);
  for (int b = 0; b < blockCount; ++b) cipher.DesEncryptBlock(buffer + 8 * b, buffer + 8 * b);
}

void DecipherBlocks(const uint8_t key[8], uint8_t* buffer, int blockCount) {
  KvDesCipher cipher;
  cipher.DesSetSubKeys(key);
  for (int b = 0; b < blockCount; ++b) cipher.DesDecryptBlock(buffer + 8 * b, buffer + 8 * b);
}

std::string ToHex(const uint8_t* bytes, int count) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  if (count <= 0) return out;
  out.reserve(2 * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

void AppendBytes(uint8_t*& data, int32_t& length, const void* bytes, int count) {
  if (count <= 0) return;
  if (count > std::numeric_limits<int32_t>::max() - length) throw std::bad_alloc();
  auto* grown = new uint8_t[static_cast<size_t>(length) + static_cast<size_t>(count)];
  if (length > 0) std::memcpy(grown, data, static_cast<size_t>(length));
  std::memcpy(grown + length, bytes, static_cast<size_t>(count));
  delete[] data;
  data = grown;
  length += count;
}

}  // namespace KvDesText
