#include "platform/win/Sync.h"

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

DWORD GetCurrentThreadId() { return static_cast<DWORD>(::syscall(SYS_gettid)); }

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }
