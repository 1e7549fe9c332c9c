#pragma once
// The MD5 digest (RFC 1321) of a file's contents, by which the cloud upload knows a drawing.
#include <memory>

#include "platform/win/CString.h"

class CMD5Checksum {
 public:
  CMD5Checksum();
  virtual ~CMD5Checksum();
  CMD5Checksum(const CMD5Checksum&) = delete;
  CMD5Checksum& operator=(const CMD5Checksum&) = delete;

  // The digest of the file as 32 upper-case hexadecimal digits; empty when the file cannot be
  // opened. A read failure after the open throws the file exception (CFileException*).
  static CString GetMD5(const CString& path);

  // The running digest, fed in pieces: the state is fresh after construction and after Final.
  void Update(const void* data, size_t count);
  // The 16 digest bytes as upper-case hexadecimal digits.
  CString Final();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};
