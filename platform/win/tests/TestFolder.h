#pragma once
// A scratch folder for one test, removed with everything in it afterwards.
#include <filesystem>
#include <stdlib.h>
#include <string>

class TestFolder {
 public:
  TestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "platwin-test-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    if (made != nullptr) m_path = made;
  }
  ~TestFolder() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  const std::string& Path() const { return m_path; }
  std::string operator/(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};
