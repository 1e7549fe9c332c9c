#pragma once
// The language file of the library's folder, which the start-up and a language load without a
// file name read, made by a test for as long as it runs. It is made only where there is none:
// one of the installation, or of another test running at the same time, is left alone.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/core/KvBaseDll.h"

namespace kvdrawtest {

class LibraryLanguageFile {
 public:
  explicit LibraryLanguageFile(const std::string& json)
      : m_path(std::string(CStringA(Kv::GetDllPath()).GetString()) + "/kvdrawlanguage.json") {
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return;
    m_made = ::write(fd, json.data(), json.size()) == static_cast<ssize_t>(json.size());
    ::close(fd);
    if (!m_made) std::filesystem::remove(m_path);
  }
  ~LibraryLanguageFile() { Remove(); }
  LibraryLanguageFile(const LibraryLanguageFile&) = delete;
  LibraryLanguageFile& operator=(const LibraryLanguageFile&) = delete;

  // Whether this object made the file (and so removes it).
  bool Made() const { return m_made; }
  const std::string& Path() const { return m_path; }
  void Remove() {
    if (m_made) std::filesystem::remove(m_path);
    m_made = false;
  }

 private:
  std::string m_path;
  bool m_made = false;
};

}  // namespace kvdrawtest
