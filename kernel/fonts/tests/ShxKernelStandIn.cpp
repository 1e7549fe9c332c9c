// The kernel globals that the font code reads, for test and benchmark programs that link
// the font code without the rest of the kernel: a font manager made on first use (its per-file
// tables are what the reader asks for) and a font folder that the program sets.
#include <string>
#include <vector>

#include "kernel/core/KvKernel.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/fonts/tests/ShxFontWriter.h"

namespace {

std::string& Folder() {
  static std::string folder = "fonts";
  return folder;
}

std::vector<std::string>& ExtraFolders() {
  static std::vector<std::string> folders;
  return folders;
}

}  // namespace

namespace ShxTest {

void SetFontFolder(const std::string& folder) { Folder() = folder; }

std::string FontFolder() { return Folder(); }

}  // namespace ShxTest

namespace Kv {

bool HasShxFilesManager() { return true; }

KvShxFilesManage& ShxFilesManager() {
  static KvShxFilesManage manager;
  return manager;
}

const char* GetShxFileDir() {
  static std::string text;
  text = Folder();
  return text.c_str();
}

void AddExtShxPath(const std::string& folder) { ExtraFolders().push_back(folder); }

void ClearExtShxPath() { ExtraFolders().clear(); }

const std::vector<std::string>& GetExtShxPaths() { return ExtraFolders(); }

}  // namespace Kv
