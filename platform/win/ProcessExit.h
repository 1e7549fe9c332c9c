#pragma once
// The one road by which the program ends its own process at once: standard output and the
// debug sink are flushed, then the process leaves without running destructors or exit handlers
// of other threads' objects. Tests put a function of their own in its place, so that a test
// sees the status instead of losing its process.
#include <functional>

// Flushes and ends the process with the status; returns only while a test's function is in
// place (and then after calling it).
void KvExitProcess(int status);

// Puts a function in place of the process end while the object lives; the previous one comes
// back when it goes.
class KvProcessExitScope {
 public:
  explicit KvProcessExitScope(std::function<void(int)> onExit);
  ~KvProcessExitScope();
  KvProcessExitScope(const KvProcessExitScope&) = delete;
  KvProcessExitScope& operator=(const KvProcessExitScope&) = delete;

 private:
  std::function<void(int)> m_previous;
};
