// The control's side of a drawing read into its document.
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "kernel/view/KvViewData.h"
#include "platform/win/Debug.h"

void COcxDoc::SetReadViewColor(uint32_t colour) {
  SetViewBkColor(colour);
  if (KvViewData* view = ViewData()) view->SetBkColor(colour);
}

void COcxDoc::UpdateLayoutTabs() {
  if (m_owner != nullptr) m_owner->UpdateLayoutTabs();
}

void COcxDoc::StartDefCommandTimer() {
  if (m_owner != nullptr) m_owner->StartDefCommandTimer();
}

void COcxDoc::ShowWhenHidden() {
  if (m_owner == nullptr || m_owner->GetSafeHwnd() == nullptr || m_hiddenByHost) return;
  if (m_owner->IsWindowVisible()) return;
  OutputDebugStringA("OcxDlg SW_HIDE");
  m_owner->ShowWindow(SW_SHOW);
}

void COcxDoc::SetLineWeightDisplay(bool show, double scale) {
  m_lineWeightShown = show;
  m_lineWeightScale = scale;
}

void COcxDoc::UpdateRulers() {
  if (m_owner == nullptr) return;
  // The rulers draw their marks from the view when they paint.
  for (CWnd* ruler : {m_owner->HorizontalRuler(), m_owner->VerticalRuler()})
    if (ruler != nullptr && ruler->GetSafeHwnd() != nullptr) ruler->Invalidate();
}

// The control has no aerial view window yet: nothing follows the drawing.
void COcxDoc::RefreshAerialView() {}
