// The control window's part in a drawing read into its document.
#include "drawcore/control/COcxDlg.h"
#include "drawcore/core/KvDrawData.h"

void COcxDlg::UpdateLayoutTabs() {}

void COcxDlg::StartDefCommandTimer() {
  if (GetSafeHwnd() != nullptr && !KvDrawData::Get().defCommand.IsEmpty())
    SetTimer(kDefaultCommandTimer, kDefaultCommandPeriod, nullptr);
}
