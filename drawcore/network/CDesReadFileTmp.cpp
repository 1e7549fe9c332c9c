#include "drawcore/network/CDesReadFileTmp.h"

#include <cstring>
#include <string>
#include <vector>

#include "drawcore/core/KvDrawData.h"
#include "drawcore/network/KvDesText.h"
#include "platform/win/CodePage.h"

namespace {

int HexValue(wchar_t ch) {
  if (ch >= L'0' && ch <= L'9') return ch - L'0';
  if (ch >= L'A' && ch <= L'F') return ch - L'A' + 10;
  if (ch >= L'a' && ch <= L'f') return ch - L'a' + 10;
  return -1;
}

bool IsFramed(const CString& text) {
  const int length = text.GetLength();
  return length >= 4 && text.GetAt(0) == L'{' && text.GetAt(1) == L'<' &&
         text.GetAt(length - 2) == L'>' && text.GetAt(length - 1) == L'}';
}

// The bytes of the digits between the marks; false for none, an odd count or a non-digit.
bool DigitsToBytes(const CString& text, std::vector<uint8_t>& bytes) {
  int first = 0;
  int last = text.GetLength();
  while (first < last && (text.GetAt(first) == L'{' || text.GetAt(first) == L'<')) ++first;
  while (last > first && (text.GetAt(last - 1) == L'>' || text.GetAt(last - 1) == L'}')) --last;
  const int count = last - first;
  if (count == 0 || count % 2 != 0) return false;
  bytes.resize(static_cast<size_t>(count / 2));
  for (int i = 0; i < count; i += 2) {
    const int high = HexValue(text.GetAt(first + i));
    const int low = HexValue(text.GetAt(first + i + 1));
    if (high < 0 || low < 0) return false;
    bytes[static_cast<size_t>(i / 2)] = static_cast<uint8_t>(16 * high + low);
  }
  return true;
}

}  // namespace

CDesReadFileTmp::CDesReadFileTmp(const void* bytes, int count) {
  if (count <= 0) return;
  m_data = new uint8_t[static_cast<size_t>(count)];
  std::memcpy(m_data, bytes, static_cast<size_t>(count));
  m_length = count;
}

CDesReadFileTmp::~CDesReadFileTmp() { delete[] m_data; }

int CDesReadFileTmp::Read(void* out, int count) {
  if (count <= 0 || m_length == 0 || m_position >= m_length) return 0;
  const int taken = count < m_length - m_position ? count : m_length - m_position;
  std::memcpy(out, m_data + m_position, static_cast<size_t>(taken));
  m_position += taken;
  return taken;
}

CString CDesReadFileTmp::DecryptFromHex(const CString& text) {
  if (!IsFramed(text)) return text;
  std::vector<uint8_t> bytes;
  if (!DigitsToBytes(text, bytes)) return CString();

  CDesReadFileTmp record(bytes.data(), static_cast<int>(bytes.size()));
  uint8_t lengths[2] = {0, 0};
  if (record.Read(lengths, 2) != 2) return CString();
  const int plainLength = lengths[0];
  const int storedLength = lengths[1];
  if (plainLength < 1 || plainLength >= storedLength) return CString();
  // A stored length short of the blocks the text needs would have the blocks read past the
  // record's bytes.
  const int blockCount = KvDesText::BlockCount(plainLength);
  if (storedLength < 8 * blockCount) return CString();
  std::vector<uint8_t> stored(static_cast<size_t>(storedLength), 0);
  if (record.Read(stored.data(), storedLength) != storedLength) return CString();

  uint8_t key[8];
  if (!KvDesText::MakeKeyBlock(KvDrawData::Get().desTextKey, 2, key)) return CString();
  KvDesText::DecipherBlocks(key, stored.data(), blockCount);
  const std::wstring wide =
      WinMultiByteToWide(std::string_view(reinterpret_cast<const char*>(stored.data()),
                                          static_cast<size_t>(plainLength)),
                         CP_ACP);
  return CString(wide.c_str(), static_cast<int>(wide.size()));
}
