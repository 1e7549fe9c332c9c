#include "drawcore/commands/CCmdEditDisplay.h"

#include "cadapi/editor/KvDocArx.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/desktop/CCmdFace.h"

namespace {

int MessageMode() { return KvDrawData::Get().commandMessageModify == 1 ? 1 : 0; }

}  // namespace

bool CCmdEditDisplay::HandleKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP && msg.message != WM_CHAR) return false;
  CCmdFace* face = m_document ? m_document->GetCmdFace() : nullptr;
  if (face == nullptr || !face->IsValidCmdWindow()) return false;
  if (GetKeyState(VK_CONTROL) < 0) return false;
  // Keys arrive here already translated, so the character Windows would make from the
  // forwarded key-down is handed on as it came.
  if (msg.message != WM_KEYUP) face->SendKeyboardMsgToCmdWindow(msg);
  return true;
}

BOOL CCmdEditDisplay::PreTranslateMessage(MSG* msg) {
  if (msg != nullptr && MessageMode() == 0 && HandleKey(*msg)) return TRUE;
  return CBoldCaretEdit::PreTranslateMessage(msg);
}

LRESULT CCmdEditDisplay::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (MessageMode() == 1 && HandleKey(MSG{m_hWnd, message, wParam, lParam, 0, POINT{0, 0}}))
    return 0;
  return CBoldCaretEdit::WindowProc(message, wParam, lParam);
}
