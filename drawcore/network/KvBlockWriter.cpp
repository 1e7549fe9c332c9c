#include "drawcore/network/KvBlockWriter.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

KvBlockWriter::KvBlockWriter(int fd) : m_fd(fd), m_thread([this] { Run(); }) {}

KvBlockWriter::~KvBlockWriter() { Finish(); }

bool KvBlockWriter::NextBatch() {
  std::unique_lock<std::mutex> hold(m_lock);
  if (m_filling.bytes && m_filling.used > 0 && !m_failed) {
    m_full.push_back(std::move(m_filling));
    m_ready.notify_one();
  }
  m_filling = Batch{};
  m_space.wait(hold, [this] { return !m_empty.empty() || m_made < kBatches || m_failed; });
  if (m_failed || m_closed) return false;
  if (!m_empty.empty()) {
    m_filling = std::move(m_empty.back());
    m_empty.pop_back();
    m_filling.used = 0;
  } else {
    // Left uninitialised: every byte written is one the reader put there first.
    m_filling.bytes.reset(new char[kBatchBytes]);
    ++m_made;
  }
  return true;
}

char* KvBlockWriter::Space(size_t count) {
  // A failed write stops the reader at its next block, not only at the end of its batch.
  if (count > kBatchBytes || m_failed) return nullptr;
  if (!m_filling.bytes || kBatchBytes - m_filling.used < count) {
    if (!NextBatch()) return nullptr;
  }
  return m_filling.bytes.get() + m_filling.used;
}

void KvBlockWriter::Commit(size_t count) {
  if (m_filling.bytes) m_filling.used = std::min(kBatchBytes, m_filling.used + count);
}

bool KvBlockWriter::Put(const char* bytes, size_t count) {
  while (count > 0) {
    const size_t chunk = std::min(count, kBatchBytes);
    char* room = Space(chunk);
    if (room == nullptr) return false;
    std::copy(bytes, bytes + chunk, room);
    Commit(chunk);
    bytes += chunk;
    count -= chunk;
  }
  return !m_failed;
}

bool KvBlockWriter::Finish() {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_closed && !m_failed && m_filling.bytes && m_filling.used > 0)
      m_full.push_back(std::move(m_filling));
    m_filling = Batch{};
    m_closed = true;
  }
  m_ready.notify_one();
  if (m_thread.joinable()) m_thread.join();
  std::lock_guard<std::mutex> hold(m_lock);
  return !m_failed;
}

bool KvBlockWriter::WriteAll(const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(m_fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

void KvBlockWriter::Run() {
  for (;;) {
    Batch batch;
    bool skip = false;
    {
      std::unique_lock<std::mutex> hold(m_lock);
      m_ready.wait(hold, [this] { return !m_full.empty() || m_closed; });
      if (m_full.empty()) return;
      batch = std::move(m_full.front());
      m_full.pop_front();
      skip = m_failed;
    }
    const bool written = skip || WriteAll(batch.bytes.get(), batch.used);
    std::lock_guard<std::mutex> hold(m_lock);
    if (!written) m_failed = true;
    m_empty.push_back(std::move(batch));
    m_space.notify_one();
  }
}
