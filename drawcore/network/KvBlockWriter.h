#pragma once
// Writes the blocks of a download into an open file on a thread of its own, a few blocks behind
// the reader, so that the next block comes in from the network while the last one goes to the
// disk.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

class KvBlockWriter {
 public:
  // The most blocks waiting for the writer; the reader waits beyond them.
  static constexpr size_t kWaitingBlocks = 64;

  // Writes into the descriptor, which stays the caller's to close.
  explicit KvBlockWriter(int fd);
  ~KvBlockWriter();
  KvBlockWriter(const KvBlockWriter&) = delete;
  KvBlockWriter& operator=(const KvBlockWriter&) = delete;

  // Hands a copy of the bytes to the writer; false once a write has failed.
  bool Put(const char* bytes, size_t count);
  // Waits until every block handed over is written; true when all of them were.
  bool Finish();

 private:
  void Run();

  const int m_fd;
  std::mutex m_lock;
  std::condition_variable m_ready;
  std::condition_variable m_space;
  std::deque<std::string> m_blocks;
  bool m_closed = false;
  bool m_failed = false;
  std::thread m_thread;  // last: it starts once everything above is made
};
