#include "plugins/propedit/CKvGridCoordProperty.h"

#include "platform/ui/AfxGlobalData.h"
#include "platform/ui/CMFCPropertyGridCtrl.h"
#include "platform/ui/CMFCVisualManager.h"
#include "plugins/propedit/CoordinateGroup.h"
#include "plugins/propedit/PaletteMessages.h"
#include "plugins/propedit/PropEditResources.h"

namespace KvPropEdit {

CKvGridCoordProperty::CKvGridCoordProperty(const CString& name, const CString& value,
                                           LPCTSTR description, CObjectPropertyData* row)
    : CMFCPropertyGridProperty(name, COleVariant(value), description,
                               reinterpret_cast<DWORD_PTR>(row)) {
  m_dwFlags = AFX_PROP_HAS_BUTTON;
}

CKvGridCoordProperty::~CKvGridCoordProperty() {
  if (ownsGroup) delete group;
  group = nullptr;
}

void CKvGridCoordProperty::OnDrawButton(CDC* dc, CRect rectButton) {
  dc->FillRect(&rectButton, m_pWndList != nullptr && m_pWndList->DrawControlBarColors()
                                ? &afxGlobalData.brBarFace
                                : &afxGlobalData.brBtnFace);
  if (CBitmap* bitmap = ButtonBitmap()) {
    CDC source;
    source.CreateCompatibleDC(dc);
    CBitmap* old = source.SelectObject(bitmap);
    dc->BitBlt(rectButton.left + (rectButton.Width() - 16) / 2,
               rectButton.top + (rectButton.Height() - 16) / 2, 16, 16, &source, 0, 0, SRCCOPY);
    source.SelectObject(old);
  } else {
    const CString dots = _T("...");
    dc->SetTextColor(afxGlobalData.clrBtnText);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->DrawText(dots.GetString(), dots.GetLength(), &rectButton,
                 DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    dc->SetBkMode(oldMode);
  }
  CMFCVisualManager::GetInstance()->OnDrawButtonBorder(
      dc, rectButton,
      m_bButtonIsDown ? CMFCVisualManager::ButtonsIsPressed : CMFCVisualManager::ButtonsIsRegular);
  if (m_bButtonIsFocused) {
    CRect focus = rectButton;
    focus.DeflateRect(2, 2);
    dc->DrawFocusRect(&focus);
  }
}

void CKvGridCoordProperty::OnClickButton(CPoint /*point*/) {
  if (m_pWndList == nullptr || m_pWndList->GetParent() == nullptr) return;
  m_pWndList->GetParent()->SendMessage(WM_PE_PICKPOINT, 0, reinterpret_cast<LPARAM>(this));
}

}  // namespace KvPropEdit
