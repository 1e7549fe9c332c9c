#include "drawcore/control/KvIeRuningMessageProc.h"

#include "drawcore/control/CIeMainWinHook.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/ui/CWnd.h"

namespace {

bool HookConditions() {
  return KvDrawData::Get().disableExitProcess &&
         static_cast<int>(Kv::GetRunStatus()) == KvIeRuningMessageProc::kBrowserHost;
}

}  // namespace

KvIeRuningMessageProc& KvIeRuningMessageProc::Get() {
  // Registered for the process's life: never destroyed.
  static KvIeRuningMessageProc* guard = new KvIeRuningMessageProc();
  return *guard;
}

void KvIeRuningMessageProc::Install() {
  static const bool installed = [] {
    Kv::SystemEventManager().RegisterReactor(&Get());
    return true;
  }();
  static_cast<void>(installed);
}

void KvIeRuningMessageProc::InMessageCycle() {
  if (!HookConditions()) return;
  if (m_cycleDepth == 0 && CIeMainWinHook::HookedWindow() == nullptr) {
    CWnd* main = Kv::GetMainWnd();
    if (main != nullptr) CIeMainWinHook::Hook(main->GetSafeHwnd());
  }
  ++m_cycleDepth;
}

void KvIeRuningMessageProc::OutMessageCycle() {
  if (!HookConditions()) return;
  if (--m_cycleDepth > 0) return;
  m_cycleDepth = 0;
  CIeMainWinHook::Unhook();
}
