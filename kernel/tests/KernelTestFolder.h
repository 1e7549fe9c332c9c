#pragma once
// A fresh folder below the system's temporary folder, removed with everything in it when the
// object goes.
#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

class KernelTestFolder {
 public:
  KernelTestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvkernel-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~KernelTestFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  KernelTestFolder(const KernelTestFolder&) = delete;
  KernelTestFolder& operator=(const KernelTestFolder&) = delete;

  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const { return m_path + "/" + name; }
  // Writes a small file and gives its path.
  std::string Touch(const std::string& name, const std::string& text = "x") const {
    std::ofstream(File(name), std::ios::binary) << text;
    return File(name);
  }
  std::string MakeFolder(const std::string& name) const {
    std::filesystem::create_directories(File(name));
    return File(name);
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string m_path;
};
