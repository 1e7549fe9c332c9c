#pragma once
// Small file helpers for the tests: a private temporary folder removed with its content, whole
// file reads and writes, and running a system tool to compare with.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

class KvTempDir {
 public:
  KvTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kvbasetest-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp");
    m_path = tmpl;
  }
  ~KvTempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  KvTempDir(const KvTempDir&) = delete;
  KvTempDir& operator=(const KvTempDir&) = delete;

  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

inline void KvWriteFile(const std::string& path, const std::string& data) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(data.data(), static_cast<std::streamsize>(data.size()));
  if (!f) throw std::runtime_error("cannot write " + path);
}

inline std::string KvReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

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
  KvTempDir m_dir;
  std::string m_old;
  bool m_hadOld = false;
};
