#pragma once
// The display of drawings with TArch objects while their conversion runs: its pool of worker
// threads, which only post to the control windows. The pool guards its worker set and its stop
// flag with its own critical section, held only for those short accesses, since the workers
// end on their own threads.
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win/Sync.h"

class KvTzFileDisplayThreadPool {
 public:
  // The exit code of a worker that still runs.
  static constexpr int kStillActive = 259;
  // The process's status when a worker would not stop at shut-down.
  static constexpr int kForcedExitStatus = 70;
  // How long shut-down waits for one worker: this many waits of kWaitMs.
  static constexpr int kWaits = 50;
  static constexpr int kWaitMs = 100;

  KvTzFileDisplayThreadPool();
  // Stops the workers first.
  ~KvTzFileDisplayThreadPool();
  KvTzFileDisplayThreadPool(const KvTzFileDisplayThreadPool&) = delete;
  KvTzFileDisplayThreadPool& operator=(const KvTzFileDisplayThreadPool&) = delete;

  // Starts a worker thread that runs the work and ends with its result as its exit code; false
  // when the pool is stopped (the work never runs).
  bool Start(std::function<int()> work);
  // Tells the workers to stop, then waits for each live one, kWaitMs at a time. A worker that
  // still runs after kWaits waits in a row holds the shut-down for good: that goes to the debug
  // output and the process ends with kForcedExitStatus. Nothing to wait for when none runs. A
  // worker asks IsStopped between its stages and during its transfers.
  void Shutdown();
  bool IsStopped();
  int WorkerCount();
  // How many workers were started.
  int Counter();
  // The exit codes of the workers that ended, in the order they ended.
  std::vector<int> ExitCodes();

 private:
  struct Worker {
    std::thread thread;
    std::mutex lock;  // guards the two below
    std::condition_variable changed;
    bool ended = false;
    int exitCode = kStillActive;
  };
  void Ended(int key, const std::shared_ptr<Worker>& worker, int exitCode);
  // Joins the threads of the workers that have ended.
  void JoinEnded();

  CRITICAL_SECTION m_lock;  // guards everything below
  std::map<int, std::shared_ptr<Worker>> m_workers;
  std::vector<std::shared_ptr<Worker>> m_ended;
  std::vector<int> m_exitCodes;
  bool m_stopped = false;
  int m_counter = 0;
};

class KvTzFileDisplay {
 public:
  KvTzFileDisplayThreadPool& Pool() { return m_pool; }

 private:
  KvTzFileDisplayThreadPool m_pool;
};
