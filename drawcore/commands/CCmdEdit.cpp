#include "drawcore/commands/CCmdEdit.h"

#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/CCmdChildDlg.h"
#include "drawcore/commands/ICmdChildDlgHost.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvMessageCycle.h"
#include "kernel/desktop/KvMessageManager.h"

namespace {

// One flag for every input box: whether a backspace key-down came since the last key-up.
bool s_backspaceSeen = false;

constexpr int kRunStatusTyping = 2;
constexpr WPARAM kF2 = 0x71;

int MessageMode() { return KvDrawData::Get().commandMessageModify == 1 ? 1 : 0; }

bool IsKeyMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR;
}

// The manager hears the keyboard and the mouse of the box, not its housekeeping.
bool IsInputMessage(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

}  // namespace

int CCmdEdit::IsShowBoldCaret() {
  return Kv::ActiveDoc() == nullptr || Kv::MessageCycleManager()->IsCanInput() ? 1 : 0;
}

bool CCmdEdit::HandleKey(const MSG& msg, int mode) {
  if (m_returnFocus && msg.message == WM_KEYDOWN &&
      (msg.wParam == VK_RETURN || msg.wParam == VK_SPACE)) {
    if (HWND view = Kv::GetDocViewWindow(m_document)) {
      ::SetActiveWindow(UiGetTopLevelOwner(view));
      ::SetFocus(view);
    }
  }
  if (IsInputMessage(msg.message))
    if (KvMessageManager* manager = Kv::GetDocMessageManager(m_document))
      if (manager->CmdEditMsg(msg)) return true;
  if (msg.wParam == kF2 && msg.message == WM_KEYDOWN) {
    ICmdChildDlgHost* host = m_owner ? m_owner->Host() : nullptr;
    if (!KvDrawData::Get().customDeskCommandWindow && host != nullptr &&
        host->StartDeskCmdWindowTimer())
      return true;
  }
  if (msg.wParam == kF2 && msg.message == WM_KEYUP && mode == 0) return true;
  if (IsKeyMessage(msg.message) && !Kv::MessageCycleManager()->IsCanInput()) return true;
  if (mode == 1 && msg.wParam == VK_BACK) {
    if (msg.message == WM_KEYDOWN) {
      s_backspaceSeen = true;
    } else if (msg.message == WM_KEYUP) {
      const bool seen = s_backspaceSeen;
      s_backspaceSeen = false;
      if (Kv::GetRunStatus() == kRunStatusTyping && !seen) {
        SendMessage(WM_KEYDOWN, msg.wParam, msg.lParam);
        return true;
      }
    }
  }
  return false;
}

BOOL CCmdEdit::PreTranslateMessage(MSG* msg) {
  if (msg != nullptr && MessageMode() == 0 && HandleKey(*msg, 0)) return TRUE;
  return CBoldCaretEdit::PreTranslateMessage(msg);
}

LRESULT CCmdEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (MessageMode() == 1 && HandleKey(MSG{m_hWnd, message, wParam, lParam, 0, POINT{0, 0}}, 1))
    return 0;
  return CBoldCaretEdit::WindowProc(message, wParam, lParam);
}
