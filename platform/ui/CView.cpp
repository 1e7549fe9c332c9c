#include "platform/ui/CView.h"

#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWnd.h"

IMPLEMENT_DYNCREATE(CView, CWnd)

CView::~CView() {
  if (m_pDocument != nullptr) m_pDocument->RemoveView(this);
}

CMDIChildWnd* CView::GetParentFrame() const { return dynamic_cast<CMDIChildWnd*>(GetParent()); }

void CView::OnActivateView(BOOL activate, CView* activated, CView* deactivated) {
  (void)activated;
  (void)deactivated;
  if (activate) {
    ++m_activations;
    if (GetSafeHwnd() != nullptr) SetFocus();
  }
}

BOOL CView::OnCmdMsg(UINT id, CCmdUI* ui) {
  if (OnOwnCmdMsg(id, ui)) return TRUE;
  return m_pDocument != nullptr && m_pDocument->OnCmdMsg(id, ui);
}
