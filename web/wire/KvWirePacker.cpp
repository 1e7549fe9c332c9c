/*
 * Jobs pass through one queue to worker threads, which run them unlocked and store each message in
 * the slot numbered when it was added, so finishing order does not matter. One mutex guards the
 * queue, slots and counters. Adding blocks while the queue is full; finish blocks until the
 * finished count reaches the added count, then starts numbering again from 0.
 */
#include "web/wire/KvWirePacker.h"

#include <sched.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "web/wire/KvWireMessage.h"

namespace kvwire {

KvWirePacker::KvWirePacker(std::size_t workers, std::size_t waiting)
    : m_waiting(waiting != 0 ? waiting : 2 * workers) {
  // The threads start here, so m_workers is declared last: the members Work uses are already
  // built.
  m_workers.reserve(workers);
  for (std::size_t i = 0; i < workers; ++i) m_workers.emplace_back([this] { Work(); });
}

KvWirePacker::~KvWirePacker() {
  {
    // Set under the lock, or a worker about to sleep could miss the wake and join would hang.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_all();
  for (std::thread& worker : m_workers) worker.join();
}

std::size_t KvWirePacker::add(const std::uint8_t* packet, std::size_t size, bool columns) {
  std::string bytes =
      packet != nullptr ? std::string(reinterpret_cast<const char*>(packet), size) : std::string();
  return add([bytes = std::move(bytes), columns] {
    Message message;
    message.bytes = PackPacket(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                               columns, &message.inflated);
    return message;
  });
}

std::size_t KvWirePacker::add(Job job) {
  std::unique_lock<std::mutex> lock(m_mutex);
  const std::size_t number = m_added++;
  m_done.resize(m_added);
  if (m_workers.empty()) {
    lock.unlock();
    Message message = Run(job);
    lock.lock();
    m_done[number] = std::move(message);
    ++m_finished;
    return number;
  }
  // Jobs already taken don't count: 3 workers by default allow 6 queued besides the 3 in hand.
  m_settled.wait(lock, [this] { return m_queue.size() < m_waiting; });
  m_queue.emplace_back(number, std::move(job));
  lock.unlock();
  m_wake.notify_one();
  return number;
}

std::vector<KvWirePacker::Message> KvWirePacker::finish() {
  std::unique_lock<std::mutex> lock(m_mutex);
  // An empty queue would not do, as taken jobs may still be running.
  m_settled.wait(lock, [this] { return m_finished == m_added; });
  std::vector<Message> done;
  done.swap(m_done);
  m_added = 0;
  m_finished = 0;
  return done;
}

KvWirePacker::Message KvWirePacker::Run(const Job& job) {
  // What a job throws (memory running out, above all) is told with its message, in its place,
  // instead of ending the worker and the process with it.
  try {
    return job();
  } catch (const std::exception& error) {
    Message failed;
    failed.failure = error.what();
    // An empty failure would read as success.
    if (failed.failure.empty()) failed.failure = "packing failed";
    return failed;
  }
}

void KvWirePacker::Work() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
    // Stopping alone does not end a worker; queued jobs are run first.
    if (m_queue.empty()) return;
    std::pair<std::size_t, Job> next = std::move(m_queue.front());
    m_queue.pop_front();
    lock.unlock();
    m_settled.notify_all();
    Message message = Run(next.second);
    // Frees the job's packet copy before taking the lock.
    next.second = nullptr;
    lock.lock();
    // Indexed only under the lock, since add may reallocate the vector.
    m_done[next.first] = std::move(message);
    ++m_finished;
    m_settled.notify_all();
  }
}

std::size_t KvWirePacker::DefaultWorkers() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::size_t processors = 0;
  if (sched_getaffinity(0, sizeof set, &set) == 0) processors = std::size_t(CPU_COUNT(&set));
  if (processors == 0) processors = std::max(1u, std::thread::hardware_concurrency());
  return processors <= 1 ? 0 : std::min<std::size_t>(processors, 8);
}

}  // namespace kvwire
