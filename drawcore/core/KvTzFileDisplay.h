#pragma once
// The display of drawings with TArch objects while their conversion runs: its pool of worker
// threads, which only post to the control windows. The pool guards its thread map with its
// own critical section, since the workers end on their own threads.
#include <map>
#include <thread>

#include "platform/win/Sync.h"

class KvTzFileDisplayThreadPool {
 public:
  KvTzFileDisplayThreadPool();
  // Stops the workers first.
  ~KvTzFileDisplayThreadPool();
  KvTzFileDisplayThreadPool(const KvTzFileDisplayThreadPool&) = delete;
  KvTzFileDisplayThreadPool& operator=(const KvTzFileDisplayThreadPool&) = delete;

  // Tells the workers to stop, then waits for every live one and forgets it; nothing to wait
  // for when none runs. A worker asks IsStopped between its stages.
  void Shutdown();
  bool IsStopped();
  int WorkerCount();
  int Counter() const { return m_counter; }

 private:
  CRITICAL_SECTION m_lock;
  std::map<int, std::thread> m_workers;
  bool m_stopped = false;
  int m_counter = 0;
};

class KvTzFileDisplay {
 public:
  KvTzFileDisplayThreadPool& Pool() { return m_pool; }

 private:
  KvTzFileDisplayThreadPool m_pool;
};
