#pragma once
// A folder setting (a font folder, a search folder) changed for a while: the setting's own
// reader and writer are given, and the previous folder is put back afterwards.
#include <string>

namespace kvtest {

class FolderScope {
 public:
  using Getter = std::string (*)();
  using Setter = void (*)(const std::string&);

  FolderScope(const std::string& folder, Getter get, Setter set) : m_set(set), m_previous(get()) {
    m_set(folder);
  }
  ~FolderScope() { m_set(m_previous); }
  FolderScope(const FolderScope&) = delete;
  FolderScope& operator=(const FolderScope&) = delete;

 private:
  Setter m_set;
  std::string m_previous;
};

}  // namespace kvtest
