#include "platform/ui/CPropertyPage.h"

#include "platform/ui/CPropertySheet.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT templateId) : CDialog(templateId, nullptr) {}

BOOL CPropertyPage::OnSetActive() { return TRUE; }

BOOL CPropertyPage::OnKillActive() { return TRUE; }

CString CPropertyPage::UiTitle() const {
  const UiDialogTemplate* found = UiFindDialogTemplate(AfxGetResourceHandle(), m_nIDHelp);
  return found != nullptr ? found->caption : CString();
}

BOOL CPropertyPage::UiCreatePage(CPropertySheet* sheet) {
  if (GetSafeHwnd() != nullptr) return TRUE;
  const UiDialogTemplate* found = UiFindDialogTemplate(AfxGetResourceHandle(), m_nIDHelp);
  if (found == nullptr || sheet == nullptr) return FALSE;
  UiDialogTemplate copy = *found;
  copy.style = (copy.style & ~(WS_POPUP | WS_VISIBLE)) | WS_CHILD;
  copy.x = copy.y = 0;
  m_pParentWnd = sheet;
  return CreateDlgIndirect(copy, sheet);
}
