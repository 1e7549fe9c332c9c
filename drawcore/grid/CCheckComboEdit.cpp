/*
 * Hands focus loss and certain keys from an edit control to the window that owns it.
 * PreTranslateMessage dispatches key messages at once, so they reach WindowProc, which sends some
 * to the parent and leaves the rest to CEdit. Focus loss goes through the virtual EndOwnerEdit,
 * which lets a derived edit serve another type of owner.
 */
#include "drawcore/grid/CCheckComboEdit.h"

#include "drawcore/grid/CInPlaceCheckList.h"
#include "platform/ui/CInPlaceEdit.h"

void CCheckComboEdit::EndOwnerEdit() {
  // With any other parent the cast gives null and nothing is ended.
  if (auto* list = dynamic_cast<CInPlaceCheckList*>(GetParent())) list->EndEdit();
}

BOOL CCheckComboEdit::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) {
    // Keys are handled at once, before any accelerator sees them; a system character is lost.
    ::TranslateMessage(msg);
    ::DispatchMessage(msg);
    return TRUE;
  }
  return msg->message == WM_SYSCHAR;
}

LRESULT CCheckComboEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KILLFOCUS:
      // CEdit handles the focus loss before the owner's edit is ended.
      CEdit::WindowProc(message, wParam, lParam);
      EndOwnerEdit();
      return 0;
    case WM_KEYDOWN:
      if (UiIsNavigationKey(wParam) && GetKeyState(VK_CONTROL) < 0 &&
          GetDlgCtrlID() == static_cast<int>(kInPlaceComboEditId) && GetParent() != nullptr)
        return GetParent()->SendMessage(message, wParam, lParam);
      return CEdit::WindowProc(message, wParam, lParam);
    case WM_KEYUP:
      if ((wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_ESCAPE) &&
          GetParent() != nullptr)
        return GetParent()->SendMessage(message, wParam, lParam);
      return CEdit::WindowProc(message, wParam, lParam);
    default:
      return CEdit::WindowProc(message, wParam, lParam);
  }
}
