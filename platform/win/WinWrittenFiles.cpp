#include "platform/win/WinWrittenFiles.h"

#include <climits>
#include <cstdlib>
#include <mutex>
#include <set>

namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::set<std::string>& Files() {
  static std::set<std::string> files;
  return files;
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
  Files().insert(std::move(path));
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
}
