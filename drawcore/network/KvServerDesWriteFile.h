#pragma once
// The request parameters of the conversion service, enciphered before they travel in a request
// body: records of (n, L, L bytes) with 4-byte little-endian lengths, all as upper-case
// hexadecimal digits with no framing. The key is the setting KvDrawData::desServerKey (seven
// ASCII characters), which the service in use must hold as well.
//
// This keeps the parameters from a casual look only: the key ships with the control. Never put
// a password or any other secret into them.
//
// Safe to call from several threads at once: each call works on a cipher state of its own.
// The key setting is read, never written, here; it is set before any worker starts.
#include <cstdint>

#include "platform/win/CString.h"

class KvServerDesWriteFile {
 public:
  KvServerDesWriteFile() = default;
  virtual ~KvServerDesWriteFile();
  KvServerDesWriteFile(const KvServerDesWriteFile&) = delete;
  KvServerDesWriteFile& operator=(const KvServerDesWriteFile&) = delete;

  // Appends the bytes; a count of 0 or less appends nothing.
  void Write(const void* bytes, int count);
  const uint8_t* GetData() const { return m_data; }
  int GetLength() const { return m_length; }

  // Replaces `out` with the enciphered form of the text and answers true. False, and `out` as it
  // was, for an empty text, a text of 25600 bytes or more, or a key setting that is not seven
  // ASCII characters. The text is taken byte for byte.
  static bool EncryptToHex(const CStringA& text, CStringA& out);

 private:
  uint8_t* m_data = nullptr;
  int32_t m_length = 0;
};
