/*
 * Answers TRUE for Esc and Enter key-downs and leaves the rest to CDialog.
 */
#include "drawcore/core/KvDrawPanelKeys.h"

BOOL KvDrawPanelKeys::PreTranslateMessage(CDialog& dialog, MSG* msg) {
  if (msg != nullptr && msg->message == WM_KEYDOWN &&
      (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN))
    return TRUE;
  // The qualified call skips the dialog's own override, which could lead straight back here.
  return dialog.CDialog::PreTranslateMessage(msg);
}
