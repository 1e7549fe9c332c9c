/*
 * Runs each piece of work on its own thread and joins that thread later from another one. Start
 * puts the worker in the live set; when the work returns, Ended moves it to the ended list and
 * signals it, and JoinEnded empties that list at the next Start or Shutdown. m_lock guards the
 * set, the list, the exit codes, the counter and the stop flag, and is not held during a join or a
 * wait.
 */
#include "drawcore/core/KvTzFileDisplay.h"

#include <chrono>
#include <string>
#include <utility>

#include "platform/win/Debug.h"
#include "platform/win/ProcessExit.h"

KvTzFileDisplayThreadPool::KvTzFileDisplayThreadPool() { InitializeCriticalSection(&m_lock); }

KvTzFileDisplayThreadPool::~KvTzFileDisplayThreadPool() {
  Shutdown();
  // Only a worker that held the shut-down while the process end was intercepted is left.
  for (;;) {
    EnterCriticalSection(&m_lock);
    // Read before the join: once the set is empty, the last worker is already in the ended list,
    // so the join below takes it too.
    const bool none = m_workers.empty();
    LeaveCriticalSection(&m_lock);
    JoinEnded();
    if (none) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(kWaitMs));
  }
  DeleteCriticalSection(&m_lock);
}

bool KvTzFileDisplayThreadPool::Start(std::function<int()> work) {
  JoinEnded();
  auto worker = std::make_shared<Worker>();
  EnterCriticalSection(&m_lock);
  // Checked under the same lock that Shutdown sets the flag with, so no worker can enter after
  // Shutdown has copied the live set.
  if (m_stopped) {
    LeaveCriticalSection(&m_lock);
    return false;
  }
  const int key = ++m_counter;
  m_workers[key] = worker;
  // The thread cannot leave the set before it is in it: leaving takes the lock held here.
  worker->thread = std::thread([this, key, worker, work = std::move(work)] {
    const int exitCode = work();
    Ended(key, worker, exitCode);
  });
  LeaveCriticalSection(&m_lock);
  return true;
}

void KvTzFileDisplayThreadPool::Ended(int key, const std::shared_ptr<Worker>& worker,
                                      int exitCode) {
  EnterCriticalSection(&m_lock);
  m_workers.erase(key);
  m_ended.push_back(worker);
  m_exitCodes.push_back(exitCode);
  LeaveCriticalSection(&m_lock);
  // Signalled last, so that a Shutdown woken by it finds the worker in the ended list and can join
  // it.
  std::lock_guard<std::mutex> hold(worker->lock);
  worker->exitCode = exitCode;
  worker->ended = true;
  worker->changed.notify_all();
}

void KvTzFileDisplayThreadPool::JoinEnded() {
  std::vector<std::shared_ptr<Worker>> ended;
  EnterCriticalSection(&m_lock);
  // The swap hands each worker to one caller only, so no thread is joined twice.
  ended.swap(m_ended);
  LeaveCriticalSection(&m_lock);
  for (auto& worker : ended) {
    if (worker->thread.joinable()) worker->thread.join();
  }
}

void KvTzFileDisplayThreadPool::Shutdown() {
  std::vector<std::shared_ptr<Worker>> live;
  EnterCriticalSection(&m_lock);
  m_stopped = true;
  for (auto& entry : m_workers) live.push_back(entry.second);
  LeaveCriticalSection(&m_lock);
  for (auto& worker : live) {
    std::unique_lock<std::mutex> hold(worker->lock);
    int waits = 0;
    // A wake without an end also uses up a wait, so the loop stays bounded by kWaits rounds for
    // each worker.
    while (!worker->ended && waits < kWaits) {
      worker->changed.wait_for(hold, std::chrono::milliseconds(kWaitMs));
      ++waits;
    }
    if (worker->ended) continue;
    hold.unlock();
    OutputDebugStringA("KvTzFileDisplayThreadPool::Shutdown: a TArch worker did not stop");
    KvExitProcess(kForcedExitStatus);
  }
  JoinEnded();
}

int KvTzFileDisplayThreadPool::WorkerCount() {
  EnterCriticalSection(&m_lock);
  const int count = static_cast<int>(m_workers.size());
  LeaveCriticalSection(&m_lock);
  return count;
}

bool KvTzFileDisplayThreadPool::IsStopped() {
  EnterCriticalSection(&m_lock);
  const bool stopped = m_stopped;
  LeaveCriticalSection(&m_lock);
  return stopped;
}

std::vector<int> KvTzFileDisplayThreadPool::ExitCodes() {
  EnterCriticalSection(&m_lock);
  std::vector<int> codes = m_exitCodes;
  LeaveCriticalSection(&m_lock);
  return codes;
}

int KvTzFileDisplayThreadPool::Counter() {
  EnterCriticalSection(&m_lock);
  const int counter = m_counter;
  LeaveCriticalSection(&m_lock);
  return counter;
}
