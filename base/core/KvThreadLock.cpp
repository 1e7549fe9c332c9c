/*
 * Holds one process-wide recursive mutex for the lifetime of each KvThreadLock, so a thread may
 * nest them.
 */
#include "base/core/KvThreadLock.h"

#include <mutex>

namespace {
// Created on first use, never deleted.
std::recursive_mutex& __KvThreadLock_lock() {
  // Since it is never destroyed, destructors of static objects can still lock it at exit.
  static std::recursive_mutex* section = new std::recursive_mutex();
  return *section;
}
}  // namespace

bool KvThreadLock::__KvThreadLock_initialized = false;

void KvThreadLock::Init() {
  static std::once_flag once;
  std::call_once(once, [] {
    __KvThreadLock_lock();
    __KvThreadLock_initialized = true;
  });
}

KvThreadLock::KvThreadLock() { __KvThreadLock_lock().lock(); }

KvThreadLock::~KvThreadLock() { __KvThreadLock_lock().unlock(); }
