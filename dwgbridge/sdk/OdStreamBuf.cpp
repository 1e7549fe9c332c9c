#include "dwgbridge/sdk/OdStreamBuf.h"

#include <cerrno>
#include <cstring>

std::string OdStreamBuf::readRest() {
  std::string out;
  char buffer[65536];
  for (;;) {
    const std::size_t n = getBytes(buffer, sizeof buffer);
    out.append(buffer, n);
    if (n < sizeof buffer) break;
  }
  return out;
}

OdMemoryStreamPtr OdMemoryStream::createNew(std::size_t initialSize) {
  OdMemoryStreamPtr s(new OdMemoryStream());
  s->m_data.reserve(initialSize);
  return s;
}

void OdMemoryStream::seek(uint64_t position) {
  if (position > m_data.size()) throw OdError(eInvalidInput, "seek beyond the stream");
  m_pos = static_cast<std::size_t>(position);
}

std::size_t OdMemoryStream::getBytes(void* buffer, std::size_t size) {
  const std::size_t n = std::min(size, m_data.size() - m_pos);
  if (n) std::memcpy(buffer, m_data.data() + m_pos, n);
  m_pos += n;
  return n;
}

void OdMemoryStream::putBytes(const void* buffer, std::size_t size) {
  if (m_pos + size > m_data.size()) m_data.resize(m_pos + size);
  if (size) std::memcpy(m_data.data() + m_pos, buffer, size);
  m_pos += size;
}

OdStreamBufPtr OdFileStream::open(const std::string& path, bool forWrite) {
  std::FILE* f = std::fopen(path.c_str(), forWrite ? "wb" : "rb");
  if (!f) throw OdError(errno == ENOENT ? eFileNotFound : eFileAccessError, path);
  return OdStreamBufPtr(new OdFileStream(f, path));
}

OdFileStream::~OdFileStream() {
  if (m_file) std::fclose(m_file);
}

uint64_t OdFileStream::length() {
  const long here = std::ftell(m_file);
  std::fseek(m_file, 0, SEEK_END);
  const long end = std::ftell(m_file);
  std::fseek(m_file, here, SEEK_SET);
  return end < 0 ? 0 : static_cast<uint64_t>(end);
}

uint64_t OdFileStream::tell() {
  const long here = std::ftell(m_file);
  return here < 0 ? 0 : static_cast<uint64_t>(here);
}

void OdFileStream::seek(uint64_t position) {
  if (std::fseek(m_file, static_cast<long>(position), SEEK_SET) != 0)
    throw OdError(eFileAccessError, m_path);
}

std::size_t OdFileStream::getBytes(void* buffer, std::size_t size) {
  return std::fread(buffer, 1, size, m_file);
}

void OdFileStream::putBytes(const void* buffer, std::size_t size) {
  if (std::fwrite(buffer, 1, size, m_file) != size || std::fflush(m_file) != 0)
    throw OdError(eFileAccessError, m_path);
}
