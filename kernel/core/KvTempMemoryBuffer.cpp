#include "kernel/core/KvTempMemoryBuffer.h"

#include <cstdlib>
#include <cstring>

KvTempMemoryBuffer::KvTempMemoryBuffer() : m_block(nullptr), m_size(0), m_inUse(false) {}

KvTempMemoryBuffer::~KvTempMemoryBuffer() { std::free(m_block); }

bool KvTempMemoryBuffer::AllocBuffer(int32_t size) {
  if (m_inUse) return false;
  std::free(m_block);
  m_block = nullptr;
  m_size = 0;
  if (size < 0) return false;
  // calloc gives the zero bytes; one byte at least, so that a zero size still has a block.
  m_block = static_cast<char*>(std::calloc(size > 0 ? size_t(size) : 1u, 1));
  if (m_block == nullptr) return false;
  m_size = size;
  return true;
}

char* KvTempMemoryBuffer::GetUseRight(int32_t size) {
  if (m_inUse || m_block == nullptr || m_size < size) return nullptr;
  m_inUse = true;
  return m_block;
}

bool KvTempMemoryBuffer::FreeUseRight() {
  if (!m_inUse) return false;
  m_inUse = false;
  if (m_block == nullptr) return false;
  std::memset(m_block, 0, size_t(m_size));
  return true;
}
