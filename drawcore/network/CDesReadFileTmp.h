#pragma once
// Reads back the control's enciphered texts (CDesWriteFileTmp): obfuscation only, never a way
// to keep a secret. A reader is a byte buffer in memory (its own copy) with a read position.
#include <cstdint>

#include "platform/win/CString.h"

class CDesReadFileTmp {
 public:
  CDesReadFileTmp(const void* bytes, int count);
  virtual ~CDesReadFileTmp();
  CDesReadFileTmp(const CDesReadFileTmp&) = delete;
  CDesReadFileTmp& operator=(const CDesReadFileTmp&) = delete;

  // Copies up to count bytes from the read position and moves past them; the number copied, 0
  // for a count of 0 or less, an empty buffer or a position at the end.
  int Read(void* out, int count);

  // The text behind an enciphered text ("{<" hexadecimal digits ">}", either case). A text not
  // in that form comes back unchanged; an enciphered text that cannot be read (bad digits, a
  // record whose lengths do not fit its bytes, a key setting that is not two ASCII characters)
  // gives the empty text.
  static CString DecryptFromHex(const CString& text);

 private:
  uint8_t* m_data = nullptr;
  int32_t m_length = 0;
  int32_t m_position = 0;
};
