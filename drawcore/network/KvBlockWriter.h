#pragma once
// Writes the blocks of a download into an open file on a thread of its own. The reader reads
// each block straight into the batch it fills; a full batch goes to the writer, which writes it
// in one call while the reader fills the next, so that the disk sees a few large writes instead
// of one per block and the network is read meanwhile.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class KvBlockWriter {
 public:
  // The bytes a batch holds; the most the reader may ask room for at once.
  static constexpr size_t kBatchBytes = size_t{1} << 20;
  // The most batches there are: the one the reader fills and those waiting for the writer or
  // being written. The reader waits beyond them.
  static constexpr size_t kBatches = 8;

  // Writes into the descriptor, which stays the caller's to close.
  explicit KvBlockWriter(int fd);
  ~KvBlockWriter();
  KvBlockWriter(const KvBlockWriter&) = delete;
  KvBlockWriter& operator=(const KvBlockWriter&) = delete;

  // Room for count bytes (at most kBatchBytes) at the end of the batch being filled, for the
  // reader to read into; null once a write has failed or the writer was finished.
  char* Space(size_t count);
  // The reader put count bytes (at most those asked for) into the last room given.
  void Commit(size_t count);
  // Copies the bytes in; false once a write has failed.
  bool Put(const char* bytes, size_t count);
  // Waits until every byte handed over is written; true when all of them were.
  bool Finish();

 private:
  struct Batch {
    std::unique_ptr<char[]> bytes;
    size_t used = 0;
  };
  // Hands the batch being filled to the writer and takes an empty one, waiting for one when all
  // are in use; false once a write has failed.
  bool NextBatch();
  void Run();
  bool WriteAll(const char* bytes, size_t count);

  const int m_fd;
  Batch m_filling;  // the reader's alone
  std::mutex m_lock;
  std::condition_variable m_ready;
  std::condition_variable m_space;
  std::deque<Batch> m_full;
  std::vector<Batch> m_empty;
  size_t m_made = 0;
  bool m_closed = false;
  std::atomic<bool> m_failed{false};  // also read by the reader without the lock
  std::thread m_thread;               // last: it starts once everything above is made
};
