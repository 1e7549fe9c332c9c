#pragma once
// Helpers of the base library's tests: running a system tool to compare with, and pointing the
// platform's per-user temporary folder into a scratch folder. Scratch folders and whole-file
// reads and writes come from the shared test support.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/testing/TempFolder.h"

// Runs a shell command and returns its standard output; throws when it fails.
inline std::string KvRunCommand(const std::string& command) {
  FILE* p = popen(command.c_str(), "r");
  if (!p) throw std::runtime_error("popen " + command);
  std::string out;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int status = pclose(p);
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("command failed: " + command);
  return out;
}

// Points the per-user temporary folder of the platform layer into a private folder for the life
// of the object.
class KvTempFolderScope {
 public:
  KvTempFolderScope() {
    const char* old = std::getenv("TMPDIR");
    m_hadOld = old != nullptr;
    if (old) m_old = old;
    setenv("TMPDIR", m_dir.Path().c_str(), 1);
  }
  ~KvTempFolderScope() {
    if (m_hadOld)
      setenv("TMPDIR", m_old.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  KvTempFolderScope(const KvTempFolderScope&) = delete;
  KvTempFolderScope& operator=(const KvTempFolderScope&) = delete;

  // The folder that GetTempPath reports while the scope lives ("/" at the end).
  std::string Folder() const { return m_dir.Path() + "/kvcad-" + std::to_string(getuid()) + "/"; }

 private:
  kvtest::TempFolder m_dir;
  std::string m_old;
  bool m_hadOld = false;
};
