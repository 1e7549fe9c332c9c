#include "cadapi/database/QyDbDwgMemoryFiler.h"

#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "cadapi/runtime/QyCmColor.h"

using Qycore::eOk;
using Qycore::ErrorStatus;

namespace {
// The id values that memory write filers of this process wrote.
std::unordered_set<int64_t>& WrittenIds() {
  static std::unordered_set<int64_t> ids;
  return ids;
}
}  // namespace

ErrorStatus QyDbDwgMemoryReadFiler::Read(void* out, uint32_t length) {
  if (length > Left()) return Qycore::eEndOfFile;
  if (out == nullptr && length > 0) return Qycore::eInvalidInput;
  if (length > 0) std::memcpy(out, m_data + m_position, length);
  m_position += length;
  return eOk;
}

ErrorStatus QyDbDwgMemoryReadFiler::readVector3d(QyGeVector3d* value) {
  if (Left() >= 8) Read(&value->x, 8);
  if (Left() >= 8) Read(&value->y, 8);
  if (Left() < 8) return Qycore::eEndOfFile;
  Read(&value->z, 8);
  return eOk;
}

ErrorStatus QyDbDwgMemoryReadFiler::readColor(QyCmColor& value) {
  uint32_t word = 0;
  if (Left() >= 4) Read(&word, 4);
  value.setColor(word);
  return eOk;
}

ErrorStatus QyDbDwgMemoryReadFiler::readHardPointerId(QyDbHardPointerId* value) {
  int64_t raw = 0;
  const ErrorStatus status = Read(&raw, 8);
  QyDbObjectId id;
  if (status == eOk && raw != 0 && WrittenIds().count(raw) != 0) id.setFromOldId(raw);
  *value = QyDbHardPointerId(id);
  return status;
}

QyDbDwgMemoryWriteFiler::QyDbDwgMemoryWriteFiler(uint32_t capacity)
    : m_buffer(static_cast<unsigned char*>(std::malloc(capacity > 0 ? capacity : 1))),
      m_capacity(m_buffer != nullptr ? (capacity > 0 ? capacity : 1) : 0) {}

QyDbDwgMemoryWriteFiler::~QyDbDwgMemoryWriteFiler() { std::free(m_buffer); }

ErrorStatus QyDbDwgMemoryWriteFiler::Write(const void* bytes, uint32_t length) {
  if (length == 0) return eOk;
  if (bytes == nullptr) return Qycore::eInvalidInput;
  if (length > UINT32_MAX - m_size) return Qycore::eOutOfMemory;
  if (m_size + length > m_capacity) {
    uint64_t grown = m_capacity > 0 ? m_capacity : 1;
    while (grown < uint64_t{m_size} + length) grown *= 2;
    if (grown > UINT32_MAX) grown = UINT32_MAX;
    void* larger = std::realloc(m_buffer, static_cast<size_t>(grown));
    if (larger == nullptr) return Qycore::eOutOfMemory;
    m_buffer = static_cast<unsigned char*>(larger);
    m_capacity = static_cast<uint32_t>(grown);
  }
  std::memcpy(m_buffer + m_size, bytes, length);
  m_size += length;
  return eOk;
}

ErrorStatus QyDbDwgMemoryWriteFiler::writeVector3d(const QyGeVector3d& value) {
  const double xyz[3] = {value.x, value.y, value.z};
  return Write(xyz, sizeof(xyz));
}

ErrorStatus QyDbDwgMemoryWriteFiler::writeColor(const QyCmColor& value) {
  const uint32_t word = value.color();
  return Write(&word, 4);
}

ErrorStatus QyDbDwgMemoryWriteFiler::writeHardPointerId(const QyDbHardPointerId& value) {
  const int64_t raw = value.asOldId();
  const ErrorStatus status = Write(&raw, 8);
  if (status == eOk && raw != 0) WrittenIds().insert(raw);
  return status;
}

void QyDbDwgMemoryWriteFiler::GetData(void*& data, uint32_t& length) const {
  std::free(data);
  data = nullptr;
  length = m_size;
  if (m_size == 0) return;
  data = std::malloc(m_size);
  if (data == nullptr) {
    length = 0;
    return;
  }
  std::memcpy(data, m_buffer, m_size);
}
