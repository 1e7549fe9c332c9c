#include "platform/win/WinWrittenFiles.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <set>

namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

// The most recent files only: a long-running process writes files without end, and the ones
// worth opening are those it has just written.
constexpr size_t kKept = kWinWrittenFilesKept;

std::set<std::string>& Files() {
  static std::set<std::string> files;
  return files;
}

std::deque<std::string>& Order() {
  static std::deque<std::string> order;
  return order;
}

// The file's own path with every link and "." or ".." resolved, so that two spellings of one
// file are one entry; empty when it does not exist.
std::string Resolved(std::string_view nativePath) {
  if (nativePath.empty()) return {};
  const std::string path(nativePath);
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

}  // namespace

void WinNoteWrittenFile(std::string_view nativePath) {
  std::string path = Resolved(nativePath);
  if (path.empty()) return;
  std::lock_guard<std::mutex> lock(Lock());
  // A file written again is as recent as a new one.
  if (!Files().insert(path).second) Order().erase(std::find(Order().begin(), Order().end(), path));
  Order().push_back(std::move(path));
  if (Order().size() > kKept) {
    Files().erase(Order().front());
    Order().pop_front();
  }
}

bool WinWasWrittenFile(std::string_view nativePath) {
  const std::string path = Resolved(nativePath);
  if (path.empty()) return false;
  std::lock_guard<std::mutex> lock(Lock());
  return Files().count(path) != 0;
}

void WinForgetWrittenFiles() {
  std::lock_guard<std::mutex> lock(Lock());
  Files().clear();
  Order().clear();
}
