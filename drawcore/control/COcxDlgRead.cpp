// The control window's part in a drawing read into its document.
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/core/KvDrawData.h"

// The tabs follow the layouts the read drawing holds and its current one.
void COcxDlg::UpdateLayoutTabs() {
  if (m_document && m_document->LayoutControl() != nullptr)
    m_document->LayoutControl()->UpdateLayoutTabs();
}

void COcxDlg::StartDefCommandTimer() {
  if (GetSafeHwnd() != nullptr && !KvDrawData::Get().defCommand.IsEmpty())
    SetTimer(kDefaultCommandTimer, kDefaultCommandPeriod, nullptr);
}
