#include "platform/win/Sync.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
std::recursive_mutex& mutexOf(CRITICAL_SECTION* s) {
  return *std::launder(reinterpret_cast<std::recursive_mutex*>(s->storage));
}
}  // namespace

void InitializeCriticalSection(CRITICAL_SECTION* section) {
  if (section == nullptr) return;
  new (section->storage) std::recursive_mutex;
  section->initialized = true;
}

BOOL InitializeCriticalSectionAndSpinCount(CRITICAL_SECTION* section, DWORD) {
  InitializeCriticalSection(section);
  return TRUE;
}

void EnterCriticalSection(CRITICAL_SECTION* section) {
  if (section != nullptr && section->initialized) mutexOf(section).lock();
}

BOOL TryEnterCriticalSection(CRITICAL_SECTION* section) {
  if (section == nullptr || !section->initialized) return FALSE;
  return mutexOf(section).try_lock() ? TRUE : FALSE;
}

void LeaveCriticalSection(CRITICAL_SECTION* section) {
  if (section != nullptr && section->initialized) mutexOf(section).unlock();
}

void DeleteCriticalSection(CRITICAL_SECTION* section) {
  if (section == nullptr || !section->initialized) return;
  mutexOf(section).~recursive_mutex();
  section->initialized = false;
}

namespace {
// The message pump asks for the calling thread's id on every message, and each asking of the
// kernel is a system call: the id is kept per thread. A forked child's one thread has an id
// of its own, so the fork forgets it there.
thread_local DWORD t_threadId = 0;
void ForgetThreadId() { t_threadId = 0; }
[[maybe_unused]] const int kForgetOnFork = ::pthread_atfork(nullptr, nullptr, ForgetThreadId);
}  // namespace

DWORD GetCurrentThreadId() {
  if (t_threadId == 0) t_threadId = static_cast<DWORD>(::syscall(SYS_gettid));
  return t_threadId;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }
