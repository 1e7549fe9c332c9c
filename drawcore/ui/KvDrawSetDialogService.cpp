#include "drawcore/ui/KvDrawSetDialogService.h"

#include "cadapi/editor/KvDocArx.h"
#include "drawcore/ui/CDrawSetDialog.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/MessageBox.h"

namespace {
// The document's control window: the window its view lives in; null before the view exists.
CWnd* ControlWindowOf(KvDocArx* document) {
  if (document->GetViewArx() == nullptr) return nullptr;
  const HWND view = document->GetViewWindow();
  return view != nullptr ? CWnd::FromHandlePermanent(::GetParent(view)) : nullptr;
}
}  // namespace

KvDrawSetDialogService& KvDrawSetDialogService::Get() {
  static KvDrawSetDialogService service;
  return service;
}

int KvDrawSetDialogService::DoModal(int page, KvDocArx* document, COcxDlg* /*control*/) {
  if (document == nullptr) return IDCANCEL;
  CDrawSetDialog dialog(page, document, ControlWindowOf(document));
  return static_cast<int>(dialog.DoModal());
}
