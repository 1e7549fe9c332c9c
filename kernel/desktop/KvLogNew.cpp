#include "kernel/desktop/KvLogNew.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "base/core/KvFilePath.h"
#include "platform/win/FileApi.h"
#include "platform/win/WinPath.h"

namespace {

struct LogState {
  std::mutex lock;
  std::string folder;
  std::string name;
};

LogState& State() {
  static LogState state;
  return state;
}

std::atomic<bool> s_enabled{false};

// The file of the log in the file system's form, under the state's lock.
std::string FileLocked(const LogState& state) {
  std::string folder = state.folder;
  if (folder.empty()) {
    folder = WinStateFolder();
    if (folder.empty()) folder = WinTempFolder();
    if (folder.empty()) return std::string();
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder + "/" + (state.name.empty() ? std::string("KvDrawLog.txt") : state.name);
}

}  // namespace

namespace Kv {

bool isEnableLogNew() { return s_enabled; }
void EnableLogNew(bool on) { s_enabled = on; }

void SetLogPathNew(const CString& folder, const CString& fileName) {
  std::lock_guard<std::mutex> hold(State().lock);
  State().folder = folder.IsEmpty() ? std::string() : WinNativePath(folder.GetString());
  State().name = fileName.IsEmpty() ? std::string() : WinNativePath(fileName.GetString());
}

void InitLogNew() {
  std::string folder;
  {
    std::lock_guard<std::mutex> hold(State().lock);
    folder = State().folder;
  }
  if (!folder.empty()) KvT::createDir(folder.c_str());
}

CString GetLogFileNew() {
  std::lock_guard<std::mutex> hold(State().lock);
  return CString(WinFromNativePath<TCHAR>(FileLocked(State())).c_str());
}

void WriteLogNew(const char* text) {
  if (!s_enabled || text == nullptr) return;
  std::lock_guard<std::mutex> hold(State().lock);
  const std::string file = FileLocked(State());
  if (file.empty()) return;
  std::FILE* out = std::fopen(file.c_str(), "ab");
  if (out == nullptr) return;
  std::fputs(text, out);
  std::fputs("\r\n", out);
  std::fclose(out);
}

}  // namespace Kv
