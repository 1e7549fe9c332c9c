#pragma once
// Locks and thread identity: Win32 critical sections (recursive for their owning thread), MFC's
// CCriticalSection, and the thread and process ids.
#include "platform/win/WinTypes.h"

#include <mutex>
#include <new>

// A critical section holds its recursive mutex in place, so a zero-initialised global works
// once InitializeCriticalSection has run on it.
struct CRITICAL_SECTION {
  alignas(std::recursive_mutex) unsigned char storage[sizeof(std::recursive_mutex)];
  bool initialized;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(CRITICAL_SECTION* section);
BOOL InitializeCriticalSectionAndSpinCount(CRITICAL_SECTION* section, DWORD spinCount);
void EnterCriticalSection(CRITICAL_SECTION* section);
BOOL TryEnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);

class CCriticalSection {
 public:
  CCriticalSection() = default;
  CCriticalSection(const CCriticalSection&) = delete;
  CCriticalSection& operator=(const CCriticalSection&) = delete;
  BOOL Lock() {
    m_mutex.lock();
    return TRUE;
  }
  BOOL Lock(DWORD /*timeout: a critical section always waits*/) { return Lock(); }
  BOOL Unlock() {
    m_mutex.unlock();
    return TRUE;
  }

 private:
  std::recursive_mutex m_mutex;
};

DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
