#pragma once
// The control's enciphered texts: a short text (typically a drawing's web address) as
// "{<" + hexadecimal digits + ">}", read back by CDesReadFileTmp::DecryptFromHex. The key is the
// setting KvDrawData::desTextKey (two ASCII characters), which every party that reads or writes
// these texts must share.
//
// These texts hide an address from a casual look and nothing more: the key ships with every
// copy of the control and the cipher is a DES variant. Never put a password or any other secret
// into one.
//
// The writer is a growing byte buffer in memory: every append makes a new buffer of the old
// size plus the new count and frees the old one.
#include <cstdint>

#include "platform/win/CString.h"

class CDesWriteFileTmp {
 public:
  CDesWriteFileTmp() = default;
  virtual ~CDesWriteFileTmp();
  CDesWriteFileTmp(const CDesWriteFileTmp&) = delete;
  CDesWriteFileTmp& operator=(const CDesWriteFileTmp&) = delete;

  // Appends the bytes; a count of 0 or less appends nothing.
  void Write(const void* bytes, int count);
  const uint8_t* GetData() const { return m_data; }
  int GetLength() const { return m_length; }

  // The enciphered text of a text; the empty text when there is none to give: an empty text,
  // one over 1024 characters, one whose ANSI form is empty or over 248 bytes (the record keeps
  // its lengths in one byte each), or a key setting that is not two ASCII characters.
  static CString EncryptToHex(const CString& text);

 private:
  uint8_t* m_data = nullptr;
  int32_t m_length = 0;
};
