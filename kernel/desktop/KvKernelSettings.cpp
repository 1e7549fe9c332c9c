#include "kernel/desktop/KvKernelSettings.h"

#include <atomic>
#include <mutex>

namespace {
std::mutex s_lock;
CString s_buildName(_T("KvDraw"));
std::atomic<CWnd*> s_mainWnd{nullptr};
std::atomic<bool> s_permanentTrySeh{true};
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

CWnd* GetMainWnd() { return s_mainWnd; }
void SetMainWnd(CWnd* window) { s_mainWnd = window; }

bool IsEnablePermanentTrySeh() { return s_permanentTrySeh; }
void SetEnablePermanentTrySeh(bool on) { s_permanentTrySeh = on; }

}  // namespace Kv
