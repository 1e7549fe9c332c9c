#include "drawcore/network/CDesWriteFileTmp.h"

#include <cstring>
#include <string>
#include <vector>

#include "drawcore/core/KvDrawData.h"
#include "drawcore/network/KvDesText.h"
#include "platform/win/CodePage.h"

namespace {

constexpr int kMostCharacters = 1024;
// The longest ANSI form whose record still fits lengths of one byte: 31 blocks and two zeros.
constexpr int kMostBytes = 248;

}  // namespace

CDesWriteFileTmp::~CDesWriteFileTmp() { delete[] m_data; }

void CDesWriteFileTmp::Write(const void* bytes, int count) {
  KvDesText::AppendBytes(m_data, m_length, bytes, count);
}

CString CDesWriteFileTmp::EncryptToHex(const CString& text) {
  if (text.IsEmpty() || text.GetLength() > kMostCharacters) return CString();
  const std::string ansi = WinWideToMultiByte(
      std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength())), CP_ACP);
  const int plainLength = static_cast<int>(ansi.size());
  if (plainLength == 0 || plainLength > kMostBytes) return CString();
  uint8_t key[8];
  if (!KvDesText::MakeKeyBlock(KvDrawData::Get().desTextKey, 2, key)) return CString();

  const int storedLength = KvDesText::StoredLength(plainLength);
  std::vector<uint8_t> buffer(static_cast<size_t>(storedLength), 0);
  std::memcpy(buffer.data(), ansi.data(), ansi.size());
  KvDesText::EncipherBlocks(key, buffer.data(), KvDesText::BlockCount(plainLength));

  CDesWriteFileTmp record;
  const uint8_t lengths[2] = {static_cast<uint8_t>(plainLength),
                              static_cast<uint8_t>(storedLength)};
  record.Write(lengths, 2);
  record.Write(buffer.data(), storedLength);
  const std::string digits = KvDesText::ToHex(record.GetData(), record.GetLength());
  return CString(L"{<") + CString(digits.c_str()) + CString(L">}");
}
