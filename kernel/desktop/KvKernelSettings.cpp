#include "kernel/desktop/KvKernelSettings.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "kernel/core/KernelData.h"
#include "platform/win/WinPath.h"

namespace {
std::mutex s_lock;
CString s_buildName(_T("KvDraw"));
std::atomic<CWnd*> s_mainWnd{nullptr};
std::atomic<bool> s_permanentTrySeh{true};
std::atomic<bool> s_internationalEdition{false};
std::atomic<int> s_gripSize{10};
constexpr int kBulidMajor = 52;
constexpr int kBulidMinor = 0;
}  // namespace

namespace Kv {

CString GetBulidName() {
  std::lock_guard<std::mutex> lock(s_lock);
  return s_buildName;
}

void SetBulidName(const CString& name) {
  std::lock_guard<std::mutex> lock(s_lock);
  s_buildName = name;
}

const TCHAR* _GetBulidName() {
  thread_local CString copy;
  copy = GetBulidName();
  return copy.GetString();
}

void GetBulidVersion(int& major, int& minor) {
  major = kBulidMajor;
  minor = kBulidMinor;
}

void GetBulidInformation(CString& name, CString& title, CString& version) {
  name = GetBulidName();
  title.Format(_T("%s %d.%d"), name.GetString(), kBulidMajor, kBulidMinor);
  version.Format(_T("Version %d.%d"), kBulidMajor, kBulidMinor);
}

CWnd* GetMainWnd() { return s_mainWnd; }
void SetMainWnd(CWnd* window) { s_mainWnd = window; }

bool IsEnablePermanentTrySeh() { return s_permanentTrySeh; }
void SetEnablePermanentTrySeh(bool on) { s_permanentTrySeh = on; }

int32_t CallHandleExceptionFun(EXCEPTION_POINTERS* /*exception*/) {
  return kExceptionContinueSearch;
}

bool IsInternationalEdition() { return s_internationalEdition; }
void SetInternationalEdition(bool on) { s_internationalEdition = on; }

void SetShxFileDir(const CString& folder) {
  std::string native = folder.IsEmpty() ? std::string() : WinNativePath(folder.GetString());
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  KernelData::Instance().m_shxFileDir = native;
}

int GripRectWdith() { return s_gripSize; }
void SetGripRectWdith(int size) { s_gripSize = std::max(size, 1); }

}  // namespace Kv
