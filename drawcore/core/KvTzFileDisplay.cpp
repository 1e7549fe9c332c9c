#include "drawcore/core/KvTzFileDisplay.h"

KvTzFileDisplayThreadPool::KvTzFileDisplayThreadPool() { InitializeCriticalSection(&m_lock); }

KvTzFileDisplayThreadPool::~KvTzFileDisplayThreadPool() {
  Shutdown();
  DeleteCriticalSection(&m_lock);
}

void KvTzFileDisplayThreadPool::Shutdown() {
  // The workers are taken out under the lock and waited for outside it: a worker that ends
  // takes the lock to leave the map.
  std::map<int, std::thread> workers;
  EnterCriticalSection(&m_lock);
  m_stopped = true;
  workers.swap(m_workers);
  LeaveCriticalSection(&m_lock);
  for (auto& worker : workers) {
    if (worker.second.joinable()) worker.second.join();
  }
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
