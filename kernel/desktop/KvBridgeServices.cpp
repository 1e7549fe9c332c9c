#include "kernel/desktop/KvBridgeServices.h"

#include <atomic>
#include <iterator>
#include <mutex>
#include <utility>

#include "kernel/core/IKernel.h"
#include "kernel/core/KernelData.h"
#include "platform/win/FileApi.h"

namespace Kv {

namespace {

struct Settings {
  std::mutex lock;
  CString shxAddress;
  std::vector<CString> searchFolders;
  CString tzServer;
  CString tzDownloadServer;
  CStringA tzFolder;
};

Settings& State() {
  static Settings settings;
  return settings;
}

std::atomic<bool> s_downLoadFont{false};
std::atomic<bool> s_readyProcessTz{false};

// The part after the last separator of either kind.
CString FileNameOf(const CString& path) {
  const int at = std::max(path.ReverseFind(_T('/')), path.ReverseFind(_T('\\')));
  return path.Mid(at + 1);
}

}  // namespace

bool IsDownLoadFont() { return s_downLoadFont; }
void SetDownLoadFont(bool on) { s_downLoadFont = on; }

CString ShxWebsiteAddress2() {
  std::lock_guard<std::mutex> hold(State().lock);
  return State().shxAddress;
}

void SetShxWebsiteAddress2(const CString& address) {
  std::lock_guard<std::mutex> hold(State().lock);
  State().shxAddress = address;
}

void SetDwgSearchFolders(const std::vector<CString>& folders) {
  std::lock_guard<std::mutex> hold(State().lock);
  State().searchFolders = folders;
}

bool FindDwgFilePath2(const CString& path, CString& found) {
  const CString name = FileNameOf(path);
  if (name.IsEmpty() || name == _T(".") || name == _T("..")) return false;
  std::vector<CString> folders;
  {
    std::lock_guard<std::mutex> hold(State().lock);
    folders = State().searchFolders;
  }
  for (const CString& folder : folders) {
    const CString candidate = folder + _T("/") + name;
    if (::PathFileExists(candidate.GetString())) {
      found = candidate;
      return true;
    }
  }
  return false;
}

CStringA GetKvTzTmpFileDir() {
  {
    std::lock_guard<std::mutex> hold(State().lock);
    if (!State().tzFolder.IsEmpty()) return State().tzFolder;
  }
  char buffer[4096] = {};
  const DWORD n = ::GetTempPathA(static_cast<DWORD>(std::size(buffer)), buffer);
  if (n == 0 || n >= std::size(buffer)) return CStringA();
  CStringA folder(buffer, static_cast<int>(n));
  while (folder.GetLength() > 1 && (folder.Right(1) == "/" || folder.Right(1) == "\\")) {
    folder = folder.Left(folder.GetLength() - 1);
  }
  return folder;
}

void SetKvTzTmpFileDir(const char* folder) {
  CStringA kept(folder != nullptr ? folder : "");
  while (kept.GetLength() > 1 && (kept.Right(1) == "/" || kept.Right(1) == "\\")) {
    kept = kept.Left(kept.GetLength() - 1);
  }
  std::lock_guard<std::mutex> hold(State().lock);
  State().tzFolder = kept;
}

CString GetProcessTzServer() {
  std::lock_guard<std::mutex> hold(State().lock);
  return State().tzServer;
}

void SetProcessTzServer(const CString& address) {
  std::lock_guard<std::mutex> hold(State().lock);
  State().tzServer = address;
}

CString GetDownloadTzServer() {
  std::lock_guard<std::mutex> hold(State().lock);
  return State().tzDownloadServer;
}

void SetDownloadTzServer(const CString& address) {
  std::lock_guard<std::mutex> hold(State().lock);
  State().tzDownloadServer = address;
}

bool AskWhetherToConvertTz() {
  IKernel* host = KernelData::Instance().m_host;
  if (host != nullptr) return host->AskWhetherToConvertTz();
  return !GetProcessTzServer().IsEmpty();
}

bool isReadyProcessTz() { return s_readyProcessTz && AskWhetherToConvertTz(); }
void setReadyProcessTz(bool on) { s_readyProcessTz = on; }

void convertTzEvent(HWND window, int stage, int result) {
  std::lock_guard<std::mutex> hold(State().lock);
  if (IKernel* host = KernelData::Instance().m_host)
    host->PostConvertTzEvent(window, stage, result);
}

}  // namespace Kv
