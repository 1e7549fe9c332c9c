#include "drawcore/control/KvFullScreenKeyboardManager.h"

#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "platform/win/Sync.h"

namespace {
// The delay before the command line gets a key swallowed inside the ActiveX host.
constexpr UINT kKeyDelay = 50;

bool IsRelease(LPARAM flags) { return (static_cast<uint32_t>(flags) >> 31) != 0; }
}  // namespace

KvFullScreenKeyboardManager& KvFullScreenKeyboardManager::Get() {
  thread_local KvFullScreenKeyboardManager manager;
  return manager;
}

void KvFullScreenKeyboardManager::Install(bool on, COcxDlg* control) {
  if (on) {
    if (m_keyboardHook != nullptr) return;
    m_keyboardHook = SetWindowsHookEx(WH_KEYBOARD, &KeyboardProc, nullptr, GetCurrentThreadId());
    m_fullScreenControl = control;
    return;
  }
  if (m_keyboardHook == nullptr) return;
  UnhookWindowsHookEx(m_keyboardHook);
  m_keyboardHook = nullptr;
  m_fullScreenControl = nullptr;
}

LRESULT KvFullScreenKeyboardManager::KeyboardProc(int code, WPARAM key, LPARAM flags) {
  return Get().OnKey(code, key, flags);
}

LRESULT KvFullScreenKeyboardManager::OnKey(int code, WPARAM key, LPARAM flags) {
  HHOOK hook = m_keyboardHook;
  if (code != HC_ACTION || (key != VK_RETURN && key != VK_ESCAPE))
    return CallNextHookEx(hook, code, key, flags);
  if (m_inActiveXHost) {
    if (m_fullScreenControl != nullptr)
      m_fullScreenControl->SetTimer(
          key == VK_RETURN ? COcxDlg::kFullScreenEnterTimer : COcxDlg::kFullScreenEscTimer,
          kKeyDelay, nullptr);
    return 1;
  }
  if (IsRelease(flags)) return 1;
  COcxDlg* control = m_fullScreenControl;
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  if (control == nullptr || (document != nullptr && document->IsRunningCommand()))
    return CallNextHookEx(hook, code, key, flags);
  // Leaving full screen puts the control back and takes this hook out.
  control->SetFullScreen(0);
  return 1;
}
