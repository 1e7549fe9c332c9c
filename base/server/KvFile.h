#pragma once
// A file stream over the C run time, opened with MFC's open-flag bits. Text mode writes a
// line feed as CR LF and reads CR LF back as a line feed; binary mode passes bytes as they
// are. Positions and lengths are those of the bytes in the file.
#include <cstdint>
#include <cstdio>

class KvFile {
 public:
  KvFile();
  virtual ~KvFile();
  // Owns its stream: not copyable.
  KvFile(const KvFile&) = delete;
  KvFile& operator=(const KvFile&) = delete;

  // Closes the stream if one is open.
  virtual void Close();
  // Moves by `offset` from `from` (0 start, 1 current, 2 end); the new position, or 0
  // when the move failed or nothing is open.
  virtual uint32_t Seek(int32_t offset, unsigned int from);
  // Up to `count` bytes; 0 for a count of 0, a null buffer, an error or nothing open.
  virtual unsigned int Read(void* buffer, unsigned int count);
  // True when all `count` bytes were written (a count of 0 included); false for a null
  // buffer, a short write or nothing open.
  virtual bool Write(const void* data, unsigned int count);
  // Opens `path` ("\" or "/", local code page) with the mode the flags give: 0x1000 create
  // ("w", "a" with 0x2000), else "r" ("a" with 0x0001); "+" for create without 0x0001 and
  // for read with 0x0002; 0x8000 binary, else text. A stream already open is closed
  // first; a null path gives false and leaves the stream as it was.
  virtual bool Open(const char* path, unsigned int flags);
  // The file's length without moving the position; 0 on any failure.
  virtual uint32_t GetLength() const;

  // The C run-time mode string of a set of open flags.
  static const char* ModeOf(unsigned int flags);

 protected:
  FILE* m_stream;
  bool m_text;
};
