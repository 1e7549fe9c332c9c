/*
 * Runs compressions on threads of their own and gathers their results on the thread that asked.
 * `hand` starts a job, `settle` joins it and keeps the first failure it meets, and `wait` returns
 * that failure and clears it. Objects on one thread form a chain through `m_outer`, so they must
 * be destroyed in reverse order on the thread that made them. No lock guards the job list.
 */
#include "server/fileio/KvFileCompressAhead.h"

#include <sched.h>

#include <exception>
#include <functional>
#include <utility>

#include "base/core/KvLzma.h"

namespace {

thread_local KvFileCompressAhead* t_current = nullptr;

}  // namespace

KvFileCompressAhead::KvFileCompressAhead(bool onThread) : m_outer(t_current), m_onThread(onThread) {
  t_current = this;
}

KvFileCompressAhead::~KvFileCompressAhead() {
  wait();
  t_current = m_outer;
}

KvFileCompressAhead* KvFileCompressAhead::Current() {
  // The innermost object decides: one that compresses in turn leaves the saves as they are.
  return t_current != nullptr && t_current->m_onThread ? t_current : nullptr;
}

bool KvFileCompressAhead::MoreThanOneProcessor() {
  // Counts the processors the calling thread may use, which can be fewer than the machine has.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set) > 1;
  return std::thread::hardware_concurrency() > 1;
}

void KvFileCompressAhead::hand(const std::string& target, std::function<int()> compress) {
  auto job = std::make_unique<Job>();
  job->target = target;
  // The job has its own heap block, so this pointer stays valid when m_jobs grows.
  Job* running = job.get();
  job->thread = std::thread([running, compress = std::move(compress)] {
    // Nothing may leave the thread: what the compression throws (memory running out) is its
    // failure, told by wait.
    try {
      running->result = compress();
    } catch (const std::exception&) {
      running->result = KvLzma::kNoMemory;
    }
  });
  m_jobs.push_back(std::move(job));
}

void KvFileCompressAhead::settle(Job& job) {
  // A job that WaitFor already joined is skipped here.
  if (!job.thread.joinable()) return;
  job.thread.join();
  if (job.result != 0 && m_failure == Qycore::eOk) {
    m_failure = static_cast<Qycore::ErrorStatus>(KvLzma::SaveStatus(job.result));
    m_failedTarget = job.target;
  }
}

void KvFileCompressAhead::WaitFor(const std::string& target) {
  for (KvFileCompressAhead* ahead = t_current; ahead != nullptr; ahead = ahead->m_outer)
    for (auto& job : ahead->m_jobs)
      if (job->target == target) ahead->settle(*job);
}

Qycore::ErrorStatus KvFileCompressAhead::wait() {
  for (auto& job : m_jobs) settle(*job);
  m_jobs.clear();
  const Qycore::ErrorStatus failure = m_failure;
  m_failure = Qycore::eOk;
  return failure;
}
