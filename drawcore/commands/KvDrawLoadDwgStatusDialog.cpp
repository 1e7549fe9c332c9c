/*
 * Ends the loading dialog in two ways: the button has the document's director stop the load before
 * the dialog closes, while WM_CLOSE ends the dialog and leaves the load alone.
 */
#include "drawcore/commands/KvDrawLoadDwgStatusDialog.h"

#include "drawcore/commands/KvDrawLoadDwg.h"
#include "platform/ui/WinMessage.h"

KvDrawLoadDwgStatusDialog::KvDrawLoadDwgStatusDialog(KvDrawLoadDwg* load, CWnd* parent)
    : CKvDrawDialog(IDD_LOADDWGSTATUS_DIALOG, parent), load(load) {}

void KvDrawLoadDwgStatusDialog::OnOK() {
  if (load != nullptr && load->document() != nullptr)
    KvLoadDwgDirector::Of(load->document()).stopCurrentLoad();
  CKvDrawDialog::OnOK();
}

LRESULT KvDrawLoadDwgStatusDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The load posts this once it is complete: the dialog ends without stopping anything.
  if (message == WM_CLOSE) {
    // Outside a modal loop there is nothing to end, yet the message still counts as handled.
    if (IsModalLoopRunning()) EndDialog(IDCANCEL);
    return 0;
  }
  return CKvDrawDialog::WindowProc(message, wParam, lParam);
}
