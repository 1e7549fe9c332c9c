#pragma once
// An environment variable set (or, with a null value, removed) for a while and put back
// afterwards. Header-only, like the code-page scope.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace kvtest {

class EnvironmentScope {
 public:
  EnvironmentScope(std::string name, const char* value) : m_name(std::move(name)) {
    if (const char* old = std::getenv(m_name.c_str())) m_previous = old;
    if (value != nullptr)
      ::setenv(m_name.c_str(), value, 1);
    else
      ::unsetenv(m_name.c_str());
  }
  EnvironmentScope(std::string name, const std::string& value)
      : EnvironmentScope(std::move(name), value.c_str()) {}
  ~EnvironmentScope() {
    if (m_previous)
      ::setenv(m_name.c_str(), m_previous->c_str(), 1);
    else
      ::unsetenv(m_name.c_str());
  }
  EnvironmentScope(const EnvironmentScope&) = delete;
  EnvironmentScope& operator=(const EnvironmentScope&) = delete;

 private:
  std::string m_name;
  std::optional<std::string> m_previous;
};

}  // namespace kvtest
