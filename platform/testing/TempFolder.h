#pragma once
// Scratch folders and whole-file reads and writes for test programs of either family.
#include <string>
#include <string_view>

namespace kvtest {

// A fresh private folder (mode 0700) below the system's temporary folder, removed with
// everything in it when the object goes. Path() is empty when it could not be made.
class TempFolder {
 public:
  explicit TempFolder(std::string_view prefix = "kvtest");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return m_path; }
  // The path of a name inside the folder (the file need not exist).
  std::string File(const std::string& name) const { return m_path + "/" + name; }
  std::string operator/(const std::string& name) const { return File(name); }
  // Writes the bytes into a file of the folder and gives its path.
  std::string Write(const std::string& name, std::string_view bytes) const;
  // Makes a folder (and the folders above it) inside the folder and gives its path.
  std::string MakeFolder(const std::string& name) const;

 private:
  std::string m_path;
};

// Every byte of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Creates or replaces a file with the bytes; throws std::runtime_error when that fails.
void WriteFile(const std::string& path, std::string_view bytes);

}  // namespace kvtest
