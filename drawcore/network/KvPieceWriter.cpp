#include "drawcore/network/KvPieceWriter.h"

#include <unistd.h>

KvPieceWriter::KvPieceWriter(int fd) : m_fd(fd), m_thread([this] { Run(); }) {}

KvPieceWriter::~KvPieceWriter() { Finish(); }

bool KvPieceWriter::Put(const char* bytes, size_t count) {
  std::unique_lock<std::mutex> hold(m_lock);
  m_space.wait(hold, [this] { return m_pieces.size() < kWaitingPieces || m_failed; });
  if (m_failed || m_closed) return false;
  m_pieces.emplace_back(bytes, count);
  m_ready.notify_one();
  return true;
}

bool KvPieceWriter::Finish() {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_closed = true;
  }
  m_ready.notify_one();
  if (m_thread.joinable()) m_thread.join();
  std::lock_guard<std::mutex> hold(m_lock);
  return !m_failed;
}

void KvPieceWriter::Run() {
  for (;;) {
    std::string piece;
    {
      std::unique_lock<std::mutex> hold(m_lock);
      m_ready.wait(hold, [this] { return !m_pieces.empty() || m_closed; });
      if (m_pieces.empty()) return;
      piece = std::move(m_pieces.front());
      m_pieces.pop_front();
      if (m_failed) continue;
    }
    m_space.notify_one();
    if (::write(m_fd, piece.data(), piece.size()) != static_cast<ssize_t>(piece.size())) {
      std::lock_guard<std::mutex> hold(m_lock);
      m_failed = true;
      m_space.notify_one();
    }
  }
}
