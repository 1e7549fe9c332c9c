/*
 * Ends the process, or hands the status to a replacement that scope objects put in and take out of
 * one mutex-guarded slot.
 */
#include "platform/win/ProcessExit.h"

#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <utility>

namespace {

std::mutex& ExitLock() {
  static std::mutex lock;
  return lock;
}

std::function<void(int)>& ExitFunction() {
  static std::function<void(int)> function;
  return function;
}

}  // namespace

void KvExitProcess(int status) {
  std::function<void(int)> replacement;
  {
    std::lock_guard<std::mutex> hold(ExitLock());
    // Copied out so that the call runs without the lock; a replacement that opens a scope of its
    // own would otherwise block on this non-recursive mutex.
    replacement = ExitFunction();
  }
  if (replacement) {
    replacement(status);
    return;
  }
  std::fflush(nullptr);
  ::_exit(status);
}

KvProcessExitScope::KvProcessExitScope(std::function<void(int)> onExit) {
  std::lock_guard<std::mutex> hold(ExitLock());
  m_previous = std::exchange(ExitFunction(), std::move(onExit));
}

KvProcessExitScope::~KvProcessExitScope() {
  std::lock_guard<std::mutex> hold(ExitLock());
  ExitFunction() = std::move(m_previous);
}
