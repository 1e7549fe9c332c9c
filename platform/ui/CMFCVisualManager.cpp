/*
 * Draws button edges in the system colours, through one shared instance made on first use.
 */
#include "platform/ui/CMFCVisualManager.h"

#include "platform/ui/AfxGlobalData.h"

CMFCVisualManager* CMFCVisualManager::GetInstance() {
  static CMFCVisualManager instance;
  return &instance;
}

void CMFCVisualManager::OnDrawButtonBorder(CDC* dc, CRect rect, AFX_BUTTON_STATE state) {
  if (dc == nullptr) return;
  // Draw3dRect takes the top-left colour first, so swapping the pair sinks the edge.
  if (state == ButtonsIsPressed)
    dc->Draw3dRect(&rect, afxGlobalData.clrBtnShadow, afxGlobalData.clrBtnHilite);
  else
    dc->Draw3dRect(&rect, afxGlobalData.clrBtnHilite, afxGlobalData.clrBtnShadow);
}
