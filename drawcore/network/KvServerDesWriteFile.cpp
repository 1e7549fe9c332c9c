#include "drawcore/network/KvServerDesWriteFile.h"

#include <cstring>
#include <string>
#include <vector>

#include "drawcore/core/KvDrawData.h"
#include "drawcore/network/KvDesText.h"

namespace {

constexpr int kBufferBytes = 25600;

void AppendLittleEndian(KvServerDesWriteFile& file, int32_t value) {
  const auto word = static_cast<uint32_t>(value);
  const uint8_t bytes[4] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                            static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
  file.Write(bytes, 4);
}

// Appends the record of one text; false when the text is too long and was skipped.
bool AppendRecord(KvServerDesWriteFile& file, const uint8_t key[8], const CStringA& text) {
  const int plainLength = text.GetLength();
  if (plainLength >= kBufferBytes) return false;
  const int storedLength = KvDesText::StoredLength(plainLength);
  std::vector<uint8_t> buffer(static_cast<size_t>(storedLength), 0);
  if (plainLength > 0) {
    std::memcpy(buffer.data(), text.GetString(), static_cast<size_t>(plainLength));
    KvDesText::EncipherBlocks(key, buffer.data(), KvDesText::BlockCount(plainLength));
  }
  AppendLittleEndian(file, plainLength);
  AppendLittleEndian(file, storedLength);
  file.Write(buffer.data(), storedLength);
  return true;
}

}  // namespace

KvServerDesWriteFile::~KvServerDesWriteFile() { delete[] m_data; }

void KvServerDesWriteFile::Write(const void* bytes, int count) {
  KvDesText::AppendBytes(m_data, m_length, bytes, count);
}

bool KvServerDesWriteFile::EncryptToHex(const CStringA& text, CStringA& out) {
  if (text.IsEmpty()) return false;
  uint8_t key[8];
  if (!KvDesText::MakeKeyBlock(KvDrawData::Get().desServerKey, 7, key)) return false;
  KvServerDesWriteFile file;
  if (!AppendRecord(file, key, text)) return false;
  const std::string digits = KvDesText::ToHex(file.GetData(), file.GetLength());
  out = CStringA(digits.c_str(), static_cast<int>(digits.size()));
  return !out.IsEmpty();
}
