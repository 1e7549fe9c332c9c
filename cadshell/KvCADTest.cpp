#include "cadshell/KvCADTest.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/win/Debug.h"
#include "platform/win/WinPath.h"

namespace {

KvCADTest* g_instance = nullptr;

bool IsDrawingFile(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".dwg" || extension == ".dwf";
}

}  // namespace

KvCADTest* KvCADTest::GetInstance() {
  if (g_instance == nullptr) g_instance = new KvCADTest();
  return g_instance;
}

void KvCADTest::DeleteInstance() {
  delete g_instance;
  g_instance = nullptr;
}

bool KvCADTest::ScanFolder(const CString& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path root(WinNativePath(folder.GetString()));
  std::vector<std::string> found;
  // Links are not followed: a link back up the tree would otherwise never end the scan.
  for (fs::recursive_directory_iterator
           it(root, fs::directory_options::skip_permission_denied, error),
       end;
       !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && IsDrawingFile(it->path())) found.push_back(it->path());
  }
  // The folder's own order is whatever the file system keeps; a sorted run can be repeated.
  std::sort(found.begin(), found.end());
  for (const std::string& path : found) m_queue.push_back(CString(WinWidePath(path).c_str()));
  return !m_queue.empty();
}

CString KvCADTest::NextFile() {
  if (m_queue.empty()) return CString();
  CString file = m_queue.back();
  m_queue.pop_back();
  ++m_taken;
  CString line;
  line.Format(L"%s(%d\\%d)", file.GetString(), m_taken, m_total);
  OutputDebugStringW(line);
  return file;
}

void KvCADTest::Clear() {
  m_queue.clear();
  m_taken = 0;
}
