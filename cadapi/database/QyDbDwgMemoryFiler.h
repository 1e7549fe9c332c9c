#pragma once
// Two raw filers over a byte buffer, for callers that want a flat image of a few values: the
// values' in-memory bytes, little-endian, with no tags and no padding. An id goes as its
// in-memory value, so such a buffer means something only inside the process that wrote it.
#include <cstdint>

#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyDbTypes.h"
#include "kernel/core/KvKernelGeometry.h"

class QyCmColor;

// Reads from bytes that stay the caller's. A read that needs more bytes than remain returns
// eEndOfFile and leaves the position, except for the colour and the vector (below). An id read
// back is the id only when a memory write filer of this process wrote that value as an id; any
// other value reads as the null id, so that bytes from elsewhere never become a record address.
class QyDbDwgMemoryReadFiler {
 public:
  QyDbDwgMemoryReadFiler(const void* data, uint32_t size)
      : m_data(static_cast<const unsigned char*>(data)), m_size(data != nullptr ? size : 0) {}
  QyDbDwgMemoryReadFiler(const QyDbDwgMemoryReadFiler&) = delete;
  QyDbDwgMemoryReadFiler& operator=(const QyDbDwgMemoryReadFiler&) = delete;
  virtual ~QyDbDwgMemoryReadFiler() = default;

  // eInvalidInput, with the position kept, for bytes that have nowhere to go.
  Qycore::ErrorStatus Read(void* out, uint32_t length);
  Qycore::ErrorStatus readInt8(int8_t* value) { return Read(value, 1); }
  Qycore::ErrorStatus readInt16(int16_t* value) { return Read(value, 2); }
  Qycore::ErrorStatus readInt32(int32_t* value) { return Read(value, 4); }
  Qycore::ErrorStatus readInt64(int64_t* value) { return Read(value, 8); }
  Qycore::ErrorStatus readReal(double* value) { return Read(value, 8); }
  // x, then y, each when 8 bytes remain for it; eEndOfFile when z cannot follow (x and y may
  // be set and the position moved by then).
  Qycore::ErrorStatus readVector3d(QyGeVector3d* value);
  // The colour word, colour index none; with fewer than 4 bytes left the word becomes 0, the
  // position stays and the status is eOk.
  Qycore::ErrorStatus readColor(QyCmColor& value);
  // The id written there (see above); the null id and eEndOfFile when fewer than 8 bytes
  // remain.
  Qycore::ErrorStatus readHardPointerId(QyDbHardPointerId* value);

  uint32_t position() const { return m_position; }

 private:
  uint32_t Left() const { return m_size - m_position; }
  const unsigned char* m_data;
  uint32_t m_size;
  uint32_t m_position = 0;
};

// Appends to a buffer of its own. The capacity given is where the buffer starts: a write
// beyond it grows the buffer, so no write is lost or lands outside it.
class QyDbDwgMemoryWriteFiler {
 public:
  explicit QyDbDwgMemoryWriteFiler(uint32_t capacity);
  QyDbDwgMemoryWriteFiler(const QyDbDwgMemoryWriteFiler&) = delete;
  QyDbDwgMemoryWriteFiler& operator=(const QyDbDwgMemoryWriteFiler&) = delete;
  virtual ~QyDbDwgMemoryWriteFiler();

  // eOutOfMemory when the buffer cannot grow (nothing is written then).
  Qycore::ErrorStatus Write(const void* bytes, uint32_t length);
  Qycore::ErrorStatus writeInt8(int8_t value) { return Write(&value, 1); }
  Qycore::ErrorStatus writeInt16(int16_t value) { return Write(&value, 2); }
  Qycore::ErrorStatus writeInt32(int32_t value) { return Write(&value, 4); }
  Qycore::ErrorStatus writeInt64(int64_t value) { return Write(&value, 8); }
  Qycore::ErrorStatus writeReal(double value) { return Write(&value, 8); }
  Qycore::ErrorStatus writeVector3d(const QyGeVector3d& value);
  Qycore::ErrorStatus writeColor(const QyCmColor& value);
  Qycore::ErrorStatus writeHardPointerId(const QyDbHardPointerId& value);

  // Frees `data` when it is not null, then gives a new malloc copy of the bytes written (null
  // when none were) and their count; the caller frees it.
  void GetData(void*& data, uint32_t& length) const;
  // The filer's own buffer; the count of bytes written goes to `length` when it is not null.
  const void* Data(uint32_t* length) const {
    if (length != nullptr) *length = m_size;
    return m_buffer;
  }

 private:
  unsigned char* m_buffer;
  uint32_t m_capacity;
  uint32_t m_size = 0;
};
