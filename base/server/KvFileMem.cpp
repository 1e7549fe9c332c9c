#include "base/server/KvFileMem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/win/WinPath.h"

KvFileMem::KvFileMem() : m_data(nullptr), m_length(0), m_position(0) {}

KvFileMem::~KvFileMem() { KvFileMem::Close(); }

void KvFileMem::Close() {
  KvFile::Close();
  std::free(m_data);
  m_data = nullptr;
  m_length = 0;
  m_position = 0;
}

bool KvFileMem::Open(const char* path, unsigned int /*flags*/) {
  Close();
  if (path == nullptr) return false;
  FILE* f = std::fopen(WinNativePath(path).c_str(), "rb");
  if (f == nullptr) return false;
  long n = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) n = std::ftell(f);
  if (n <= 0 || uint64_t(n) > UINT32_MAX || std::fseek(f, 0, SEEK_SET) != 0) {
    std::fclose(f);
    return false;
  }
  auto* block = static_cast<unsigned char*>(std::malloc(size_t(n)));
  const size_t got = block != nullptr ? std::fread(block, 1, size_t(n), f) : 0;
  std::fclose(f);
  if (got == 0) {
    std::free(block);
    return false;
  }
  m_data = block;
  m_length = uint32_t(got);
  m_position = 0;
  return true;
}

uint32_t KvFileMem::Seek(int32_t offset, unsigned int from) {
  int64_t candidate;
  switch (from) {
    case 0:
      candidate = offset;
      break;
    case 1:
      candidate = int64_t(m_position) + offset;
      break;
    case 2:
      candidate = int64_t(m_length) - offset;
      break;
    default:
      candidate = m_position;
      break;
  }
  if (candidate < 0) {
    m_position = 0;
    return 0;
  }
  m_position = uint32_t(std::min<int64_t>(candidate, m_length));
  return m_position;
}

unsigned int KvFileMem::Read(void* buffer, unsigned int count) {
  const uint32_t left = m_length - m_position;
  const uint32_t n = std::min<uint32_t>(count, left);
  if (n == 0 || buffer == nullptr) return 0;
  std::memcpy(buffer, m_data + m_position, n);
  m_position += n;
  return n;
}

bool KvFileMem::Write(const void* /*data*/, unsigned int /*count*/) { return false; }

uint32_t KvFileMem::GetLength() const { return m_length; }
