#pragma once
// The growing byte buffer behind the cloud-data program's parameter text: every append makes a
// new buffer of the old size plus the new count, copies both parts and frees the old one.
#include <cstdint>

class CDesWriteFile {
 public:
  CDesWriteFile() = default;
  virtual ~CDesWriteFile();
  CDesWriteFile(const CDesWriteFile&) = delete;
  CDesWriteFile& operator=(const CDesWriteFile&) = delete;

  // Appends the bytes; a count of 0 or less appends nothing.
  void Write(const void* bytes, int count);
  const uint8_t* GetData() const { return m_data; }
  int GetLength() const { return m_length; }

 private:
  uint8_t* m_data = nullptr;
  int32_t m_length = 0;
};
