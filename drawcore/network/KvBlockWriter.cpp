#include "drawcore/network/KvBlockWriter.h"

#include <unistd.h>

KvBlockWriter::KvBlockWriter(int fd) : m_fd(fd), m_thread([this] { Run(); }) {}

KvBlockWriter::~KvBlockWriter() { Finish(); }

bool KvBlockWriter::Put(const char* bytes, size_t count) {
  std::unique_lock<std::mutex> hold(m_lock);
  m_space.wait(hold, [this] { return m_blocks.size() < kWaitingBlocks || m_failed; });
  if (m_failed || m_closed) return false;
  m_blocks.emplace_back(bytes, count);
  m_ready.notify_one();
  return true;
}

bool KvBlockWriter::Finish() {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_closed = true;
  }
  m_ready.notify_one();
  if (m_thread.joinable()) m_thread.join();
  std::lock_guard<std::mutex> hold(m_lock);
  return !m_failed;
}

void KvBlockWriter::Run() {
  for (;;) {
    std::string block;
    {
      std::unique_lock<std::mutex> hold(m_lock);
      m_ready.wait(hold, [this] { return !m_blocks.empty() || m_closed; });
      if (m_blocks.empty()) return;
      block = std::move(m_blocks.front());
      m_blocks.pop_front();
      if (m_failed) continue;
    }
    m_space.notify_one();
    if (::write(m_fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) {
      std::lock_guard<std::mutex> hold(m_lock);
      m_failed = true;
      m_space.notify_one();
    }
  }
}
