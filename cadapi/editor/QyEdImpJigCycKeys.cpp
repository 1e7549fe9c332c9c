// The keys of the command line while a jig drags.
#include "cadapi/editor/KvDynamicInput.h"
#include "cadapi/editor/QyEdJig.h"

namespace {

bool IsKeyDown(const MSG& msg, WPARAM key) {
  return msg.message == WM_KEYDOWN && msg.wParam == key;
}

// The character a key-down of Space brings after it, which would otherwise land as a blank on
// the line of the next prompt.
void DropSpaceCharacter(HWND window) {
  MSG next{};
  if (PeekMessage(&next, window, WM_CHAR, WM_CHAR, PM_NOREMOVE) && next.wParam == L' ')
    PeekMessage(&next, window, WM_CHAR, WM_CHAR, PM_REMOVE);
}

}  // namespace

BOOL QyEdImpJigCyc::CmdEditMsg(const MSG& msg) {
  // Space ends the input as Enter does: an empty answer, or the typed point, number or keyword.
  // Only a drag that takes blanks in its text (a string asked for with spaces) keeps it typed.
  if (IsKeyDown(msg, VK_SPACE) && !(m_jig->m_controls & QyEdJig::kInputModeOne)) {
    DropSpaceCharacter(msg.hwnd);
    MSG enter = msg;
    enter.wParam = VK_RETURN;
    return KvCmdMessageCycle::CmdEditMsg(enter);
  }
  const bool enterOrEsc = IsKeyDown(msg, VK_RETURN) || IsKeyDown(msg, VK_ESCAPE);
  KvDynamicInput* input = m_jig->DynamicInput();
  if (input && !enterOrEsc) {
    // Shift, F3 and F8 keep their meaning in the drag; every other key goes to the field.
    const bool kept = (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) &&
                      (msg.wParam == VK_SHIFT || msg.wParam == 114 || msg.wParam == 119);
    if (!kept && input->onKeyMessage(msg)) return TRUE;
  }
  return KvCmdMessageCycle::CmdEditMsg(msg);
}
