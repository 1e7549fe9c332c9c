#pragma once
// A read-only stream over a whole file loaded into memory at Open.
#include "base/server/KvFile.h"

class KvFileMem : public KvFile {
 public:
  KvFileMem();
  ~KvFileMem() override;

  // Frees the data; nothing is held afterwards.
  void Close() override;
  // From 0: offset; from 1: position + offset; from 2: length - offset (a positive offset
  // moves towards the start); any other origin keeps the position. A negative result
  // becomes 0, one past the end the length. Returns the new position.
  uint32_t Seek(int32_t offset, unsigned int from) override;
  unsigned int Read(void* buffer, unsigned int count) override;
  // Always false: the stream is read-only.
  bool Write(const void* data, unsigned int count) override;
  // Empties the stream, then loads the whole file (the flags are not used). False for a
  // null path, a file that cannot be read or measured, and an empty file.
  bool Open(const char* path, unsigned int flags) override;
  uint32_t GetLength() const override;

 private:
  unsigned char* m_data;
  uint32_t m_length;
  uint32_t m_position;
};
